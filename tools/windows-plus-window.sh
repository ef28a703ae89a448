#!/usr/bin/env bash
# ハコビンガー＋ on the Windows shell against a generated blog served on 127.0.0.1 from the Linux side:
# LINUX_BUILD WINDOWS_BUILD [ARTICLES]. The Windows page test types the address, starts, stops, goes on and
# merges, in a folder with a Japanese name; its merged file must equal hakobinger-cli's merge of the same articles.
source "$(dirname "${BASH_SOURCE[0]}")/windows-same-bytes.sh" "$@"
articles=${3:-300}
here=$(dirname "$(realpath "$0")")

work=$(mktemp -d)
exec 3> >(exec "$linux_build/tests/support/serve_blog" "$articles" > "$work/url")
trap 'exec 3>&-; rm -rf "$work"' EXIT
for _ in $(seq 100); do [[ -s "$work/url" ]] && break; sleep 0.05; done
url=$(cat "$work/url")

mkdir -p "$work/引越し"
(cd "$work/引越し" && HAKOBINGER_PLUS_BLOG_URL=$url "$here/with-virtual-display.sh" wine \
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
