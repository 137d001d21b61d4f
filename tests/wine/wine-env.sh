#!/usr/bin/env bash
# Starts and stops the environment of the Windows tests: a virtual X display and a Wine prefix of
# their own under the given folder. Robust against a display number in use and a slow first boot.
#   wine-env.sh start DIR | stop DIR
set -euo pipefail
# shellcheck source=SCRIPTDIR/wine-common.sh
. "$(dirname "${BASH_SOURCE[0]}")/wine-common.sh"
action=$1
dir=$(mkdir -p "$2" && cd "$2" && pwd)
wine_env "$dir"

stop() {
  if [ -f "$dir/xdo.pid" ]; then kill "$(cat "$dir/xdo.pid")" 2>/dev/null || true; fi
  if [ -f "$dir/display" ]; then DISPLAY=$(cat "$dir/display") "$wineserver" -k 2>/dev/null || true; fi
  if [ -f "$dir/xvfb.pid" ]; then kill "$(cat "$dir/xvfb.pid")" 2>/dev/null || true; fi
  rm -f "$dir/display" "$dir/xvfb.pid" "$dir/xdo.pid"
}

case $action in
start)
  stop
  # -displayfd picks a free display and writes its number once the server accepts clients.
  exec 3> "$dir/display.fd"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$dir/xvfb.log" 2>&1 &
  echo $! > "$dir/xvfb.pid"
  for _ in $(seq 1 300); do
    [ -s "$dir/display.fd" ] && break
    kill -0 "$(cat "$dir/xvfb.pid")" 2>/dev/null || { cat "$dir/xvfb.log" >&2; exit 1; }
    sleep 0.1
  done
  exec 3>&-
  [ -s "$dir/display.fd" ] || { echo "Xvfb did not start" >&2; exit 1; }
  echo ":$(tr -d '\n' < "$dir/display.fd")" > "$dir/display"
  wine_env "$dir"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    for attempt in 1 2 3; do
      if timeout 300 "$wine" wineboot -i >"$dir/wineboot.log" 2>&1 && timeout 300 "$wineserver" -w; then
        break
      fi
      echo "wineboot attempt $attempt failed" >&2
      "$wineserver" -k 2>/dev/null || true
      rm -rf "$WINEPREFIX"
    done
  fi
  [ -f "$WINEPREFIX/system.reg" ] || { cat "$dir/wineboot.log" >&2; exit 1; }
  # A persistent server with its output away from the caller's pipes: test runners wait for
  # every process that holds them.
  "$wineserver" -p </dev/null >"$dir/wineserver.log" 2>&1
  # No window manager runs on the display: Wine's windows are its own, not managed. A managed
  # window that closes makes Wine wait 2 s for a window manager that never answers.
  "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  # File types every Windows installation knows and Wine's prefix leaves out: a program shows
  # its own icon, a text file its type's.
  "$wine" reg add 'HKCR\.exe' /ve /d exefile /f >/dev/null 2>&1
  "$wine" reg add 'HKCR\.txt' /ve /d txtfile /f >/dev/null 2>&1
  "$wine" reg add 'HKCR\txtfile\DefaultIcon' /ve /d 'C:\windows\system32\shell32.dll,-151' /f \
    >/dev/null 2>&1
  # Real pointer and keys for the Windows tests, which ask for them through files.
  # The folder is there before the agent has started: a test's first request may come at once.
  rm -rf "$dir/xdo"
  mkdir -p "$dir/xdo"
  "$wine_scripts/xdo-agent.py" "$dir/xdo" "$DISPLAY" </dev/null >"$dir/xdo.log" 2>&1 &
  echo $! > "$dir/xdo.pid"
  echo "Wine prefix $WINEPREFIX on display $DISPLAY"
  ;;
stop) stop ;;
*) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
