#!/usr/bin/env bash
# Drops a small downloaded blog on the step 6 page with a real drag under a virtual display, merges it,
# chooses a destination on the final page and exports, saving screenshots of both pages on the way.
# Usage: tools/screenshots-drop.sh [folder] (default build/screenshots). Needs the packages of
# `tools/install-deps.sh --screenshots` and a built build/app/hakobinger and build/tools/hakobinger-page-places.
set -euo pipefail

out=${1:-build/screenshots}
app=$(realpath "${HAKOBINGER_APP:-build/app/hakobinger}")
page_places_program=$(realpath "${HAKOBINGER_PAGE_PLACES:-$(dirname "$(dirname "$app")")/tools/hakobinger-page-places}")
display=${SCREENSHOT_DISPLAY:-:98}
here=$(dirname "$(realpath "$0")")
mkdir -p "$out"
out=$(realpath "$out")

source "$here/virtual-desktop.sh"
load_page_places "$page_places_program"

# The drag source, built on its own.
cmake -S "$here/drag_files" -B "$workdir/drag_build" -G Ninja >/dev/null
cmake --build "$workdir/drag_build" >/dev/null
drag_files=$workdir/drag_build/drag_files

# A downloaded blog: one file named 0 per article folder, Shift_JIS text in the export template's form.
archive=$workdir/ダウンロード/myblog/archive
pages=()
for article in 7 12 128 45 3 1000 2 64; do
  mkdir -p "$archive/$article"
  # 記事 in Shift_JIS, and a root-relative image address for the merge to make absolute.
  printf 'TITLE: \x8b\x4c\x8e\x96%s\r\nDATE: 04/01/2012 12:00:00\r\nBODY:\r\n<img src="/myblog/file/%s.jpg">\r\n--------\r\n' \
    "$article" "$article" >"$archive/$article/0"
  pages+=("$archive/$article/0")
done

start_desktop
# The merge and the export write into the current directory: the scratch folder.
start_app "$workdir/run"

window Form1 >/dev/null
click Form1 Command6   # 手順６ャー
form7=$(window Form7)

# A real drag of the given files or folders onto List1: press on the drag source, move over the list in
# steps, release. drag_onto_step6 PATH...
drag_onto_step6() {
  "$drag_files" "$@" >"$workdir/drag.log" &
  pids+=($!)
  local source_id list list_left list_top list_width list_height target_x target_y
  source_id=$(window DragFiles)
  eval "$(xdotool getwindowgeometry --shell "$source_id" | sed 's/^/SRC_/')"
  eval "$(xdotool getwindowgeometry --shell "$form7" | sed 's/^/DST_/')"
  list=$(place Form7 List1)
  read -r list_left list_top list_width list_height <<<"$list"
  target_x=$((DST_X + (list_left + list_width / 2) / 15))
  target_y=$((DST_Y + (list_top + list_height / 2) / 15))
  xdotool mousemove $((SRC_X + 80)) $((SRC_Y + 40))
  sleep 0.2
  xdotool mousedown 1
  sleep 0.3
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((SRC_X + 80 + (target_x - SRC_X - 80) * step / 8)) $((SRC_Y + 40 + (target_y - SRC_Y - 40) * step / 8))
    sleep 0.15
  done
  xdotool mouseup 1
  sleep 0.5
  grep -q 'drop action 1' "$workdir/drag.log" || { echo "the drop was not taken as a copy: $(cat "$workdir/drag.log")" >&2; exit 1; }
  xdotool mousemove 700 500   # out of the way of the page
  # The drag source goes, so that the next drag finds its own window.
  kill "${pids[-1]}" 2>/dev/null || true
  for _ in $(seq 50); do xdotool search --onlyvisible --name '^DragFiles$' >/dev/null 2>&1 || break; sleep 0.1; done
}

# Opens the message box's details (詳細を表示..., the button after OK), photographs it, closes the box.
# show_details WINDOW NAME
show_details() {
  xdotool key Tab space
  sleep 0.5
  shot "$1" "$2"
  xdotool key Escape
  sleep 0.3
}

drag_onto_step6 "${pages[@]}"
shot "$form7" step6

click Form7 Command1   # パイルダー・オン！
message=$(window ファンブログハコビンガー)
shot "$message" step6-merge-message
show_details "$message" step6-merge-details
[[ -s $workdir/run/パイルダーオン.txt ]] || { echo "no merged file" >&2; exit 1; }

# The downloaded folder itself, with a page the template swap missed (HTML): dropped on the list, the
# first name taken out again with Delete, merged: the page is named in the details.
mkdir -p "$archive/99"
printf '<!DOCTYPE html>\r\n<html><body>\x8b\x4c\x8e\x96</body></html>\r\n' >"$archive/99/0"
drag_onto_step6 "$(dirname "$archive")"
shot "$form7" step6-folder
click Form7 List1
xdotool key Home Delete
sleep 0.3
shot "$form7" step6-folder-delete
click Form7 Command1   # パイルダー・オン！
message=$(window ファンブログハコビンガー)
show_details "$message" step6-merge-warning-details

click Form7 Command3   # ハコビンガーへ
form8=$(window Form8)
click Form8 Option1 1   # 忍者ブログ
xdotool mousemove 700 500
shot "$form8" final

click Form8 Command3   # 最後のおまじない
message=$(window ファンブログハコビンガー)
shot "$message" final-export-message
show_details "$message" final-export-details
[[ -s $workdir/run/divorez_uvodez.txt ]] || { echo "no import file" >&2; exit 1; }
echo "merged $(wc -l <"$workdir/run/パイルダーオン.txt") lines; import file $(wc -c <"$workdir/run/divorez_uvodez.txt") bytes"

click Form8 Command1   # 終わりャー
expect_program_ended
