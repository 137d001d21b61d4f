#!/usr/bin/env bash
# Installs what building and testing Launchor needs on a Debian machine, when it is missing:
# CMake and Ninja, GoogleTest, the MinGW-w64 posix-thread cross compilers for x64 and x86, Wine
# (64-bit only: 32-bit programs cannot run on these machines), Xvfb, xdotool to drive the real
# pointer, imagemagick for screenshots, clang's tools, and Python (with its YAML reader) for the release archives and
# their package manifests.
set -euo pipefail
packages=(
  cmake ninja-build g++ googletest libgtest-dev clang-format clang libclang-rt-dev
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  wine64 xvfb xdotool x11-utils imagemagick python3 python3-yaml
)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  for attempt in 1 2 3; do
    if apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
      break
    fi
    [ "$attempt" = 3 ] && { echo "apt-get could not install ${missing[*]}" >&2; exit 1; }
    sleep 5
  done
fi
