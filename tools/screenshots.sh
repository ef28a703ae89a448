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

here=$(dirname "$(realpath "$0")")
source "$here/virtual-desktop.sh"
start_desktop
start_app "$workdir/run"

# Each page with the place (twips) of the main menu button that leads to it.
menu_button=(
  "Form2 120 840" "Form3 2520 840" "Form4 120 1800" "Form5 2520 1800"
  "Form6 120 2760" "Form7 2520 2760" "Form8 120 3720"
)

shot "$(window Form1)" Form1
click Form1 2520 3720 2055 615   # おまけ
shot "$(window ファンブログハコビンガー)" Form1-bonus-message
dismiss_message

for entry in "${menu_button[@]}"; do
  read -r page left top <<<"$entry"
  click Form1 "$left" "$top" 2055 615
  shot "$(window "$page")" "$page"
  if [[ $page == Form3 ]]; then
    click Form3 3000 660 1335 375   # 一発コピー
    shot "$(window ファンブログハコビンガー)" Form3-copy-message
    dismiss_message
  fi
  click "$page" 120 4920 2000 615   # 戻る
  window Form1 >/dev/null
done

# 終わりャー ends the program.
click Form1 1320 4680 2055 615
expect_program_ended
