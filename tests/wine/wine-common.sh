# The Wine environment of the tests, sourced by every script that runs Windows programs under Wine
# (wine-env.sh starts and stops it, wine-run.sh runs a program in it):
#   wine, wineserver        the programs
#   wine_env DIR            exports WINEPREFIX (DIR/prefix), WINEDEBUG, WINEDLLOVERRIDES and, once
#                           the environment in DIR is started, its DISPLAY
#   wine_start DIR          starts the environment in DIR (a virtual display, a prefix)
#   wine_stop DIR           stops it, quietly; nothing when it does not run
#   wine_run DIR PROGRAM [ARGS...]   runs a Windows program in it (wine-run.sh)
#   to_windows_path PATH    the path as a Windows program sees it: Z:\...
# shellcheck shell=bash
wine_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck disable=SC2034  # for the scripts that source this one
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
# shellcheck disable=SC2034
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

wine_env() {
  local dir=$1
  [[ $dir = /* ]] || dir=$PWD/$dir
  # No Mono, no Gecko: a prefix without them boots in seconds, and no program here needs them. No
  # debugger either: a program that crashes ends at once, as a test can see, instead of waiting
  # in the debugger's dialog until the run's time is up.
  export WINEPREFIX="$dir/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
  if [ -f "$dir/display" ]; then
    DISPLAY=$(cat "$dir/display")
    export DISPLAY
  fi
}

wine_start() { "$wine_scripts/wine-env.sh" start "$1" >/dev/null; }
wine_stop() { "$wine_scripts/wine-env.sh" stop "$1" >/dev/null 2>&1 || true; }
wine_run() { "$wine_scripts/wine-run.sh" "$@"; }

to_windows_path() {
  local path=$1
  [[ $path = /* ]] || path=$PWD/$path
  echo "Z:${path//\//\\}"
}
