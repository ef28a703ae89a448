#!/usr/bin/env bash
# Runs a Windows test program in a Wine prefix of its own that lacks the pages' face (no replacement for
# ＭＳ Ｐゴシック), as a Windows without the Japanese fonts does: without_page_face.sh PREFIX PROGRAM.exe.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
export WINEPREFIX=$1 WINEDEBUG=-all HAKOBINGER_PAGE_FACE_MISSING=1
"$here/../../tools/prepare-wine-prefix.sh" "$WINEPREFIX" --without-page-face
"$here/../../tools/with-virtual-display.sh" wine "$2" --gtest_brief=1
