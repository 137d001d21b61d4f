#!/usr/bin/env bash
# Runs the benchmarks under Wine: the processor time of a 3-second pause.
#   bench/run.sh [milliseconds]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset windows-x64 >/dev/null
cmake --build --preset windows-x64 --target pause_cpu >/dev/null
wine_dir=build/windows-x64/wine-bench
tests/wine/wine-env.sh start "$wine_dir" >/dev/null
trap 'tests/wine/wine-env.sh stop "$wine_dir"' EXIT
tests/wine/wine-run.sh "$wine_dir" build/windows-x64/bench/pause_cpu.exe "${1:-3000}"
