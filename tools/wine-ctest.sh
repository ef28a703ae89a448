#!/usr/bin/env bash
# Runs ctest in a Windows build folder under Wine: BUILD_DIR [ctest options...].
# The tests share one Wine prefix inside the build folder, made once, and one wineserver kept
# alive for the whole run, so no test pays for starting Wine's services.
set -euo pipefail
build=$(cd "$1" && pwd)
shift
export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all
if [[ ! -f "$WINEPREFIX/.hakobinger-prefix-2" ]]; then
  echo "Making the Wine prefix $WINEPREFIX (once)"
  "$(dirname "$0")/prepare-wine-prefix.sh" "$WINEPREFIX"
fi
wineserver -w  # a server still running (wineboot's, or one ending) would refuse to become persistent
wineserver -p  # persistent until stopped below
trap 'wineserver -k 2>/dev/null || true' EXIT
# Wine's own services start with the first program and outlive it; started here, they do not hold
# the output of the first test open, which would keep ctest waiting after the test has ended.
# On a display of its own: the desktop process that starts with them must not settle on having none, or no
# test program after it could open a window.
"$(dirname "$0")/with-virtual-display.sh" wine cmd /c exit </dev/null >/dev/null 2>&1 || true
cd "$build"
ctest "$@"
