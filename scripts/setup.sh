#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian 12 packages the build and the tests need, if missing.
# With --cross, instead those of the arm64 and armhf cross builds (Debian's
# cross compilers, the :arm64 and :armhf libraries, qemu-user). With --web,
# those of the web edition and its browser tests (emscripten, Chromium and
# its driver, Selenium, TypeScript and esbuild for the npm package; npm
# where node came without it).
# Runs apt-get as root, or through sudo for an ordinary user.
set -euo pipefail
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev clang-format
  qt6-base-dev libgl-dev fonts-wine qt6-translations-l10n
  libgtest-dev libbenchmark-dev libmpfr-dev
  pkg-config libxcb1-dev python3 python3-dev pybind11-dev python3-pytest python3-venv python3-pip python3-setuptools python3-wheel
  dpkg-dev file desktop-file-utils appstream librsvg2-bin groff-base lintian bash-completion
  devscripts diffoscope-minimal abigail-tools
  xvfb xauth x11-xserver-utils x11-utils xdotool
  dbus at-spi2-core orca
  weston mutter kwin-wayland qt6-wayland
  stress-ng
)

foreign=()
if [[ ${1:-} == --cross ]]; then
  packages=(
    crossbuild-essential-arm64 crossbuild-essential-armhf qemu-user
    libgtest-dev:arm64 qt6-base-dev:arm64 libgtest-dev:armhf
  )
  foreign=(arm64 armhf)
elif [[ ${1:-} == --web ]]; then
  packages=(emscripten node-acorn node-terser node-typescript esbuild chromium chromium-driver python3-selenium python3-pil)
  command -v npm >/dev/null || packages+=(npm)
fi
for architecture in "${foreign[@]}"; do
  dpkg --print-foreign-architectures | grep -qx "$architecture" ||
    "${sudo[@]}" dpkg --add-architecture "$architecture"
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
