#!/usr/bin/env bash
# Runs a Windows program under Wine in the tests' environment (see wine-env.sh) and ends when the
# program ends. Wine's helper processes (the desktop, services) outlive the program: they get
# a file, not the caller's pipes, so that a test runner waiting for its pipes is not held up.
#   wine-run.sh DIR PROGRAM [ARGS...]
set -uo pipefail
dir=$(cd "$1" && pwd)
shift
[ -f "$dir/display" ] || { echo "the Wine test environment is not started in $dir" >&2; exit 1; }
export WINEPREFIX="$dir/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY=$(cat "$dir/display")
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
output=$(mktemp)
trap 'rm -f "$output"' EXIT
"$wine" "$@" </dev/null >"$output" 2>&1
status=$?
cat "$output"
exit $status
