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
page_places_program=$(dirname "$(dirname "$app")")/tools/hakobinger-page-places.exe
display=${SCREENSHOT_DISPLAY:-:97}
mkdir -p "$out"
out=$(realpath "$out")

source "$here/virtual-desktop.sh"
source "$here/wine-pages.sh"
export WINEPREFIX=${HAKOBINGER_SCREENSHOT_PREFIX:-$(dirname "$(dirname "$app")")/wine-screenshots} WINEDEBUG=-all
"$here/prepare-wine-prefix.sh" "$WINEPREFIX"
cleanup_wine() { wineserver -k 2>/dev/null || true; cleanup; }
trap cleanup_wine EXIT
load_page_places "$page_places_program" wine

# The drag source, built on its own with Qt.
cmake -S "$here/drag_files" -B "$workdir/drag_build" -G Ninja >/dev/null
cmake --build "$workdir/drag_build" >/dev/null
drag_files=$workdir/drag_build/drag_files

mapfile -t pages < <(wine_make_blog "$workdir")

start_desktop
mkdir -p "$workdir/run"
(cd "$workdir/run" && exec wine "$app") &
app_pid=$!
pids+=($app_pid)

shot "$(wine_window Form1)" form1
wine_click Form1 Command7   # おまけ
shot "$(wine_window ファンブログハコビンガー)" form1-bonus-message
wine_dismiss_message

# Each step page with the main menu button that leads to it.
for entry in "form2 Form2 Command1" "form3 Form3 Command2" "form4 Form4 Command3" "form5 Form5 Command4" \
  "form6 Form6 Command5"; do
  read -r name page button <<<"$entry"
  wine_click Form1 "$button"
  shot "$(wine_window "$page")" "$name"
  if [[ $page == Form3 ]]; then
    wine_click Form3 Command3   # 一発コピー
    shot "$(wine_window ファンブログハコビンガー)" form3-copy-message
    wine_dismiss_message
  fi
  wine_click "$page" Command2   # 戻る
  wine_window Form1 >/dev/null
done

wine_click Form1 Command6   # 手順６ャー
wine_drag_onto_step6 "$drag_files" "$workdir/drag.log" "${pages[@]}"
pids+=("$drag_pid")
shot "$(wine_window Form7)" step6

wine_click Form7 Command1   # パイルダー・オン！
shot "$(wine_window ファンブログハコビンガー)" step6-merge-message
wine_dismiss_message details step6-merge-details
merged=$workdir/run/パイルダーオン.txt
wine_check_merged "$merged" "${#pages[@]}"

# The downloaded folder itself, with a page the template swap missed (HTML): dropped on the list, the
# first name taken out again with Delete, merged: the page is named in the details.
archive=$(dirname "$(dirname "${pages[0]}")")
mkdir -p "$archive/99"
printf '<!DOCTYPE html>\r\n<html><body>\x8b\x4c\x8e\x96</body></html>\r\n' >"$archive/99/0"
kill "$drag_pid" 2>/dev/null || true
wait "$drag_pid" 2>/dev/null || true
for _ in $(seq 50); do xdotool search --onlyvisible --name '^DragFiles$' >/dev/null 2>&1 || break; sleep 0.1; done
wine_drag_onto_step6 "$drag_files" "$workdir/drag.log" "$(dirname "$archive")"
pids+=("$drag_pid")
shot "$(wine_window Form7)" step6-folder
wine_click Form7 List1
xdotool key Home Delete
sleep 0.4
shot "$(wine_window Form7)" step6-folder-delete
wine_click Form7 Command1   # パイルダー・オン！
wine_dismiss_message details step6-merge-warning-details
wine_check_merged "$merged" $((2 * ${#pages[@]} - 1))

wine_click Form7 Command3   # ハコビンガーへ
wine_click Form8 Option1 1   # 忍者ブログ
xdotool mousemove 700 500
shot "$(wine_window Form8)" final
wine_click Form8 Command3   # 最後のおまじない
shot "$(wine_window ファンブログハコビンガー)" final-export-message
wine_dismiss_message details final-export-details
[[ -s $workdir/run/divorez_uvodez.txt ]] || { echo "no import file" >&2; exit 1; }
cmp -s "$merged" "$workdir/run/divorez_uvodez.txt" || { echo "忍者ブログ's file differs from the merged one" >&2; exit 1; }
echo "merged $(wc -l <"$merged") lines from the dropped pages; import file $(wc -c <"$workdir/run/divorez_uvodez.txt") bytes"

wine_click Form8 Command1   # 終わりャー
expect_program_ended
