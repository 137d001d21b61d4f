#!/usr/bin/env bash
# Runs every fuzzer for as long as asked (seconds each), after building the linux-fuzz preset.
#   fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset linux-fuzz >/dev/null
cmake --build --preset linux-fuzz
for target in entry tree_file command_line format text_decoding shortcuts program; do
  echo "== fuzz_$target"
  fuzz/run-one.sh "build/linux-fuzz/fuzz/fuzz_$target" "fuzz/corpus/$target" "${1:-60}"
done
