#!/usr/bin/env bash
# ハコビンガー＋ on the Windows shell against a generated blog served on 127.0.0.1 from the Linux side:
# LINUX_BUILD WINDOWS_BUILD [ARTICLES]. The Windows page test types the address, starts, stops, goes on and
# merges, in a folder with a Japanese name; its merged file must equal hakobinger-cli's merge of the same articles.
# Then it downloads the images into the flat folder and exports for one destination with one uploaded image's
# address: the folder and the export must equal hakobinger-cli's images --download --flat and export of that file.
source "$(dirname "${BASH_SOURCE[0]}")/windows-same-bytes.sh" "$@"
articles=${3:-300}
here=$(dirname "$(realpath "$0")")

work=$(mktemp -d)
exec 3> >(exec "$linux_build/tests/support/serve_blog" "$articles" --images > "$work/url")
trap 'exec 3>&-; rm -rf "$work"' EXIT
for _ in $(seq 100); do [[ -s "$work/url" ]] && break; sleep 0.05; done
url=$(cat "$work/url")
target=fc2
uploaded=https://blog-imgs-12.fc2.com/p/o/n/ponsuke/3.jpg

mkdir -p "$work/引越し"
# The scripts before this one leave their wineserver ending, with no display: the window test starts its own.
wineserver -w
(cd "$work/引越し" && HAKOBINGER_PLUS_BLOG_URL=$url HAKOBINGER_PLUS_UPLOADED_IMAGE=$uploaded HAKOBINGER_PLUS_TARGET=$target \
  "$here/with-virtual-display.sh" wine \
  "$windows_build/tests/win32/win32_plus_window_test.exe" --gtest_brief=1)

hostport=${url#http://}
hostport=${hostport%%/*}
blog_folder="$work/引越し/ダウンロード/${hostport/:/+}/ponsuke"
saved=$(find "$blog_folder" -name 0 | wc -l)
[[ $saved -eq $articles ]] || { echo "the window saved $saved of $articles article pages"; exit 1; }
mkdir -p "$work/cli"
(cd "$work/cli" && "$linux_build/cli/hakobinger-cli" merge "$blog_folder" --base "http://$hostport" > /dev/null)
cmp "$work/引越し/パイルダーオン.txt" "$work/cli/パイルダーオン.txt"
echo "hakobinger-plus.exe's page under Wine downloaded all $articles articles, stopped and went on, and merged them as hakobinger-cli does."

# The same images from the same server, and the export of the same merged file, by hakobinger-cli.
(cd "$work/cli" && "$linux_build/cli/hakobinger-cli" images --download 画像 --flat --base "http://$hostport" --wait 0 \
  パイルダーオン.txt > /dev/null &&
  "$linux_build/cli/hakobinger-cli" export "$target" --image-base "$uploaded" --images 画像 --base "http://$hostport" > /dev/null)
files() { (cd "$1/画像" && find . -type f ! -name hakobinger-images.tsv -print0 | sort -z | xargs -0 sha256sum); }
cmp <(files "$work/引越し") <(files "$work/cli")
taken=$(find "$work/cli/画像" -name '*.jpg' | wc -l)
[[ $taken -eq $articles ]] || { echo "hakobinger-cli took $taken of $articles images"; exit 1; }

cmp "$work/引越し/divorez_uvodez.txt" "$work/cli/divorez_uvodez.txt"
echo "Its image page took the same $articles images into 画像 and wrote the same divorez_uvodez.txt for $target as hakobinger-cli."
