#!/usr/bin/env bash
# Runs one fuzz target over its committed seed corpus without changing it: fuzz-run.sh TARGET CORPUS [libFuzzer options].
# New inputs go to a scratch folder; a finding is kept next to the target (crash-*, timeout-*, ...) and fails the run.
set -euo pipefail
# Absolute paths: the targets work in a scratch folder of their own.
target=$(realpath "$1") corpus=$(realpath "$2") dict=$(realpath "$(dirname "$0")/../tests/fuzz/core.dict")
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
artifacts="$(dirname "$target")/findings/$(basename "$target" _fuzz)"
mkdir -p "$artifacts"
"$target" -seed=1 -timeout=10 -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 -dict="$dict" \
  -artifact_prefix="$artifacts/" "$@" "$scratch" "$corpus"
