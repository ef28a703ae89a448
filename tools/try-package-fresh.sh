#!/usr/bin/env bash
# Installs the Debian package on a fresh minimal Debian 12 in a chroot, as a new user's apt-get would, and runs
# it there: hakobinger-cli --version, a merge and an export, and the wizard for a few seconds offscreen; then
# purges it again. Usage (as root): tools/try-package-fresh.sh [PACKAGE.deb]
# The chroot stays in build/fresh-debian for the next run. Needs debootstrap (tools/install-deps.sh --fresh-debian).
set -euo pipefail

deb=$(realpath "${1:-$(ls build/hakobinger_*.deb | head -1)}")
root=$(realpath -m "${FRESH_DEBIAN_ROOT:-build/fresh-debian}")
[[ $(id -u) -eq 0 ]] || { echo "run as root: the chroot needs it" >&2; exit 1; }

if [[ ! -x "$root/usr/bin/apt-get" ]]; then
  echo "Making a minimal Debian 12 in $root (a few minutes)"
  debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$root.log" 2>&1 ||
    { echo "debootstrap failed, see $root.log" >&2; exit 1; }
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
trap 'umount "$root/proc"' EXIT
cp "$deb" "$root/tmp/package.deb"

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 sh -ec "$1"; }
before=$(in_root 'dpkg-query -W | wc -l')
in_root 'apt-get update -qq'
in_root 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/package.deb >/tmp/apt.log 2>&1 || { cat /tmp/apt.log; exit 1; }'
after=$(in_root 'dpkg-query -W | wc -l')
echo "apt-get install added $((after - before)) packages to the $before of a minimal Debian 12"

in_root 'hakobinger-cli --version'
in_root 'rm -rf /tmp/blog && mkdir -p /tmp/blog/archive/1 && cd /tmp/blog &&
  printf "TITLE: one\r\n<img src=\"/a.jpg\">\r\n--------\r\n" > archive/1/0 &&
  find archive -name 0 | hakobinger-cli merge --paths-from - && hakobinger-cli export fc2 >/dev/null &&
  grep -q "src=\"https://" divorez_uvodez.txt && echo "merge and export: fine"'
# The wizard waits for its user: still running after three seconds means it started.
status=0
in_root 'QT_QPA_PLATFORM=offscreen timeout 3 hakobinger 2>/dev/null' || status=$?
if [[ $status -ne 124 ]]; then echo "the wizard ended with status $status" >&2; exit 1; fi
echo "wizard: started"
test -f "$root/usr/share/man/man1/hakobinger-cli.1.gz" && echo "manual page: installed"

in_root 'DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq --autoremove hakobinger >/dev/null 2>&1'
echo "purged again"
