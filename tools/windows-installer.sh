#!/usr/bin/env bash
# Makes the Windows installer with NSIS: windows-installer.sh WIZARD.exe PLUS.exe CLI.exe README.txt VERSION OUTPUT.exe.
# The programs go in without their symbols, the read-me as Notepad reads it best (UTF-8 with a byte order mark, CR LF),
# as in the zip.
set -euo pipefail
wizard=$1 plus=$2 cli=$3 readme=$4 version=$5 output=$6
here=$(dirname "$(realpath "$0")")
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
x86_64-w64-mingw32-strip -o "$stage/hakobinger.exe" "$wizard"
x86_64-w64-mingw32-strip -o "$stage/hakobinger-plus.exe" "$plus"
x86_64-w64-mingw32-strip -o "$stage/hakobinger-cli.exe" "$cli"
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' "$readme"; } >"$stage/README-ja.txt"
rm -f "$output.part"
makensis -V2 -INPUTCHARSET UTF8 -DSTAGE="$stage" -DOUTFILE="$(realpath -m "$output.part")" -DVERSION="$version" \
  "$here/../packaging/windows/hakobinger.nsi"
mv -f "$output.part" "$output"  # a whole installer or none
