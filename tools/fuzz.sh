#!/usr/bin/env bash
# Runs every fuzz target in parallel for a while: tools/fuzz.sh BUILD_DIR SECONDS [TARGET...].
# Without TARGETs, every target the build made (its list in BUILD_DIR/fuzz-targets.txt, written by tests/fuzz/CMakeLists.txt).
# Each keeps a growing corpus in BUILD_DIR/corpus/NAME (seeded from tests/fuzz/corpus/NAME), logs to
# BUILD_DIR/logs/NAME.log and findings to BUILD_DIR/findings/NAME/; the script fails if any target found something.
set -uo pipefail
cd "$(dirname "$0")/.."
# Absolute paths: the targets work in a scratch folder of their own.
build=$(realpath "$1") seeds=$(realpath tests/fuzz/corpus) dict=$(realpath tests/fuzz/core.dict) seconds=$2
shift 2
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  if [[ ! -f "$build/fuzz-targets.txt" ]]; then
    echo "No $build/fuzz-targets.txt: configure the fuzz build first (make fuzz-build)" >&2
    exit 2
  fi
  mapfile -t targets <"$build/fuzz-targets.txt"
fi

mkdir -p "$build/logs"
pids=()
for name in "${targets[@]}"; do
  mkdir -p "$build/corpus/$name" "$build/findings/$name"
  "$build/${name}_fuzz" -timeout=10 -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 -dict="$dict" \
    -max_total_time="$seconds" -artifact_prefix="$build/findings/$name/" \
    "$build/corpus/$name" "$seeds/$name" >"$build/logs/$name.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  name=${targets[$i]}
  if wait "${pids[$i]}"; then result=ok; else result=FINDING; status=1; fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$name.log" | tail -1)
  time=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$build/logs/$name.log" | tail -1)
  echo "$name: $result, ${runs:-?} executions, ${time:-?} per second over ${seconds} s (log: $build/logs/$name.log)"
done
exit $status
