#!/usr/bin/env bash
# Packs PNG pictures into one Windows icon file, each picture an entry as it stands (PNG entries, which
# Windows reads since Vista): make-windows-icon.sh OUTPUT.ico PICTURE.png...
set -euo pipefail
output=$1
shift
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $((($1 >> 16) & 65535)); }
# A PNG's width and height: big-endian, at bytes 16 and 20 of its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3 * 256 + $4, $7 * 256 + $8}'; }
{
  le16 0; le16 1; le16 $#
  offset=$((6 + 16 * $#))
  for picture in "$@"; do
    read -r width height < <(png_size "$picture")
    bytes=$(stat -c %s "$picture")
    # 256 is written as 0.
    printf "\\x$(printf %02x $((width & 255)))\\x$(printf %02x $((height & 255)))\\x00\\x00"
    le16 1; le16 32; le32 "$bytes"; le32 "$offset"
    offset=$((offset + bytes))
  done
  cat "$@"
} >"$output.part"
mv -f "$output.part" "$output"
