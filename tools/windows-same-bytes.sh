# Shared by the tools/windows-*-same-bytes.sh scripts (sourced, not run), with their arguments:
# LINUX_BUILD WINDOWS_BUILD ... Sets linux_build and windows_build as absolute paths, and Wine's
# prefix (inside the Windows build), its quiet logging and the Japanese locale for hakobinger-cli.exe.
set -euo pipefail
linux_build=$(cd "$1" && pwd)
windows_build=$(cd "$2" && pwd)
export WINEPREFIX="$windows_build/wine-prefix" WINEDEBUG=-all LC_ALL=ja_JP.UTF-8
