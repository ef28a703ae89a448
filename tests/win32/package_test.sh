#!/usr/bin/env bash
# Unpacks hakobinger-windows-x64.zip as a user would and starts both programs from it under Wine:
# package_test.sh ZIP. The CLI answers --help; the wizard shows Form1 and ハコビンガー＋ its download page, and
# each ends on a close request (Alt+F4).
# Runs on a virtual display (with-virtual-display.sh), in the Wine prefix of WINEPREFIX.
set -euo pipefail
zip=$1
unpacked=$(mktemp -d)
trap '[[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null; rm -rf "$unpacked"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
source "$(dirname "$(realpath "$0")")/start_and_close.sh"

cmake -E chdir "$unpacked" cmake -E tar xf "$zip"
folder=$unpacked/hakobinger-windows-x64
for file in hakobinger.exe hakobinger-plus.exe hakobinger-cli.exe README-ja.txt; do
  [[ -s $folder/$file ]] || fail "$file is not in the zip"
done
[[ $(head -c 3 "$folder/README-ja.txt" | od -An -tx1 | tr -d ' ') == efbbbf ]] || fail "the read-me has no UTF-8 mark"
grep -q $'作業フォルダ\r$\|hakobinger.exe と同じフォルダです。\r$' "$folder/README-ja.txt" || fail "the read-me lacks CR LF or where the files go"
# Nothing beside the programs but the system's own DLLs.
for program in hakobinger.exe hakobinger-plus.exe hakobinger-cli.exe; do
  dlls=$(x86_64-w64-mingw32-objdump -p "$folder/$program" | awk '/DLL Name:/{print tolower($3)}' | sort -u)
  for dll in $dlls; do
    case $dll in
      kernel32.dll|user32.dll|gdi32.dll|shell32.dll|comctl32.dll|ole32.dll|oleaut32.dll|windowscodecs.dll|advapi32.dll|winhttp.dll|shlwapi.dll|bcrypt.dll|msvcrt.dll|api-ms-win-*) ;;
      *) fail "$program needs $dll" ;;
    esac
  done
done

cd "$unpacked"
help=$(wine "$folder/hakobinger-cli.exe" --help) || fail "hakobinger-cli.exe --help did not exit 0"
grep -q 'hakobinger-cli merge' <<<"$help" || fail "hakobinger-cli.exe --help printed: $help"

# Each window from the unpacked zip: its first page shows, Alt+F4 ends it with status 0.
start_and_close "$unpacked" "$folder/hakobinger.exe" Form1 '^Form[2-8]$'
start_and_close "$unpacked" "$folder/hakobinger-plus.exe" ハコビンガー＋
echo "the zip unpacks; hakobinger-cli.exe --help, hakobinger.exe (Form1) and hakobinger-plus.exe (ハコビンガー＋), each closed with Alt+F4, run from it"
