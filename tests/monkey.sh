#!/usr/bin/env bash
# Seeded random real actions on Launchor.exe under Wine (tests/win32/monkey.cpp). Each run prints
# its seed; a finding replays with the same two numbers.
#   tests/monkey.sh [ACTIONS [SEED]]   (300 actions and a new seed when not given)
# LAUNCHOR_WINE_DIR names a Wine test environment already started (wine-env.sh); without it the
# script starts one of its own and stops it afterwards. The run's steps go to monkey.log in the
# Wine environment's folder as they happen (tail -f it during a long run).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=SCRIPTDIR/wine/wine-common.sh
. tests/wine/wine-common.sh
actions=${1:-300}
seed=${2:-$(( $(date +%s) % 1000000007 ))}
build=${LAUNCHOR_BUILD:-build/windows-x64}
monkey=$build/tests/win32/launchor_monkey.exe
if [ -z "${LAUNCHOR_BUILD:-}" ]; then
  cmake --preset windows-x64 >/dev/null
  cmake --build --preset windows-x64 --target launchor_monkey >/dev/null
fi
wine_dir=${LAUNCHOR_WINE_DIR:-}
if [ -z "$wine_dir" ]; then
  wine_dir=$build/wine-monkey
  wine_start "$wine_dir"
  trap 'wine_stop "$wine_dir"' EXIT
fi
wine_dir=$(cd "$wine_dir" && pwd)
LAUNCHOR_XDO=$(to_windows_path "$wine_dir/xdo")
export LAUNCHOR_XDO
WINE_RUN_OUTPUT=$wine_dir/monkey.log wine_run "$wine_dir" "$monkey" "$actions" "$seed"
