#!/usr/bin/env bash
# Packs the Windows wizard, its second window ハコビンガー＋, the Windows CLI and the Japanese read-me into one zip:
# windows-package.sh WIZARD.exe PLUS.exe CLI.exe README.txt OUTPUT.zip. The read-me goes in as Notepad reads it best
# (UTF-8 with a byte order mark, CR LF), the programs without their symbols.
set -euo pipefail
wizard=$1 plus=$2 cli=$3 readme=$4 output=$5
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder=$stage/hakobinger-windows-x64
mkdir -p "$folder"
x86_64-w64-mingw32-strip -o "$folder/hakobinger.exe" "$wizard"
x86_64-w64-mingw32-strip -o "$folder/hakobinger-plus.exe" "$plus"
x86_64-w64-mingw32-strip -o "$folder/hakobinger-cli.exe" "$cli"
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' "$readme"; } >"$folder/README-ja.txt"
rm -f "$output.part"
(cd "$stage" && cmake -E tar cf "$output.part" --format=zip hakobinger-windows-x64)
mv -f "$output.part" "$output"  # a whole zip or none
