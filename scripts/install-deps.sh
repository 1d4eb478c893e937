#!/usr/bin/env bash
# Installs the Debian packages pixhound needs to build, run and test, when
# they are missing. Extra package names given as arguments are added;
# --windows adds what the Windows build needs: the mingw-w64 cross compiler
# and Wine to run its tests, zip to pack it.
set -euo pipefail

windows_packages=()
if [ "${1:-}" = --windows ]; then
    shift
    windows_packages=(g++-mingw-w64-x86-64-posix wine wine64 zip)
fi

packages=(
    cmake g++ ninja-build pkg-config clang-format
    qt6-base-dev libgl-dev
    libxcb1-dev libxcb-shm0-dev libxcb-xtest0-dev
    libstb-dev
    googletest libgtest-dev libbenchmark-dev
    xvfb xauth openbox x11-utils x11-apps
    # an X server with two monitors, for the tests on two: Xorg's dummy
    # driver, its outputs placed with xrandr
    xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
    fonts-wqy-microhei
    "${windows_packages[@]}"
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
