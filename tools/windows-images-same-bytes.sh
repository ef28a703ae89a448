#!/usr/bin/env bash
# images --download with both command-line tools from the same local server: LINUX_BUILD WINDOWS_BUILD.
# The server (the tests' fault table, its hostile rows and 50 images) runs on the Linux side, a fresh one for each tool;
# hakobinger-cli.exe runs under Wine from a folder with a Japanese name. Both must end with the same exit
# status, the same files with the same bytes, and the same manifest (address, path, state, size, SHA-256).
source "$(dirname "${BASH_SOURCE[0]}")/windows-same-bytes.sh" "$@"
# Short retries and a short timeout, for a local server (the fault table's slow answer takes 2.6 s), and
# a deadline well short of a trickle's 30 s.
export HAKOBINGER_RETRY_BASE_MS=10 HAKOBINGER_HTTP_TIMEOUT_MS=1000 HAKOBINGER_HTTP_DEADLINE_MS=2000
server="$linux_build/tests/support/hakobinger_test_image_server"

work=$(mktemp -d)
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT

# Starts a server whose standard input stays open until the script ends; sets base.
start_server() {  # NAME
  mkfifo "$work/$1.in"
  "$server" --faults --hostile --images 50 3000 --page "$work/page.txt" < "$work/$1.in" > "$work/$1.base" &
  pids+=($!)
  exec {holder}>"$work/$1.in"
  for _ in $(seq 400); do [[ -s "$work/$1.base" ]] && break; sleep 0.05; done  # the gzip bombs take a second
  base=$(head -n1 "$work/$1.base")
}

run() {  # NAME FOLDER COMMAND...
  local name=$1 folder=$2
  shift 2
  start_server "$name"
  mkdir -p "$folder"
  local status=0
  (cd "$folder" && "$@" images --download 画像 --base "$base" --wait 0 "$work/page.txt" > "$work/$name.out") || status=$?
  echo "$status" > "$work/$name.status"
  # The manifest without the server's port and without the libraries' own words for failures.
  sed "s|$base|BASE|" "$folder/画像/hakobinger-images.tsv" | grep -v '^#' | cut -f1-3,5,6 | sort > "$work/$name.manifest"
  # The reasons are each library's own words, but neither may record a control character a server sent.
  if LC_ALL=C grep -naP '[\x00-\x08\x0b-\x1f\x7f]' "$folder/画像/hakobinger-images.tsv"; then
    echo "  $name: a control character from the server in the manifest"
    unsafe=1
  fi
  (cd "$folder/画像" && find . -type f ! -name hakobinger-images.tsv -print0 | sort -z | xargs -0 sha256sum) > "$work/$name.files"
}

run linux "$work/linux" "$linux_build/cli/hakobinger-cli"
run windows "$work/windows-引越し" wine "$windows_build/cli/hakobinger-cli.exe"

failed=${unsafe:-0}
for what in status manifest files; do
  if cmp -s "$work/linux.$what" "$work/windows.$what"; then
    printf '  same  %-8s %s\n' "$what" "$(wc -l < "$work/linux.$what") lines"
  else
    printf '  DIFFERENT %s\n' "$what"
    diff "$work/linux.$what" "$work/windows.$what" | head -20 || true
    failed=1
  fi
done
[[ $failed -eq 0 ]] && echo "hakobinger-cli.exe under Wine downloaded the same $(wc -l < "$work/linux.files") files with the same bytes as hakobinger-cli (exit status $(cat "$work/linux.status"))."
exit $failed
