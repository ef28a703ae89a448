# Shared by the screenshot scripts (sourced, not run): a virtual display with a window manager,
# the wizard started in a scratch folder, and helpers to find, click and photograph its windows.
# The caller sets: out (folder for the PNGs), display, app, and loads the page places (x-windows.sh);
# it gets: workdir, pids, app_pid.

source "$(dirname "${BASH_SOURCE[0]}")/x-windows.sh"

pids=()
workdir=$(mktemp -d)
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$workdir"
}
trap cleanup EXIT

start_desktop() {
  Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY=$display
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  # A window manager that honours a title bar without a close box.
  dbus-run-session -- xfwm4 --compositor=off >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
}

# Starts the wizard with the given folder as its current directory, where its files land.
start_app() {
  mkdir -p "$1"
  (cd "$1" && exec "$app") &
  app_pid=$!
  pids+=($app_pid)
}

# The visible window with exactly this title.
window() { x_window "$1"; }

# The window (given by its id) with its frame and title bar, cut from the screen.
shot() {
  local id=$1 name=$2 left=0 right=0 top=0 bottom=0 extents
  sleep 0.5  # let it paint
  read -r X Y WIDTH HEIGHT < <(xwininfo -id "$id" | awk '/Absolute upper-left X/{x=$NF}
    /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}')
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
  [[ -n $extents ]] && IFS=, read -r left right top bottom <<<"$extents"
  import -window root -crop "$((WIDTH + left + right))x$((HEIGHT + top + bottom))+$((X - left))+$((Y - top))" +repage "$out/$name.png"
  echo "$out/$name.png"
}

# Clicks the middle of a control on the named page, at its place in the page table. click PAGE CONTROL [INDEX]
click() {
  local id rect left top width height
  id=$(window "$1")
  rect=$(place "$@") || exit 1
  read -r left top width height <<<"$rect"
  xdotool mousemove --window "$id" $(((left + width / 2) / 15)) $(((top + height / 2) / 15)) click 1
  sleep 0.3
}

# Closes the message box that has the focus.
dismiss_message() {
  xdotool key Return
  sleep 0.3
}

# 終わりャー must end the program: waits for it and fails if it lives on.
expect_program_ended() {
  for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app_pid" 2>/dev/null; then echo "the program did not end on 終わりャー" >&2; exit 1; fi
  echo "the program ended on 終わりャー"
}
