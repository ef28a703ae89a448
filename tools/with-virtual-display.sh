#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, which ends with it: with-virtual-display.sh COMMAND [ARGS...].
# Xvfb picks a free display number itself (-displayfd), so parallel runs never meet. The command's output
# comes through a file: a process it leaves running (Wine's desktop process, say) must not hold the
# caller's pipe open after the command has ended.
set -euo pipefail
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
output=$(mktemp)
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$fifo" "$output"' EXIT
read -r -t 20 number <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number
status=0
"$@" >"$output" 2>&1 </dev/null || status=$?
cat "$output"
exit "$status"
