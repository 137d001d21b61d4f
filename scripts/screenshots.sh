#!/usr/bin/env bash
# Pictures of the real program under Wine and Xvfb for the README: the main window with a tree,
# the information panel, the open tray menu with its Close submenu, the Capture windows dialog
# over two programs' windows, and at 150% the window, its context menu and the input box.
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
# The tray menu as a right click opens it, its Close submenu open under the pointer.
xdotool mousemove 13 32 click 3
until_true bash -c "xdotool search --onlyvisible --name '' | while read w; do xdotool getwindowgeometry \$w | grep -q 'Position: 0,3' && echo \$w; done | grep -q ."
xdotool mousemove 40 105
sleep 1  # the submenu opens after the menu's hover delay
import -window root -crop 260x160+0+10 "$out/tray-menu.png"
echo "$out/tray-menu.png"
xdotool key Escape Escape
# Capture windows... over two programs' windows, from the tree's context menu: its item stands
# 193, 232 pixels from the click that opens the menu at 96 DPI.
"$wine" notepad >/dev/null 2>&1 &
"$wine" regedit >/dev/null 2>&1 &
shown() { xdotool search --onlyvisible --name "$1" | grep -q .; }
until_true shown 'Notepad'
until_true shown 'Registry Editor'
for w in $(xdotool search --onlyvisible --name 'Notepad'); do
  xdotool windowsize "$w" 520 300 windowmove "$w" 640 60
done
for w in $(xdotool search --onlyvisible --name 'Registry Editor'); do
  xdotool windowsize "$w" 560 340 windowmove "$w" 620 420
done
window=$(form)
# The window keeps its place for the next start: it goes back there once the picture is taken.
eval "$(xdotool getwindowgeometry --shell "$window")"
home_x=$X home_y=$Y
xdotool windowmove "$window" 40 300
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 30)) $((Y + 48)) click 1
xdotool mousemove $((X + 60)) $((Y + 100)) click 3
sleep 0.5
xdotool mousemove $((X + 253)) $((Y + 332)) click 1
until_true shown '^Capture windows$'
sleep 0.5
shot "$(xdotool search --onlyvisible --name '^Capture windows$' | head -n 1)" capture-dialog.png
xdotool key Escape
xdotool windowmove "$window" "$home_x" "$home_y"
sleep 0.5
stop

dpi 144
start -m
until_true tray_shown
xdotool mousemove 13 32 click --repeat 2 --delay 120 1
until_true has_form
sleep 1
shot "$(form)" main-window-150.png
# The tree's context menu at the pointer, and the input box of its first item. The menu opens
# high enough in the window to show whole, and the picture holds the window and the menu.
window=$(form)
eval "$(xdotool getwindowgeometry --shell "$window")"
click_x=$((X + 200)) click_y=$((Y + 100))
menu_at() {
  xdotool search --onlyvisible --name '' | while read -r w; do
    xdotool getwindowgeometry "$w" | grep -q "Position: $click_x,$click_y" && echo "$w"
  done | head -n 1
}
has_menu() { [ -n "$(menu_at)" ]; }
xdotool mousemove "$click_x" "$click_y" click 3
until_true has_menu
sleep 0.5
menu=$(menu_at)
menu_width=$(xdotool getwindowgeometry --shell "$menu" | sed -n 's/^WIDTH=//p')
menu_height=$(xdotool getwindowgeometry --shell "$menu" | sed -n 's/^HEIGHT=//p')
right=$(( click_x + menu_width > X + WIDTH ? click_x + menu_width : X + WIDTH ))
bottom=$(( click_y + menu_height > Y + HEIGHT ? click_y + menu_height : Y + HEIGHT ))
import -window root -crop "$((right - X + 16))x$((bottom - Y + 16))+$((X - 8))+$((Y - 8))" "$out/context-menu-150.png"
echo "$out/context-menu-150.png"
xdotool mousemove $((click_x + 30)) $((click_y + 14)) click 1
has_box() { xdotool search --onlyvisible --name '^Create a new program group' | grep -q .; }
until_true has_box
sleep 0.5
shot "$(xdotool search --onlyvisible --name '^Create a new program group' | head -n 1)" input-box-150.png
stop
dpi 96
