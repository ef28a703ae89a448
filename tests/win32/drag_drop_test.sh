#!/usr/bin/env bash
# A real drag of files from a Linux program onto the Windows wizard's step 6 list under Wine: the XDND
# drag arrives as WM_DROPFILES, the merge then holds every dropped page, and the pages below a dropped
# folder. drag_drop_test.sh WIZARD.exe PAGE_PLACES.exe DRAG_BUILD_FOLDER. Runs on a virtual display
# (with-virtual-display.sh), in the prefix of WINEPREFIX.
set -euo pipefail
wizard=$1 page_places_program=$2 drag_build=$3
here=$(dirname "$(realpath "$0")")
tools=$here/../../tools
source "$tools/wine-pages.sh"
load_page_places "$page_places_program" wine
workdir=$(mktemp -d)
wizard_pid="" drag_pid=""
trap '[[ -n $wizard_pid ]] && kill "$wizard_pid" 2>/dev/null; [[ -n $drag_pid ]] && kill "$drag_pid" 2>/dev/null; rm -rf "$workdir"' EXIT

# The drag source: a small Qt program that drags the files named on its command line.
cmake -S "$tools/drag_files" -B "$drag_build" -G Ninja >/dev/null
cmake --build "$drag_build" >/dev/null
mapfile -t pages < <(wine_make_blog "$workdir")

mkdir -p "$workdir/run"
(cd "$workdir/run" && exec wine "$wizard") &
wizard_pid=$!
wine_click Form1 Command6   # 手順６ャー
wine_drag_onto_step6 "$drag_build/drag_files" "$workdir/drag.log" "${pages[@]}"
wine_click Form7 Command1   # パイルダー・オン！
wine_dismiss_message
wine_check_merged "$workdir/run/パイルダーオン.txt" "${#pages[@]}"
# List order: 1000, 12, 128, 2, 3, 45, 64, 7.
order=$(grep -a '^TITLE:' "$workdir/run/パイルダーオン.txt" | LC_ALL=C sed 's/^TITLE: ....//' | tr -d '\r' | tr '\n' ' ')
[[ $order == "1000 12 128 2 3 45 64 7 " ]] || { echo "merged in the order: $order" >&2; exit 1; }
# The downloaded blog's folder dragged whole brings its pages once more, found below it.
kill "$drag_pid" 2>/dev/null || true
wait "$drag_pid" 2>/dev/null || true
for _ in $(seq 50); do xdotool search --onlyvisible --name '^DragFiles$' >/dev/null 2>&1 || break; sleep 0.1; done
wine_drag_onto_step6 "$drag_build/drag_files" "$workdir/drag.log" "$workdir/ダウンロード/myblog"
wine_click Form7 Command1   # パイルダー・オン！
wine_dismiss_message
wine_check_merged "$workdir/run/パイルダーオン.txt" $((2 * ${#pages[@]}))
wine_click Form7 Command2    # 戻る
wine_click Form1 Command8   # 終わりャー
for _ in $(seq 50); do kill -0 "$wizard_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$wizard_pid" 2>/dev/null && { echo "the wizard did not end on 終わりャー" >&2; exit 1; }
wizard_pid=""
echo "8 pages dragged from a Linux program onto step 6 were merged in list order, and again from their folder"
