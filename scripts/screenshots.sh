#!/usr/bin/env bash
# Pictures of the real program under Wine and Xvfb for the README: the main window with a tree,
# the information panel, the open tray menu, and at 150% the window, its context menu and the
# input box.
#   scripts/screenshots.sh [OUTPUT_FOLDER]   (docs/screenshots when not given)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=SCRIPTDIR/../tests/wine/wine-common.sh
. tests/wine/wine-common.sh
out=$(mkdir -p "${1:-docs/screenshots}" && cd "${1:-docs/screenshots}" && pwd)
bash scripts/setup.sh >/dev/null
cmake --preset windows-x64 >/dev/null
cmake --build --preset windows-x64 --target Launchor >/dev/null
source scripts/version.sh
title="Launchor $(launchor_version build/windows-x64)"
wine_dir=$(pwd)/build/windows-x64/wine-screenshots
work=$(mktemp -d /tmp/launchor-shots.XXXXXX)
wine_start "$wine_dir"
trap 'wine_stop "$wine_dir"; rm -rf "$work"' EXIT
wine_env "$wine_dir"

# Polls a command until it succeeds, for at most 60 seconds.
until_true() {
  for _ in $(seq 1 600); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "gave up waiting for: $*" >&2
  return 1
}
form() { xdotool search --onlyvisible --name "^$title\$" | head -n 1; }
has_form() { [ -n "$(form)" ]; }
tray_shown() { xdotool search --onlyvisible --name 'Wine System Tray' | grep -q .; }
# Saves the screen area of a window with a margin around it.
shot() {
  local WINDOW X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  import -window root -crop "$((WIDTH + 16))x$((HEIGHT + 16))+$((X - 8))+$((Y - 8))" "$out/$2"
  echo "$out/$2"
}
start() {
  "$wine" "$work/Launchor.exe" "$@" </dev/null >/dev/null 2>&1 &
}
stop() {
  "$wineserver" -k 2>/dev/null || true
  # This run's program only: another Wine environment may run a Launchor.exe of its own. The
  # bracket keeps the pattern from matching the command line that holds it.
  local folder=${work##*/}
  until_true bash -c "! pgrep -f '${folder%%.*}[.]${folder#*.}' >/dev/null"
}
# The pictures show the windows without the frame Wine draws itself in the tests' environment
# (its caption buttons lack their font there): the frame is left to a window manager, of which
# the display has none.
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d Y /f >/dev/null 2>&1
dpi() { "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1; }

cp build/windows-x64/Launchor.exe "$work/"
# Programs and a document that are there, a web address, a drive substitution, and a program that
# is gone: each shows its icon, the last one the warning.
printf 'Work\r\n\tC:\\windows\\regedit.exe\r\n\tC:\\windows\\notepad.exe [P] C:\\notes.txt\r\n\tC:\\windows\\win.ini\r\n\thttps://intranet.example.org/\r\n\t[SUBST Q: C:\\Projects]\r\n\tC:\\Program Files\\Mail\\mail.exe\r\nMorning\r\n\tC:\\windows\\notepad.exe [DELAY 2]\r\nBackup\r\n\tC:\\Tools\\backup.exe [WAIT] +T\r\n' \
  > "$work/Launchor.LNR"

dpi 96
start -m
until_true tray_shown
# A double click on the icon shows the window; the first group is opened in the tree.
xdotool mousemove 13 32 click --repeat 2 --delay 120 1
until_true has_form
window=$(form)
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 30)) $((Y + 48)) click --repeat 2 --delay 120 1
# The pointer on the entry that is gone: the status line says so.
xdotool mousemove $((X + 120)) $((Y + 142))
sleep 1  # the picture needs the pointer's hint drawn; nothing is waited for
shot "$window" main-window.png
xdotool mousemove $((X + 170)) $((Y + 18)) click 1
sleep 1
shot "$window" information-panel.png
xdotool mousemove $((X + 170)) $((Y + 18)) click 1
# The tray menu as a right click opens it.
xdotool mousemove 13 32 click 3
until_true bash -c "xdotool search --onlyvisible --name '' | while read w; do xdotool getwindowgeometry \$w | grep -q 'Position: 0,3' && echo \$w; done | grep -q ."
sleep 0.5
import -window root -crop 240x160+0+10 "$out/tray-menu.png"
echo "$out/tray-menu.png"
xdotool key Escape
stop

dpi 144
start -m
until_true tray_shown
xdotool mousemove 13 32 click --repeat 2 --delay 120 1
until_true has_form
sleep 1
shot "$(form)" main-window-150.png
# The tree's context menu at the pointer, and the input box of its first item.
window=$(form)
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 200)) $((Y + HEIGHT - 120)) click 3
until_true bash -c "xdotool search --onlyvisible --name '' | while read w; do xdotool getwindowgeometry \$w | grep -q 'Position: $((X + 200)),$((Y + HEIGHT - 120))' && echo \$w; done | grep -q ."
sleep 0.5
import -window root -crop "$((WIDTH + 200))x$((HEIGHT + 120))+$((X - 8))+$((Y - 8))" "$out/context-menu-150.png"
echo "$out/context-menu-150.png"
xdotool mousemove $((X + 230)) $((Y + HEIGHT - 106)) click 1
has_box() { xdotool search --onlyvisible --name '^Create a new program group' | grep -q .; }
until_true has_box
sleep 0.5
shot "$(xdotool search --onlyvisible --name '^Create a new program group' | head -n 1)" input-box-150.png
stop
dpi 96
