#!/usr/bin/env bash
# Installs the Debian packages that are missing: tools/install-deps.sh [--run | --screenshots | --fresh-debian].
# With --run (make run), only what configuring and building the tree and starting the wizard need; without
# (make test and the other targets), also every test's: clang, the Debian package's checkers, mingw-w64 and Wine.
set -euo pipefail

# Configuring and building the tree (its tests and benchmarks are part of the build) and starting the wizard.
packages=(
  build-essential cmake ninja-build pkg-config lld  # lld: the faster linker, used where present
  libicu-dev libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev fonts-ipafont-gothic qt6-translations-l10n
  libcurl4-openssl-dev libssl-dev libcpp-httplib-dev  # the HTTP layer, its SHA-256 (images --download), the local test server
)
run_only=0
[[ "${1:-}" == "--run" ]] && run_only=1
if [[ $run_only -eq 0 ]]; then
  packages+=(
    clang libclang-rt-14-dev  # the fuzz targets (make test-fuzz, make fuzz)
    time  # /usr/bin/time -v in the memory measurements
    # The Debian package and its checks: dpkg-shlibdeps, lintian, the desktop entry, AppStream and man page checkers.
    dpkg-dev lintian desktop-file-utils appstream groff man-db
    mingw-w64 wine64 wine googletest  # the Windows build and its tests under Wine (make windows, make test-windows)
    nsis  # the Windows installer (makensis), built beside the zip
    xvfb xdotool x11-utils  # the Windows pages' tests, the package and drag tests on a virtual display
    libgumbo-dev wget  # the link tokenizer's fuzz reference; the download benchmarks' peer
    openssl  # the TLS test's self-signed certificate
  )
fi
# Extra tools for looking at the wizard under a virtual display (tools/screenshots.sh).
if [[ "${1:-}" == "--screenshots" ]]; then
  packages+=(xvfb imagemagick xdotool x11-utils xfwm4 dbus-x11)
fi
# A fresh Debian in a chroot, to install the package on (tools/try-package-fresh.sh).
if [[ "${1:-}" == "--fresh-debian" ]]; then
  packages+=(debootstrap)
fi

# The Windows tests run under Wine as a Japanese user (LC_ALL=ja_JP.UTF-8); Wine needs that locale on
# Linux to turn Japanese file names into UTF-8 ones.
need_locale=0
if [[ $run_only -eq 0 ]] && ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
  need_locale=1
  packages+=(locales)
fi

make_japanese_locale() {
  if [[ $need_locale -eq 1 ]]; then
    echo "Making the locale ja_JP.UTF-8"
    "${sudo[@]}" localedef -i ja_JP -c -f UTF-8 ja_JP.UTF-8
  fi
}

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [[ ${#missing[@]} -eq 0 ]]; then
  make_japanese_locale
  exit 0
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
make_japanese_locale
