#!/usr/bin/env bash
# The whole move with both command-line tools on one generated blog: LINUX_BUILD WINDOWS_BUILD [PAGES].
# hakobinger-cli.exe runs under Wine from a folder with a Japanese name and must write the same bytes
# as the Linux hakobinger-cli: the merged file, every destination's export, the notes and the template.
source "$(dirname "${BASH_SOURCE[0]}")/windows-same-bytes.sh" "$@"
pages=${3:-300}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$linux_build/tests/support/hakobinger-generate-blog" "$work/ブログ" "$pages" >/dev/null
# The page list in list order is the tools' own business: both get the paths in the same order.
find "$work/ブログ/archive" -name 0 | sort > "$work/paths.txt"

run_both() {  # NAME WORDS...: each tool in its own folder, standard output kept as NAME
  local name=$1
  shift
  (cd "$work/linux" && "$linux_build/cli/hakobinger-cli" "$@" > "$name")
  (cd "$work/windows-引越し" && wine "$windows_build/cli/hakobinger-cli.exe" "$@" > "$name")
  # The file written is named in full: each system's own path to the tool's folder becomes FOLDER/.
  folder="$work/linux/" perl -pi -e 's/\Q$ENV{folder}\E/FOLDER\//g' "$work/linux/$name"
  folder="Z:${work//\//\\}\\windows-引越し\\" perl -pi -e 's/\Q$ENV{folder}\E/FOLDER\//g' "$work/windows-引越し/$name"
}

mkdir -p "$work/linux" "$work/windows-引越し"
run_both merge.out merge --paths-from "$work/paths.txt"
compare=("パイルダーオン.txt" merge.out)
# Every destination by its number, until the tool knows no more.
for ((target = 1; ; target++)); do
  "$linux_build/cli/hakobinger-cli" notes "$target" >/dev/null 2>&1 || break
  run_both "export-$target.out" export "$target"
  cp "$work/linux/divorez_uvodez.txt" "$work/linux/divorez_uvodez-$target.txt"
  cp "$work/windows-引越し/divorez_uvodez.txt" "$work/windows-引越し/divorez_uvodez-$target.txt"
  run_both "notes-$target.out" notes "$target"
  compare+=("divorez_uvodez-$target.txt" "export-$target.out" "notes-$target.out")
done
run_both template.txt template
run_both list.out list --paths-from "$work/paths.txt"
compare+=(template.txt list.out)

failed=0
for file in "${compare[@]}"; do
  if cmp -s "$work/linux/$file" "$work/windows-引越し/$file"; then
    printf '  same  %10d bytes  %s\n' "$(stat -c %s "$work/linux/$file")" "$file"
  else
    printf '  DIFFERENT           %s\n' "$file"
    failed=1
  fi
done
[[ $failed -eq 0 ]] && echo "hakobinger-cli.exe under Wine wrote the same bytes as hakobinger-cli on $pages pages."
exit $failed
