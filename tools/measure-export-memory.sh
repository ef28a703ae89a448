#!/usr/bin/env bash
# Peak memory of `hakobinger-cli export` for two sizes of merged file: it must not grow with the file.
# Usage: tools/measure-export-memory.sh [BUILD_DIR] [SMALL_MB] [LARGE_MB]
set -euo pipefail

build=${1:-build}
small=${2:-20}
large=${3:-200}
cli=$build/cli/hakobinger-cli
generator=$build/bench/export_bench  # writes the benchmark's merged file with --write-merged-file

for tool in "$cli" "$generator" /usr/bin/time; do
  [[ -x $tool ]] || { echo "missing $tool (build with the benchmarks, and install the package time)" >&2; exit 2; }
done
cli=$(realpath "$cli")
generator=$(realpath "$generator")

work=$(mktemp -d "${TMPDIR:-/tmp}/hakobinger-memory-XXXXXX")
trap 'rm -rf "$work"' EXIT

printf '%-8s %10s %12s %10s\n' target merged_MB peak_RSS_KB seconds
for megabytes in "$small" "$large"; do
  dir=$work/$megabytes
  mkdir -p "$dir"
  "$generator" --write-merged-file "$dir/パイルダーオン.txt" "$megabytes"
  for target in fc2 ninja; do
    (cd "$dir" && /usr/bin/time -v "$cli" export "$target" >/dev/null 2>"$work/time.txt") || {
      cat "$work/time.txt" >&2
      exit 1
    }
    peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
    seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$work/time.txt")
    printf '%-8s %10s %12s %10s\n' "$target" "$megabytes" "$peak" "$seconds"
  done
done
