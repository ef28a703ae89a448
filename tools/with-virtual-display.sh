#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, which ends with it: with-virtual-display.sh COMMAND [ARGS...].
# Xvfb picks a free display number itself (-displayfd), so parallel runs never meet.
set -euo pipefail
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r -t 20 number <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number
"$@"
