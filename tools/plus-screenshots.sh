#!/usr/bin/env bash
# Screenshots of ハコビンガー＋'s two pages on a virtual display, the download page while it downloads a blog
# served on 127.0.0.1: tools/plus-screenshots.sh PROGRAM OUT_PREFIX [SERVE_BLOG]. PROGRAM is build/app/hakobinger-plus,
# or "wine build-windows/app/hakobinger-plus.exe" (then WINEPREFIX names a prefix that maps the page face).
# Writes OUT_PREFIX-download.png and OUT_PREFIX-images.png. Needs xvfb, imagemagick and xdotool.
set -euo pipefail
program=$1 out=$2 serve_blog=${3:-build/tests/support/serve_blog}
here=$(dirname "$(realpath "$0")")
out=$(realpath -m "$out")
serve_blog=$(realpath "$serve_blog")
work=$(mktemp -d)
exec 3> >(exec "$serve_blog" 40 > "$work/url")
trap 'exec 3>&-; rm -rf "$work"' EXIT
for _ in $(seq 100); do [[ -s "$work/url" ]] && break; sleep 0.05; done

cat > "$work/walk.sh" <<'WALK'
set -euo pipefail
work=$1 out=$2; shift 2
cd "$work"
"$@" & pid=$!
id=""
for _ in $(seq 150); do
  id=$(xdotool search --onlyvisible --name '^ハコビンガー＋$' 2>/dev/null | head -1 || true)
  [[ -n $id ]] && break
  sleep 0.2
done
[[ -n $id ]] || { echo "no window" >&2; exit 1; }
sleep 1
# Places in pixels from the page table's twips (15 a pixel), below a caption when the window has one of its own
# (Wine draws it inside the window): the address box, 開始, 中断, 画像を移すへ. The page is 384 pixels high.
height=$(xdotool getwindowgeometry "$id" | awk '/Geometry/{split($2, size, "x"); print size[2]}')
top=$((height - 384))
xdotool mousemove --window "$id" 158 $((75 + top)) click 1
xdotool type --delay 5 "$(cat url)archive/3/0"
xdotool mousemove --window "$id" 74 $((128 + top)) click 1
sleep 4
import -window "$id" "$out-download.png"
# 中断, then 画像を移すへ, which waits while a job runs.
xdotool mousemove --window "$id" 242 $((128 + top)) click 1
sleep 1.5
xdotool mousemove --window "$id" 242 $((348 + top)) click 1
sleep 1
id=$(xdotool search --onlyvisible --name '^ハコビンガー＋$' | head -1)
import -window "$id" "$out-images.png"
kill "$pid" 2>/dev/null || true
WALK
# shellcheck disable=SC2086
"$here/with-virtual-display.sh" bash "$work/walk.sh" "$work" "$out" $program
echo "$out-download.png $out-images.png"
