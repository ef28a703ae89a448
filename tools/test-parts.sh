#!/usr/bin/env bash
# Runs make test's parts in lanes side by side: test-parts.sh LOG_DIR LANE... , a lane being make targets
# joined by commas, run one after another. Each part writes LOG_DIR/PART.log; a line per part says how it
# ended. A failed part lets the other lanes finish the part they are in, starts no further part, and its
# log (the first part to fail, if more did) is shown at the end; the status is then 1.
set -uo pipefail
logs=$1
shift
make=${MAKE:-make}
mkdir -p "$logs"
rm -f "$logs"/*.log "$logs/first-failure" "$logs/passed"

run_lane() {  # PART,PART,...
  local part start status
  IFS=, read -r -a parts <<<"$1"
  for part in "${parts[@]}"; do
    [[ -e $logs/first-failure ]] && return
    start=$SECONDS
    echo "$part: started, log $logs/$part.log"
    "$make" --no-print-directory "$part" >"$logs/$part.log" 2>&1 </dev/null
    status=$?
    local took="$(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
    if [[ $status -eq 0 ]]; then
      echo "$part: passed in $took"
      echo "$part" >>"$logs/passed"
    else
      echo "$part: FAILED (status $status) in $took"
      # The first to fail names itself; noclobber makes the creation exclusive, so a later one cannot.
      (set -o noclobber; echo "$part" >"$logs/first-failure") 2>/dev/null
      return
    fi
  done
}

lanes=() count=0
for lane in "$@"; do
  run_lane "$lane" &
  lanes+=($!)
  IFS=, read -r -a parts <<<"$lane"
  count=$((count + ${#parts[@]}))
done
trap 'kill "${lanes[@]}" 2>/dev/null; exit 130' INT TERM
wait "${lanes[@]}"

if [[ -e $logs/first-failure ]]; then
  failed=$(cat "$logs/first-failure")
  echo
  echo "==== $failed failed; its log, $logs/$failed.log: ===="
  cat "$logs/$failed.log"
  exit 1
fi
# A lane that ended without a word (killed, say) has parts that never passed: that is no success either.
passed=0
[[ -e $logs/passed ]] && passed=$(wc -l <"$logs/passed")
if [[ $passed -ne $count ]]; then
  echo "Only $passed of $count parts ran and passed; the logs are in $logs/."
  exit 1
fi
echo "Every part passed ($count of $count); the logs are in $logs/."
