# Shared by package_test.sh and installer_test.sh (sourced, not run; after their fail function):
# start_and_close FOLDER EXE TITLE [OTHERS] starts EXE under Wine in FOLDER, waits for its first window by title
# (and, with OTHERS, wants no window of that pattern at start), closes it with Alt+F4 and wants exit 0.
# program_pid is the running program's, for the caller's exit trap.
program_pid=""
start_and_close() {
  local folder=$1 exe=$2 title=$3 others=${4:-} page="" status=0
  local program=${exe##*/}
  # A subshell: the script itself stays out of the folder (an uninstaller must be able to remove it).
  (cd "$folder" && exec wine "$exe") &
  program_pid=$!
  for _ in $(seq 150); do
    page=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1 || true)
    [[ -n $page ]] && break
    kill -0 "$program_pid" 2>/dev/null || fail "$program ended before showing $title"
    sleep 0.2
  done
  [[ -n $page ]] || fail "$program showed no $title"
  if [[ -n $others ]]; then
    [[ $(xdotool search --name "$others" 2>/dev/null | wc -l) == 0 ]] || fail "another page is shown at start"
  fi
  sleep 1
  # The first window has the keyboard focus; Alt+F4 reaches it as a close request.
  xdotool key alt+F4
  for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program_pid" 2>/dev/null && fail "$program did not end on the close request"
  wait "$program_pid" || status=$?
  program_pid=""
  [[ $status == 0 ]] || fail "$program ended with status $status"
}
