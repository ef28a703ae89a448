#!/usr/bin/env bash
# Walks the Windows wizard under Wine on a virtual display and saves a screenshot of every page and
# message as PNG files; on the way it drags downloaded pages from a Linux drag source onto step 6 (a real
# XDND drag, which Wine turns into WM_DROPFILES), merges and exports, and checks the files written.
# Usage: tools/windows-screenshots.sh [folder] (default build-windows/screenshots; the README shows
# docs/screenshots/windows). Needs `make windows`, the packages of `tools/install-deps.sh --screenshots`.
set -euo pipefail

out=${1:-build-windows/screenshots}
here=$(dirname "$(realpath "$0")")
app=$(realpath "${HAKOBINGER_WINDOWS_APP:-build-windows/app/hakobinger.exe}")
display=${SCREENSHOT_DISPLAY:-:97}
mkdir -p "$out"
out=$(realpath "$out")

source "$here/virtual-desktop.sh"
export WINEPREFIX=${HAKOBINGER_SCREENSHOT_PREFIX:-$(dirname "$(dirname "$app")")/wine-screenshots} WINEDEBUG=-all
"$here/prepare-wine-prefix.sh" "$WINEPREFIX"
cleanup_wine() { wineserver -k 2>/dev/null || true; cleanup; }
trap cleanup_wine EXIT

# The drag source, built on its own with Qt.
cmake -S "$here/drag_files" -B "$workdir/drag_build" -G Ninja >/dev/null
cmake --build "$workdir/drag_build" >/dev/null
drag_files=$workdir/drag_build/drag_files

# A downloaded blog: one file named 0 per article folder, Shift_JIS text in the export template's form.
archive=$workdir/ダウンロード/myblog/archive
pages=()
for article in 7 12 128 45 3 1000 2 64; do
  mkdir -p "$archive/$article"
  printf 'TITLE: \x8b\x4c\x8e\x96%s\r\nBODY:\r\n<img src="/myblog/file/%s.jpg">\r\n--------\r\n' \
    "$article" "$article" >"$archive/$article/0"
  pages+=("$archive/$article/0")
done

start_desktop
mkdir -p "$workdir/run"
(cd "$workdir/run" && exec wine "$app") &
app_pid=$!
pids+=($app_pid)

# Wine draws the frame itself: a border on three sides and the caption above the client area.
client_height() { [[ $1 == Form1 ]] && echo $((5430 / 15)) || echo $((5760 / 15)); }
client_origin() {
  local id=$1 page=$2 width height border
  read -r width height < <(xwininfo -id "$id" | awk '/Width:/{w=$NF} /Height:/{h=$NF} END{print w, h}')
  border=$(((width - 4755 / 15) / 2))
  echo "$border $((height - $(client_height "$page") - border))"
}
# Clicks the middle of a control given in twips (left, top, width, height) on the named page.
click() {
  local id left top
  id=$(window "$1")
  read -r left top < <(client_origin "$id" "$1")
  xdotool mousemove --window "$id" $((left + ($2 + $4 / 2) / 15)) $((top + ($3 + $5 / 2) / 15)) click 1
  sleep 0.4
}
# Presses OK on the message box on screen.
dismiss_message() {
  window ファンブログハコビンガー >/dev/null
  # The box has the keyboard focus, OK is its default button.
  xdotool key Return
  for _ in $(seq 50); do xdotool search --onlyvisible --name '^ファンブログハコビンガー$' >/dev/null 2>&1 || return 0; sleep 0.1; done
  echo "the message box stayed" >&2
  exit 1
}

shot "$(window Form1)" form1
click Form1 2520 3720 2055 615   # おまけ
shot "$(window ファンブログハコビンガー)" form1-bonus-message
dismiss_message

# Each step page with the place (twips) of the main menu button that leads to it.
for entry in "form2 Form2 120 840" "form3 Form3 2520 840" "form4 Form4 120 1800" "form5 Form5 2520 1800" \
  "form6 Form6 120 2760"; do
  read -r name page left top <<<"$entry"
  click Form1 "$left" "$top" 2055 615
  shot "$(window "$page")" "$name"
  if [[ $page == Form3 ]]; then
    click Form3 3000 660 1335 375   # 一発コピー
    shot "$(window ファンブログハコビンガー)" form3-copy-message
    dismiss_message
  fi
  click "$page" 120 4920 2000 615   # 戻る
  window Form1 >/dev/null
done

click Form1 2520 2760 2055 615   # 手順６ャー
form7=$(window Form7)
# A real drag from a Linux program: press on the drag source, move over List1 in steps, release.
"$drag_files" "${pages[@]}" >"$workdir/drag.log" &
pids+=($!)
source_id=$(window DragFiles)
eval "$(xdotool getwindowgeometry --shell "$source_id" | sed 's/^/SRC_/')"
eval "$(xdotool getwindowgeometry --shell "$form7" | sed 's/^/DST_/')"
read -r origin_x origin_y < <(client_origin "$form7" Form7)
target_x=$((DST_X + origin_x + (4695 / 2) / 15))
target_y=$((DST_Y + origin_y + (1080 + 2040 / 2) / 15))
xdotool mousemove $((SRC_X + 80)) $((SRC_Y + 40))
sleep 0.2
xdotool mousedown 1
sleep 0.3
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((SRC_X + 80 + (target_x - SRC_X - 80) * step / 8)) $((SRC_Y + 40 + (target_y - SRC_Y - 40) * step / 8))
  sleep 0.15
done
xdotool mouseup 1
sleep 1
grep -q 'drop action 1' "$workdir/drag.log" || { echo "the drop was not taken as a copy: $(cat "$workdir/drag.log")" >&2; exit 1; }
xdotool mousemove 700 500   # out of the way of the page
shot "$form7" step6

click Form7 1320 3600 1935 495   # パイルダー・オン！
shot "$(window ファンブログハコビンガー)" step6-merge-message
dismiss_message
merged=$workdir/run/パイルダーオン.txt
[[ -s $merged ]] || { echo "no merged file" >&2; exit 1; }
# Every dropped page arrived: eight articles, each address made absolute.
[[ $(grep -c 'src="https\?://[^"]*/myblog/file/' "$merged") == 8 ]] || { echo "the merge lacks pages: $(cat "$merged")" >&2; exit 1; }

click Form7 2640 4920 2000 615   # ハコビンガーへ
click Form8 2040 1320 1695 255   # 忍者ブログ
xdotool mousemove 700 500
shot "$(window Form8)" final
click Form8 120 3300 2055 375   # 最後のおまじない
shot "$(window ファンブログハコビンガー)" final-export-message
dismiss_message
[[ -s $workdir/run/divorez_uvodez.txt ]] || { echo "no import file" >&2; exit 1; }
cmp -s "$merged" "$workdir/run/divorez_uvodez.txt" || { echo "忍者ブログ's file differs from the merged one" >&2; exit 1; }
echo "merged $(wc -l <"$merged") lines from 8 dropped pages; import file $(wc -c <"$workdir/run/divorez_uvodez.txt") bytes"

click Form8 2640 4920 2000 615   # 終わりャー
expect_program_ended
