#!/usr/bin/env bash
# Packages the current commit twice, from two clean checkouts in different folders, and fails
# unless the archives and the package manifests are byte for byte the same (no time stamps, no
# build paths in them).
#   scripts/reproducible.sh
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d /tmp/launchor-repro.XXXXXX)
trap 'rm -rf "$work"' EXIT
for copy in first second-copy; do
  git clone -q . "$work/$copy"
  LAUNCHOR_BUILD_ROOT="$work/$copy/build" bash "$work/$copy/scripts/package.sh" "$work/$copy/dist" >/dev/null
done
if diff -r "$work/first/dist" "$work/second-copy/dist" >/dev/null; then
  echo "reproducible:"
  cat "$work/first/dist/SHA256SUMS"
else
  echo "the two packagings differ:" >&2
  diff -r "$work/first/dist" "$work/second-copy/dist" >&2 || true
  exit 1
fi
