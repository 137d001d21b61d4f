#!/usr/bin/env bash
# Builds what a user downloads: dist/Launchor-VERSION-win-x64.zip and
# dist/Launchor-VERSION-win-x86.zip, each with the stripped Launchor.exe, Launchor.html and
# README.txt, dist/SHA256SUMS, and the package managers' manifests: dist/launchor.json for Scoop
# and dist/winget/ for WinGet, checked against their formats and the archives. VERSION is the project's (CMakeLists.txt), as the build wrote it.
#   scripts/package.sh [DIST_FOLDER]
# LAUNCHOR_BUILD_ROOT puts the build folders elsewhere (scripts/reproducible.sh uses it).
set -euo pipefail
cd "$(dirname "$0")/.."
dist=$(mkdir -p "${1:-dist}" && cd "${1:-dist}" && pwd)
root=${LAUNCHOR_BUILD_ROOT:-build}
source scripts/version.sh
bash scripts/setup.sh >/dev/null
for arch in x64 x86; do
  build=$root/package-$arch
  cmake --preset "windows-$arch" -B "$build" -DBUILD_TESTING=OFF --no-warn-unused-cli >/dev/null
  cmake --build "$build" --target Launchor >/dev/null
done
version=$(launchor_version "$root/package-x64")
rm -rf "$dist/Launchor-$version-win-"*.zip "$dist/SHA256SUMS" "$dist/launchor.json" "$dist/winget"
for arch in x64 x86; do
  # The help and README.txt carry the version: the build wrote them beside the program.
  build=$root/package-$arch
  python3 scripts/package.py "$dist/Launchor-$version-win-$arch.zip" \
    "$build/Launchor.exe" "$build/Launchor.html" "$build/README.txt"
done
(cd "$dist" && sha256sum "Launchor-$version-win-x64.zip" "Launchor-$version-win-x86.zip" > SHA256SUMS)
python3 scripts/manifests.py "$dist" "$version"
python3 scripts/check_manifests.py "$dist" "$version" >/dev/null
cat "$dist/SHA256SUMS"
