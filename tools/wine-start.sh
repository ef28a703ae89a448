#!/usr/bin/env bash
# Runs one Windows program under Wine, as the Windows build's tests do (CMAKE_CROSSCOMPILING_EMULATOR):
# wine-start.sh PROGRAM.exe [ARGS...]. Wine now and then refuses to start a program on a loaded machine:
# it ends at once with a failure status and no output at all. Only that gets up to two more tries; a
# program that started (it printed anything) and failed, fails at once. The output comes after the end.
set -uo pipefail
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for try in 1 2 3; do
  wine "$@" >"$out" 2>"$err"
  status=$?
  [[ $status -eq 0 || -s $out || -s $err ]] && break
  echo "wine-start.sh: Wine did not start $1 (status $status, no output), try $try of 3" >&2
done
cat "$out"
cat "$err" >&2
exit "$status"
