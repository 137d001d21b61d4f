#!/usr/bin/env bash
# Runs a Windows program under Wine in the tests' environment (see wine-env.sh) and ends when the
# program ends. Wine's helper processes (the desktop, services) outlive the program: they get
# a file, not the caller's pipes, so that a test runner waiting for its pipes is not held up.
# The file is printed when the program ends; WINE_RUN_OUTPUT names it, to follow a long run
# meanwhile (tail -f).
#   wine-run.sh DIR PROGRAM [ARGS...]
set -uo pipefail
# shellcheck source=SCRIPTDIR/wine-common.sh
. "$(dirname "${BASH_SOURCE[0]}")/wine-common.sh"
dir=$(cd "$1" && pwd)
shift
[ -f "$dir/display" ] || { echo "the Wine test environment is not started in $dir" >&2; exit 1; }
wine_env "$dir"
if [ -n "${WINE_RUN_OUTPUT:-}" ]; then
  output=$WINE_RUN_OUTPUT
  : >"$output"
else
  output=$(mktemp)
  trap 'rm -f "$output"' EXIT
fi
"$wine" "$@" </dev/null >"$output" 2>&1
status=$?
cat "$output"
exit $status
