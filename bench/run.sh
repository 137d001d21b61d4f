#!/usr/bin/env bash
# Benchmarks under Wine, through the real program:
#   - what a pause costs the processor: WaitMilliseconds against the spin it replaced, and a
#     3-second [DELAY -3] entry run by Launchor.exe;
#   - the time of a group run from a 100,000-line tree file against a 10-line one;
#   - the interactive program: its start to the tray menu with 10 and 10,000 entries, the main
#     window's answer time while a group waits or pauses, its processor time idle in the tray;
#   - the size of the shipped executables.
#   bench/run.sh [IDLE_SECONDS]   (60 when not given)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset windows-x64 >/dev/null
cmake --build --preset windows-x64 --target pause_cpu interactive_bench Launchor probe >/dev/null
cmake --preset windows-x86 >/dev/null
cmake --build --preset windows-x86 --target Launchor >/dev/null
wine_dir=build/windows-x64/wine-bench
work=$(mktemp -d /tmp/launchor-bench.XXXXXX)
tests/wine/wine-env.sh start "$wine_dir" >/dev/null
trap 'tests/wine/wine-env.sh stop "$wine_dir" >/dev/null; rm -rf "$work"' EXIT
run() { tests/wine/wine-run.sh "$wine_dir" "$@"; }
win() { echo "Z:${1//\//\\}"; }

echo "== processor time of a pause"
run build/windows-x64/bench/pause_cpu.exe 3000

cp build/windows-x64/Launchor.exe build/windows-x64/tests/win32/probe.exe "$work/"
printf '%s [DELAY -3]\r\n' "$(win "$work/probe.exe")" > "$work/delay.txt"
TIMEFORMAT='Launchor.exe delay.txt ([DELAY -3]): %R s wall, %U s user + %S s system CPU'
time run "$work/Launchor.exe" "$(win "$work/delay.txt")"

echo "== group run by tree file size (the group is the last one; its entry starts nothing)"
for lines in 10 100000; do
  awk -v lines="$lines" 'BEGIN {
    for (i = 0; i < (lines - 2) / 10; i++) {
      printf "Group %d\r\n", i
      for (j = 0; j < 9; j++) printf "\tC:\\Tools\\program%d.exe [P] --option %d\r\n", j, i
    }
    printf "Last\r\n\t[SUBST]\r\n"
  }' > "$work/Launchor.LNR"
  best=
  for _ in 1 2 3; do
    start=$(date +%s%N)
    run "$work/Launchor.exe" -e Last
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  printf '%7d-line tree file: Launchor.exe -e Last in %d ms (best of 3, Wine start-up included)\n' \
    "$(grep -c '' "$work/Launchor.LNR")" "$best"
done

echo "== the interactive program"
run build/windows-x64/bench/interactive_bench.exe "$(win "$work")" "${1:-60}"

echo "== shipped executables (stripped; goal for x64: at most 400 KB)"
for arch in x64 x86; do
  bytes=$(stat -c %s "build/windows-$arch/Launchor.exe")
  printf 'Launchor.exe %s: %d bytes (%d KB)\n' "$arch" "$bytes" $(( (bytes + 1023) / 1024 ))
done
