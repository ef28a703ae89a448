#!/usr/bin/env bash
# Visits every page of the wizard under a virtual display and saves a screenshot of each, and of the
# two messages, as PNG files. Usage: tools/screenshots.sh [folder] (default build/screenshots).
# Needs the packages of `tools/install-deps.sh --screenshots` and a built build/app/hakobinger and
# build/tools/hakobinger-page-places.
set -euo pipefail

out=${1:-build/screenshots}
app=$(realpath "${HAKOBINGER_APP:-build/app/hakobinger}")
page_places_program=$(realpath "${HAKOBINGER_PAGE_PLACES:-$(dirname "$(dirname "$app")")/tools/hakobinger-page-places}")
display=${SCREENSHOT_DISPLAY:-:99}
mkdir -p "$out"
out=$(realpath "$out")

here=$(dirname "$(realpath "$0")")
source "$here/virtual-desktop.sh"
load_page_places "$page_places_program"
start_desktop
start_app "$workdir/run"

# Each page with the main menu button that leads to it.
menu_button=(
  "Form2 Command1" "Form3 Command2" "Form4 Command3" "Form5 Command4"
  "Form6 Command5" "Form7 Command6" "Form8 Command9"
)

shot "$(window Form1)" Form1
click Form1 Command7   # おまけ
shot "$(window ファンブログハコビンガー)" Form1-bonus-message
dismiss_message

for entry in "${menu_button[@]}"; do
  read -r page button <<<"$entry"
  click Form1 "$button"
  shot "$(window "$page")" "$page"
  if [[ $page == Form3 ]]; then
    click Form3 Command3   # 一発コピー
    shot "$(window ファンブログハコビンガー)" Form3-copy-message
    dismiss_message
  fi
  click "$page" Command2   # 戻る
  window Form1 >/dev/null
done

# 終わりャー ends the program.
click Form1 Command8   # 終わりャー
expect_program_ended
