#!/usr/bin/env bash
# Installs what building and testing the tool needs on a Debian or Ubuntu
# x86-64 machine: the i386 architecture, the 32-bit compiler, Qt 6 for i386,
# fonts, and the helpers the tests use.  Safe to run again: when everything
# is present it changes nothing.
set -euo pipefail

packages=(
    cmake make g++ g++-multilib binutils file pkg-config
    qt6-base-dev:i386 libqt6printsupport6:i386 libqt6opengl6-dev:i386
    libgl-dev:i386 libxkbcommon-dev:i386
    qt6-qpa-plugins:i386
    fonts-dejavu-core fonts-liberation
    qt6-charts-dev:i386 qt6-svg-dev:i386
    xvfb xauth x11-utils xdotool imagemagick poppler-utils
    libxcb1-dev:i386 libxcb-xinput-dev:i386
    libbenchmark-tools python3-scipy python3 python3-jsonschema libbenchmark-dev:i386
    libqt6sql6-sqlite:i386 libqt6sql6-psql:i386 postgresql chromium
    sqlite3 libsqlite3-dev:i386
    libzydis-dev:i386
    ansible-core
)

if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi

missing=()
have_i386=0
dpkg --print-foreign-architectures | grep -qx i386 && have_i386=1
if [ "$have_i386" -eq 1 ]; then
    for p in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
fi

if [ "$have_i386" -eq 1 ] && [ "${#missing[@]}" -eq 0 ]; then
    exit 0
fi

echo "setup: installing ${missing[*]:-everything}" >&2
if [ "$have_i386" -eq 0 ]; then
    "${SUDO[@]}" dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
"${SUDO[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
