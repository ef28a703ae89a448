#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the wizard need, only those that are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libicu-dev libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev fonts-ipafont-gothic
  clang libclang-rt-14-dev
  time  # /usr/bin/time -v in the memory measurements
  mingw-w64 wine64 wine googletest  # the Windows build and its tests under Wine (make windows, make test-windows)
  xvfb xdotool  # the Windows pages' tests and the package test on a virtual display
)
# Extra tools for looking at the wizard under a virtual display (tools/screenshots.sh).
if [[ "${1:-}" == "--screenshots" ]]; then
  packages+=(xvfb imagemagick xdotool x11-utils xfwm4 dbus-x11)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
