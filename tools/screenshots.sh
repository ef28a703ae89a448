#!/usr/bin/env bash
# Visits every page of the wizard under a virtual display and saves a screenshot of each, and of the
# two messages, as PNG files. Usage: tools/screenshots.sh [folder] (default build/screenshots).
# Needs the packages of `tools/install-deps.sh --screenshots` and a built build/app/hakobinger.
set -euo pipefail

out=${1:-build/screenshots}
app=$(realpath "${HAKOBINGER_APP:-build/app/hakobinger}")
display=${SCREENSHOT_DISPLAY:-:99}
mkdir -p "$out"
out=$(realpath "$out")

pids=()
workdir=$(mktemp -d)
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$workdir"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# A window manager that honours a title bar without a close box.
dbus-run-session -- xfwm4 --compositor=off >/dev/null 2>&1 &
pids+=($!)
sleep 1

# The program's own files, if any were written, land in a scratch folder.
(cd "$workdir" && exec "$app") &
app_pid=$!
pids+=($app_pid)

# The visible window with exactly this title.
window() {
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
    [[ -n $id ]] && break
    sleep 0.1
  done
  [[ -n $id ]] || { echo "no window $1" >&2; exit 1; }
  echo "$id"
}

shot() {
  sleep 0.5  # let the page paint
  import -window root "$out/$1.png"
  echo "$out/$1.png"
}

# Clicks the middle of a control given in twips (left, top, width, height) on the named page.
click() {
  local id
  id=$(window "$1")
  xdotool mousemove --window "$id" $((($2 + $4 / 2) / 15)) $((($3 + $5 / 2) / 15)) click 1
  sleep 0.3
}

# Each page with the place (twips) of the main menu button that leads to it.
menu_button=(
  "Form2 120 840" "Form3 2520 840" "Form4 120 1800" "Form5 2520 1800"
  "Form6 120 2760" "Form7 2520 2760" "Form8 120 3720"
)

window Form1 >/dev/null
shot Form1
click Form1 2520 3720 2055 615   # おまけ
window ファンブログハコビンガー >/dev/null
shot Form1-bonus-message
xdotool key Return  # the box has the focus
sleep 0.3

for entry in "${menu_button[@]}"; do
  read -r page left top <<<"$entry"
  click Form1 "$left" "$top" 2055 615
  window "$page" >/dev/null
  shot "$page"
  if [[ $page == Form3 ]]; then
    click Form3 3000 660 1335 375   # 一発コピー
    window ファンブログハコビンガー >/dev/null
    shot Form3-copy-message
    xdotool key Return  # the box has the focus
    sleep 0.3
  fi
  click "$page" 120 4920 2000 615   # 戻る
  window Form1 >/dev/null
done

# 終わりャー ends the program.
click Form1 1320 4680 2055 615
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then echo "the program did not end on 終わりャー" >&2; exit 1; fi
echo "the program ended on 終わりャー"
