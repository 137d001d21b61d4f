#!/usr/bin/env bash
# Runs one fuzzer for a bounded time over its committed corpus, which it only reads: new inputs
# go to a scratch folder. A finding fails the run and leaves the input in fuzz/findings/.
#   run-one.sh FUZZER CORPUS SECONDS
set -euo pipefail
fuzzer=$1 corpus=$2 seconds=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
findings="$(dirname "$0")/findings"
mkdir -p "$findings"
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$findings/$(basename "$fuzzer")-" "$scratch" "$corpus" 2>&1 | tail -n 25
