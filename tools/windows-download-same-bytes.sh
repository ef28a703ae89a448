#!/usr/bin/env bash
# hakobinger-cli download with both command-line tools from one generated blog served on 127.0.0.1:
# LINUX_BUILD WINDOWS_BUILD [ARTICLES]. hakobinger-cli.exe runs under Wine into a folder with a Japanese
# name; both must save the same files with the same bytes, and exit 0.
source "$(dirname "${BASH_SOURCE[0]}")/windows-same-bytes.sh" "$@"
articles=${3:-200}

work=$(mktemp -d)
exec 3> >(exec "$linux_build/tests/support/serve_blog" "$articles" > "$work/url")
trap 'exec 3>&-; rm -rf "$work"' EXIT
for _ in $(seq 100); do [[ -s "$work/url" ]] && break; sleep 0.05; done
url=$(cat "$work/url")

"$linux_build/cli/hakobinger-cli" download --wait 0 "$url" "$work/linux" > "$work/linux.out"
mkdir -p "$work/windows-引越し"
(cd "$work/windows-引越し" && wine "$windows_build/cli/hakobinger-cli.exe" download --wait 0 "$url" dl > "$work/windows.out")

(cd "$work/linux" && find . -name 0 | sort) > "$work/linux.list"
(cd "$work/windows-引越し/dl" && find . -name 0 | sort) > "$work/windows.list"
if [[ $(wc -l < "$work/linux.list") -ne $articles ]] || ! cmp -s "$work/linux.list" "$work/windows.list"; then
  echo "the two tools saved different files:"
  diff "$work/linux.list" "$work/windows.list" | head -20
  exit 1
fi
while read -r file; do
  cmp -s "$work/linux/$file" "$work/windows-引越し/dl/$file" || { echo "  DIFFERENT  $file"; exit 1; }
done < "$work/linux.list"
echo "hakobinger-cli.exe under Wine saved the same $articles article pages, byte for byte, as hakobinger-cli."
