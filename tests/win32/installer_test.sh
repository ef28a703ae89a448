#!/usr/bin/env bash
# The Windows installer as a user runs it, under Wine: installer_test.sh SETUP.exe PREFIX. In a prefix of its own:
# a silent install for the user, both windows started from their Start-menu entries' targets and closed, then a
# silent uninstall that leaves none of the files, folders and the key it made. Runs on a virtual display.
set -euo pipefail
setup=$(realpath "$1")
export WINEPREFIX=$2 WINEDEBUG=-all
here=$(dirname "$(realpath "$0")")
trap '[[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null; true' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
source "$here/start_and_close.sh"

# A new prefix each run: whatever an earlier run left would hide what this one leaves.
rm -rf "$WINEPREFIX"
"$here/../../tools/prepare-wine-prefix.sh" "$WINEPREFIX"
unix() { winepath -u "$(wine cmd /c echo "$1" 2>/dev/null | tr -d '\r')" 2>/dev/null; }
installed=$(unix '%LOCALAPPDATA%')/Programs/hakobinger
menu=$(unix '%APPDATA%')/Microsoft/Windows/Start\ Menu/Programs/ファンブログハコビンガー
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\hakobinger'
before=$(mktemp)
(cd "$WINEPREFIX/drive_c" && find . | sort) > "$before"

wine "$setup" /S
wineserver -w
for file in hakobinger.exe hakobinger-plus.exe hakobinger-cli.exe README-ja.txt uninstall.exe; do
  [[ -s $installed/$file ]] || fail "$file is not installed in $installed"
done
for link in ファンブログハコビンガー ハコビンガー＋ はじめにお読みください アンインストール; do
  [[ -s $menu/$link.lnk ]] || fail "no Start-menu entry $link"
done
wine reg query "$key" /v QuietUninstallString >/dev/null 2>&1 || fail "no uninstall entry in the registry"

# Each window from its installed place: its first page shows, Alt+F4 ends it with status 0.
start_and_close "$installed" "$installed/hakobinger.exe" Form1
start_and_close "$installed" "$installed/hakobinger-plus.exe" ハコビンガー＋

wine "$installed/uninstall.exe" /S
# The uninstaller runs on from a copy of itself in the temporary folder: wait for it to be gone.
wineserver -w
for _ in $(seq 100); do [[ -e $installed ]] || break; sleep 0.1; done
[[ -e $installed ]] && fail "the program's folder is still there: $(ls -A "$installed")"
[[ -e $menu ]] && fail "the Start-menu folder is still there"
wine reg query "$key" >/dev/null 2>&1 && fail "the uninstall entry is still in the registry"
after=$(mktemp)
(cd "$WINEPREFIX/drive_c" && find . | sort) > "$after"
# Nothing left that the install made (Wine's own temporary and log files aside).
left=$(comm -13 "$before" "$after" | grep -v -e '/Temp' -e '/temp' -e '\.log$' || true)
[[ -z $left ]] || fail "left behind: $left"
echo "the installer installs for the user alone, both windows start from the installed folder, the uninstaller leaves nothing"
