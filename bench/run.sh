#!/usr/bin/env bash
# Every performance figure of Launchor, measured side by side in one run under Wine through the
# real program, printed as one table with each figure's goal and whether it holds:
#   - the processor time of a 3-second pause, in Launchor.exe against the same run without it
#     (and the queue wait itself against the spin it replaced);
#   - a command-line run of a group of one entry against a bare program that only hands the same
#     entry to ShellExecute: wall time, and peak working set;
#   - a command-line run of a group of one placed entry ([AT ...]) against the same entry
#     without it: wall time until the window stands at its place, or shows at all;
#   - a group run from a 100,000-line tree file (ASCII, and Cyrillic) against a 10-line one;
#   - the interactive start to the tray menu with 10,000 entries against 10;
#   - the main window's answer time during a waited launch, a pause, a whole tray-menu run,
#     while started programs' windows are placed, and while the shown tree opens a group of
#     1,000 entries and draws every row of it, the last against a bare window whose tree view
#     shows the same entries with the system's pictures, opened and paged the same way;
#   - a -e run of a group of five [REUSE] entries whose windows all run, moved away first, until
#     all five stand at their places, against a bare program that finds and places them itself;
#   - a -c run of a group of five windows until their processes have ended, against taskkill /im
#     without /f on the same program;
#   - processor time idle in the tray with 10,000 entries, and the working set then against a
#     bare program that only keeps an icon in the tray, idle as long beside it;
#   - the size of both shipped executables.
#   bench/run.sh [IDLE_SECONDS]   (60 when not given)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=SCRIPTDIR/../tests/wine/wine-common.sh
. tests/wine/wine-common.sh
cmake --preset windows-x64 >/dev/null
cmake --build --preset windows-x64 \
  --target pause_cpu interactive_bench command_line_bench placement_bench workspace_bench \
  bare_start bare_tray bare_tree bare_arrange \
  Launchor probe window_probe >/dev/null
cmake --preset windows-x86 >/dev/null
cmake --build --preset windows-x86 --target Launchor >/dev/null
wine_dir=build/windows-x64/wine-bench
work=$(mktemp -d /tmp/launchor-bench.XXXXXX)
wine_start "$wine_dir"
trap 'wine_stop "$wine_dir"; rm -rf "$work"' EXIT
run() { wine_run "$wine_dir" "$@"; }
declare -A figure
# Takes the FIGURE lines of a benchmark's output; a measurement that failed says why.
collect() {
  while read -r tag key value; do
    [ "$tag" = FIGURE ] && figure[$key]=${value%$'\r'}  # a Windows program's line end
    [ "$tag" = FAILED ] && echo "$tag $key ${value%$'\r'}" >&2
  done
  return 0
}
echo "measuring (about $(( ${1:-60} + 290 )) seconds) ..." >&2

collect < <(run build/windows-x64/bench/pause_cpu.exe 3000)

cp build/windows-x64/Launchor.exe build/windows-x64/tests/win32/probe.exe \
  build/windows-x64/tests/win32/window_probe.exe build/windows-x64/bench/bare_start.exe \
  build/windows-x64/bench/bare_tray.exe build/windows-x64/bench/bare_tree.exe \
  build/windows-x64/bench/bare_arrange.exe "$work/"
# Processor time (user + system, milliseconds) of Launchor.exe running a list file: the best of 3.
# Wine runs the program in the process it was started as, so `time` counts the program's own
# time with Wine's start of it (and the few milliseconds of wine-run.sh), and not the probe's:
# a process it starts is not its child. GetProcessTimes cannot take its place: for another
# process, Wine answers with the caller's own times.
list_cpu() {
  local best= cpu
  for _ in 1 2 3; do
    TIMEFORMAT='%U %S'
    cpu=$( { time run "$work/Launchor.exe" "$(to_windows_path "$work/$1")" >/dev/null; } 2>&1 |
      awk '{ printf "%d", ($1 + $2) * 1000 }')
    if [ -z "$best" ] || [ "$cpu" -lt "$best" ]; then best=$cpu; fi
  done
  echo "$best"
}
printf '%s [DELAY -3]\r\n' "$(to_windows_path "$work/probe.exe")" > "$work/delay.txt"
printf '%s\r\n' "$(to_windows_path "$work/probe.exe")" > "$work/plain.txt"
figure[pause.launchor]=$(list_cpu delay.txt)
figure[pause.plain]=$(list_cpu plain.txt)

# A group run from tree files of 10 and 100,000 lines, ASCII and Cyrillic (UTF-8): the file is
# read, decoded and loaded whole before the last group runs.
for tree in 10:ascii 100000:ascii 100000:cyrillic; do
  lines=${tree%%:*}
  awk -v lines="$lines" -v script="${tree#*:}" 'BEGIN {
    group = "Group"; folder = "Tools"; program = "program"; option = "--option"
    if (script == "cyrillic") {
      group = "Группа"; folder = "Инструменты"; program = "программа"; option = "--параметр"
    }
    for (i = 0; i < (lines - 2) / 10; i++) {
      printf "%s %d\r\n", group, i
      for (j = 0; j < 9; j++) printf "\tC:\\%s\\%s%d.exe [P] %s %d\r\n", folder, program, j, option, i
    }
    printf "Last\r\n\t[SUBST]\r\n"
  }' > "$work/Launchor.LNR"
  best=
  for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    run "$work/Launchor.exe" -e Last
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  figure[tree.${tree/:/.}]=$best
done
rm -f "$work/Launchor.LNR"

collect < <(run build/windows-x64/bench/command_line_bench.exe "$(to_windows_path "$work")" 15)
collect < <(run build/windows-x64/bench/placement_bench.exe "$(to_windows_path "$work")" 9)
collect < <(run build/windows-x64/bench/workspace_bench.exe "$(to_windows_path "$work")" 9)
collect < <(run build/windows-x64/bench/interactive_bench.exe "$(to_windows_path "$work")" "${1:-60}")
for arch in x64 x86; do
  figure[size.$arch]=$(( ($(stat -c %s "build/windows-$arch/Launchor.exe") + 1023) / 1024 ))
done

# One row: what, the figure, the goal, whether it holds (an awk condition over the figures).
row() {
  local what=$1 shown=$2 goal=$3 holds=$4
  local verdict="yes"
  if [ "$holds" = "-" ]; then
    verdict="(no goal)"
  elif ! awk "BEGIN { exit !($holds) }"; then
    verdict="NO"
  fi
  printf '| %-62s | %-26s | %-25s | %-9s |\n' "$what" "$shown" "$goal" "$verdict"
}
f() { echo "${figure[$1]:--1}"; }
ratio() { awk -v a="$(f "$1")" -v b="$(f "$2")" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
pause_cost=$(( $(f pause.launchor) - $(f pause.plain) ))
pause_ratio=$(ratio pause.launchor pause.plain)
above() { awk -v a="$(f "$1")" -v b="$(f "$2")" 'BEGIN { printf "%+.1f", a - b }'; }
memory_above=$(above memory.launchor memory.bare)
tray_above=$(above memory.tray.launchor memory.tray.bare)
echo
printf '| %-62s | %-26s | %-25s | %-9s |\n' "Figure" "Measured" "Goal" "Holds"
printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..64})" "$(printf -- '-%.0s' {1..28})" \
  "$(printf -- '-%.0s' {1..27})" "$(printf -- '-%.0s' {1..11})"
row "3 s pause in Launchor.exe: CPU above the same run without it" "$pause_cost ms" \
  "under 4% of 3 s (120 ms)" "$pause_cost < 120"
row "3 s pause in Launchor.exe: CPU against the same run without it" \
  "$(f pause.launchor) / $(f pause.plain) ms (${pause_ratio}x)" "at most 1.25x" \
  "$pause_ratio > 0 && $pause_ratio <= 1.25"
row "3 s queue wait: CPU (the spin it replaced: $(f pause.spin) ms)" "$(f pause.wait) ms" \
  "under 4% of 3 s (120 ms)" "$(f pause.wait) < 120"
row "-e group of one entry against a bare ShellExecute: wall time" \
  "$(f cmdline.launchor) / $(f cmdline.bare) ms ($(f cmdline.ratio)x)" "at most 1.10x (median)" \
  "$(f cmdline.ratio) > 0 && $(f cmdline.ratio) <= 1.10"
row "-e group of one entry against a bare ShellExecute: peak memory" \
  "$(f memory.launchor) / $(f memory.bare) MiB ($memory_above)" "within 6 MiB" \
  "$(f memory.launchor) > 0 && $(f memory.bare) > 0 && $memory_above <= 6"
row "-l of a 100,000-line tree file against -e of a one-entry group" \
  "$(f list.launchor) / $(f list.group) ms ($(f list.ratio)x)" "at most 1.2x (median)" \
  "$(f list.ratio) > 0 && $(f list.ratio) <= 1.2"
row "-e group of one placed window against it unplaced: wall time" \
  "$(f placement.placed) / $(f placement.plain) ms ($(f placement.ratio)x)" \
  "at most 1.10x (median)" "$(f placement.ratio) > 0 && $(f placement.ratio) <= 1.10"
row "-e of five running [REUSE] windows against a bare arranger" \
  "$(f reuse.launchor) / $(f reuse.bare) ms ($(f reuse.ratio)x)" "at most 1.2x (median)" \
  "$(f reuse.ratio) > 0 && $(f reuse.ratio) <= 1.2"
row "-c of five windows against taskkill /im without /f" \
  "$(f close.launchor) / $(f close.taskkill) ms ($(f close.ratio)x)" "at most 1.2x (median)" \
  "$(f close.ratio) > 0 && $(f close.ratio) <= 1.2"
row "group run, 100,000-line (ASCII) against 10-line tree file" \
  "$(f tree.100000.ascii) / $(f tree.10.ascii) ms ($(ratio tree.100000.ascii tree.10.ascii)x)" \
  "at most 1.2x" "$(ratio tree.100000.ascii tree.10.ascii) > 0 && \
  $(ratio tree.100000.ascii tree.10.ascii) <= 1.2"
row "group run, 100,000-line (Cyrillic) against 10-line tree file" \
  "$(f tree.100000.cyrillic) / $(f tree.10.ascii) ms ($(ratio tree.100000.cyrillic tree.10.ascii)x)" \
  "at most 1.2x" "$(ratio tree.100000.cyrillic tree.10.ascii) > 0 && \
  $(ratio tree.100000.cyrillic tree.10.ascii) <= 1.2"
row "start to tray menu, 10,000 entries against 10" \
  "$(f start.10000) / $(f start.10) ms ($(ratio start.10000 start.10)x)" "at most 1.5x" \
  "$(ratio start.10000 start.10) <= 1.5"
row "window's answer, worst, during a waited launch" "$(f answer.wait) ms" "within 20 ms" \
  "$(f answer.wait) >= 0 && $(f answer.wait) <= 20"
row "window's answer, worst, during a pause" "$(f answer.pause) ms" "within 20 ms" \
  "$(f answer.pause) >= 0 && $(f answer.pause) <= 20"
row "window's answer, worst, during a whole tray-menu run" "$(f answer.run) ms" "within 20 ms" \
  "$(f answer.run) >= 0 && $(f answer.run) <= 20"
row "window's answer, worst, while three windows are placed" "$(f answer.place) ms" \
  "within 20 ms" "$(f answer.place) >= 0 && $(f answer.place) <= 20"
# The tree view's own time under Wine, which a shared machine moves from day to day: held against
# the bare tree's in the same run, the absolute figure beside it for information.
row "window's answer, worst, opening and drawing 1,000 entries" \
  "$(f answer.expand) / $(f answer.expand.bare) ms ($(f answer.expand.ratio)x)" \
  "at most 1.2x (median)" "$(f answer.expand.ratio) > 0 && $(f answer.expand.ratio) <= 1.2"
row "CPU idle in the tray for ${1:-60} s" "$(f idle.cpu) ms" "none measurable (< 16 ms)" \
  "$(f idle.cpu) >= 0 && $(f idle.cpu) < 16"
row "working set idle in tray, 10,000 entries, against a bare tray" \
  "$(f memory.tray.launchor) / $(f memory.tray.bare) MiB ($tray_above)" "at most 4 MiB above it" \
  "$(f memory.tray.launchor) > 0 && $(f memory.tray.bare) > 0 && $tray_above <= 4"
row "Launchor.exe x64, stripped" "$(f size.x64) KB" "at most 400 KB" "$(f size.x64) <= 400"
row "Launchor.exe x86, stripped" "$(f size.x86) KB" "none set" "-"
