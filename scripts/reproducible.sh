#!/usr/bin/env bash
# Packages the current commit twice, from two clean checkouts in different folders, and fails
# unless the archives are byte for byte the same (no time stamps, no build paths in them).
#   scripts/reproducible.sh
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d /tmp/launchor-repro.XXXXXX)
trap 'rm -rf "$work"' EXIT
for copy in first second-copy; do
  git clone -q . "$work/$copy"
  LAUNCHOR_BUILD_ROOT="$work/$copy/build" bash "$work/$copy/scripts/package.sh" "$work/$copy/dist" >/dev/null
done
if cmp -s "$work/first/dist/SHA256SUMS" "$work/second-copy/dist/SHA256SUMS"; then
  echo "reproducible:"
  cat "$work/first/dist/SHA256SUMS"
else
  echo "the two packagings differ:" >&2
  diff "$work/first/dist/SHA256SUMS" "$work/second-copy/dist/SHA256SUMS" >&2 || true
  exit 1
fi
