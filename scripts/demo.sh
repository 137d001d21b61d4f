#!/usr/bin/env bash
# Launchor's main job on a sample: builds Launchor.exe for x64, lays out a folder with the program,
# a small stand-in program (the test suite's probe, which records how it was started), a tree file
# with groups and a list file of entry lines, runs "Launchor.exe -e work" and
# "Launchor.exe LIST.TXT" under Wine, and shows what each started.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=SCRIPTDIR/../tests/wine/wine-common.sh
. tests/wine/wine-common.sh
bash scripts/setup.sh
cmake --preset windows-x64 >/dev/null
cmake --build --preset windows-x64 --target Launchor probe >/dev/null

demo=$(mktemp -d /tmp/launchor-demo.XXXXXX)
wine_dir=build/windows-x64/wine-demo
trap 'wine_stop "$wine_dir"; rm -rf "$demo"' EXIT
mkdir -p "$demo/My Tools"
cp build/windows-x64/Launchor.exe "$demo/"
cp build/windows-x64/tests/win32/probe.exe "$demo/My Tools/probe.exe"
probe=$(to_windows_path "$demo/My Tools/probe.exe")
cat > "$demo/Launchor.LNR" <<TREE
Work
	$probe [P] Work: the first entry of the group
	$probe [DELAY 1] [P] Work: the second entry, then a one-second pause
	$probe [WAIT] [P] Work: the third entry, waited for, sleep=1000
Play
	$probe [P] Play: not run
TREE
sed -i 's/$/\r/' "$demo/Launchor.LNR"
cat > "$demo/LIST.TXT" <<LIST
$probe [P] List: a plain launch, quoted because its folder has a blank
$probe [DELAY -1] [P] List: one second after the first
$probe [WAIT] [P] List: waited for, sleep=1500
$probe [P] List: starts once the one before has ended
LIST

wine_start "$wine_dir"
export LAUNCHOR_PROBE_LOG
LAUNCHOR_PROBE_LOG=$(to_windows_path "$demo/probe.log")

# Launchor ends right after its last start: give the started programs time to record themselves.
show() {
  local expected=$1
  for _ in $(seq 1 300); do
    [ "$(grep -c '^end ' "$demo/probe.log" 2>/dev/null || true)" -ge "$expected" ] && break
    sleep 0.1
  done
  echo "What Launchor started (time in ms after the first start):"
  awk '
    $1 == "start" { if (first == "") first = $3; at[$2] = $3 - first }
    $1 == "cmdline" { $1 = ""; pid = $2; $2 = ""; cmd[pid] = substr($0, 3) }
    $1 == "cwd" { pid = $2; $1 = ""; $2 = ""; cwd[pid] = substr($0, 3) }
    $1 == "end" { printf "  +%5d ms  %s\n             in %s, ran %d ms\n", at[$2], cmd[$2], cwd[$2], $3 - first - at[$2] }
  ' "$demo/probe.log"
  rm -f "$demo/probe.log"
}

echo "Tree file Launchor.LNR beside the program:"
sed 's/^/  /; s/\r$//' "$demo/Launchor.LNR"
echo
echo "> Launchor.exe -e work"
wine_run "$wine_dir" "$demo/Launchor.exe" -e work
echo "exit code $?"
show 3
echo
echo "List file LIST.TXT:"
sed 's/^/  /' "$demo/LIST.TXT"
echo
echo "> Launchor.exe LIST.TXT"
wine_run "$wine_dir" "$demo/Launchor.exe" "$(to_windows_path "$demo/LIST.TXT")"
echo "exit code $?"
show 4
