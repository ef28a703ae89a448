#!/usr/bin/env bash
# Makes a Wine prefix for the Windows programs' tests and screenshots, once: prepare-wine-prefix.sh PREFIX
# [--without-page-face].
# The prefix draws the pages' captions itself (no window manager needed under Xvfb, and no wait for one
# when a page hides), and maps the pages' face "ＭＳ Ｐゴシック" (and "MS PGothic") to IPAPGothic,
# the proportional Japanese Gothic of the same metrics. Message boxes and captions take the system
# font (Tahoma here), which has no Japanese: it becomes IPAPGothic too, as on a Japanese Windows.
# --without-page-face leaves the page face unmapped, as on a Windows without the Japanese fonts.
set -euo pipefail
export WINEPREFIX=$1 WINEDEBUG=-all
page_face='"ＭＳ Ｐゴシック"="IPAPGothic"
"MS PGothic"="IPAPGothic"'
[[ ${2:-} == --without-page-face ]] && page_face=""
marker="$WINEPREFIX/.hakobinger-prefix-2"
[[ -f $marker ]] && exit 0
mkdir -p "$WINEPREFIX"
wineboot -i >/dev/null 2>&1 || true
settings=$(mktemp --suffix=.reg)
trap 'rm -f "$settings"' EXIT
# regedit reads a UTF-16 file whole, Japanese value names included.
{
  printf '\xff\xfe'
  iconv -f UTF-8 -t UTF-16LE <<REG
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
$page_face
"Tahoma"="IPAPGothic"

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"
REG
} >"$settings"
wine regedit /S "$(winepath -w "$settings")" >/dev/null 2>&1
wineserver -w
touch "$marker"
