# Shared by the scripts that drive the Windows wizard under Wine on an X display (sourced, not run):
# finding a page, clicking a control given in twips, pressing OK on a message box, dragging files onto a
# page from the Linux drag source in tools/drag_files/. The caller sets DISPLAY and WINEPREFIX, and a
# prefix whose pages Wine draws with their frames (tools/prepare-wine-prefix.sh), and loads the page places
# from the Windows build's program: load_page_places BUILD/tools/hakobinger-page-places.exe wine.

source "$(dirname "${BASH_SOURCE[0]}")/x-windows.sh"

# The visible window with exactly this title; Wine is slower to show a page than the Qt wizard.
wine_window() { x_window "$1" 150; }

# Wine draws the frame itself: a border on three sides and the caption above the client area.
wine_client_origin() {
  local id=$1 page=$2 width height border size client_width client_height
  read -r width height < <(xwininfo -id "$id" | awk '/Width:/{w=$NF} /Height:/{h=$NF} END{print w, h}')
  size=$(place "$page" "$page") || exit 1
  read -r _ _ client_width client_height <<<"$size"
  border=$(((width - client_width / 15) / 2))
  echo "$border $((height - client_height / 15 - border))"
}

# Clicks the middle of a control on the named page, at its place in the page table. wine_click PAGE CONTROL [INDEX]
wine_click() {
  local id origin rect left top x y width height
  id=$(wine_window "$1")
  origin=$(wine_client_origin "$id" "$1") || exit 1
  read -r x y <<<"$origin"
  rect=$(place "$@") || exit 1
  read -r left top width height <<<"$rect"
  xdotool mousemove --window "$id" $((x + (left + width / 2) / 15)) $((y + (top + height / 2) / 15)) click 1
  sleep 0.4
}

# Presses OK on the message box on screen: it has the keyboard focus, OK is its default button.
# With "details", it first opens the box's details (the expander after OK) and photographs the box
# as NAME, then goes back to OK. wine_dismiss_message [details NAME]
wine_dismiss_message() {
  local id
  id=$(wine_window ファンブログハコビンガー)
  if [[ ${1:-} == details ]]; then
    xdotool key Tab space
    sleep 0.6
    shot "$id" "$2"
    xdotool key shift+Tab
  fi
  xdotool key Return
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^ファンブログハコビンガー$' >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  echo "the message box stayed" >&2
  exit 1
}

# Drags the files from a Linux program onto the step 6 list, as from a file manager: press on the drag
# source, move over List1 in steps, release. wine_drag_onto_step6 DRAG_FILES_PROGRAM LOG FILE...
wine_drag_onto_step6() {
  local program=$1 log=$2 form7 source_id origin origin_x origin_y rect left top width height target_x target_y
  shift 2
  form7=$(wine_window Form7)
  "$program" "$@" >"$log" 2>&1 &
  drag_pid=$!
  source_id=$(wine_window DragFiles)
  eval "$(xdotool getwindowgeometry --shell "$source_id" | sed 's/^/SRC_/')"
  eval "$(xdotool getwindowgeometry --shell "$form7" | sed 's/^/DST_/')"
  origin=$(wine_client_origin "$form7" Form7) || exit 1
  read -r origin_x origin_y <<<"$origin"
  rect=$(place Form7 List1) || exit 1
  read -r left top width height <<<"$rect"
  target_x=$((DST_X + origin_x + (left + width / 2) / 15))
  target_y=$((DST_Y + origin_y + (top + height / 2) / 15))
  xdotool mousemove $((SRC_X + 80)) $((SRC_Y + 40))
  sleep 0.2
  xdotool mousedown 1
  sleep 0.3
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((SRC_X + 80 + (target_x - SRC_X - 80) * step / 8)) \
      $((SRC_Y + 40 + (target_y - SRC_Y - 40) * step / 8))
    sleep 0.15
  done
  xdotool mouseup 1
  sleep 1
  grep -q 'drop action 1' "$log" || { echo "the drop was not taken as a copy: $(cat "$log")" >&2; exit 1; }
  xdotool mousemove 700 500   # out of the way of the page
}

# A downloaded blog below the folder: one file named 0 per article folder, Shift_JIS text in the export
# template's form, a root-relative image address in each. Prints the files' paths.
wine_make_blog() {
  local archive=$1/ダウンロード/myblog/archive
  for article in 7 12 128 45 3 1000 2 64; do
    mkdir -p "$archive/$article"
    printf 'TITLE: \x8b\x4c\x8e\x96%s\r\nDATE: 04/01/2012 12:00:00\r\nBODY:\r\n<img src="/myblog/file/%s.jpg">\r\n--------\r\n' \
      "$article" "$article" >"$archive/$article/0"
    echo "$archive/$article/0"
  done
}

# Every dropped page is in the merged file, its address made absolute.
wine_check_merged() {
  [[ -s $1 ]] || { echo "no merged file" >&2; exit 1; }
  [[ $(grep -c 'src="https\?://[^"]*/myblog/file/' "$1") == "$2" ]] || { echo "the merge lacks pages: $(cat "$1")" >&2; exit 1; }
}
