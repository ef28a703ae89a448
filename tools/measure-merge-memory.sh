#!/usr/bin/env bash
# Peak resident memory of `hakobinger-cli merge` on generated blogs of 1,000 and 5,000 pages.
# The merge streams line by line, so the two peaks should differ by less than 4 MB.
# Usage: tools/measure-merge-memory.sh [BUILD_DIR]   (default: build)
set -euo pipefail

build=${1:-build}
cli=$build/cli/hakobinger-cli
generator=$build/tests/support/hakobinger-generate-blog
for program in "$cli" "$generator" /usr/bin/time; do
  [[ -x $program ]] || { echo "missing $program (run make build first; /usr/bin/time comes from the package time)" >&2; exit 2; }
done
cli=$(realpath "$cli")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A peak
for pages in 1000 5000; do
  "$generator" "$work/blog-$pages" "$pages"
  mkdir "$work/merge-$pages"
  (cd "$work/merge-$pages" && /usr/bin/time -v "$cli" merge --paths-from "$work/blog-$pages/paths.txt") \
    >/dev/null 2>"$work/time-$pages"
  peak[$pages]=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time-$pages")
  merged=$(stat -c %s "$work/merge-$pages/パイルダーオン.txt")
  echo "$pages pages: merged $((merged / 1024)) KB, peak RSS ${peak[$pages]} KB"
done

difference=$((peak[5000] - peak[1000]))
echo "peak RSS difference: $difference KB (target: under 4096 KB)"
(( difference < 4096 ))
