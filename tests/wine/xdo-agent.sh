#!/usr/bin/env bash
# Carries out xdotool requests of the Windows tests, which cannot start Linux programs: a test
# writes REQUESTS/NAME.req holding xdotool's arguments, one per line; the agent runs xdotool on
# the tests' display and answers in REQUESTS/NAME.out (its output, then "exit=STATUS" last).
#   xdo-agent.sh REQUESTS DISPLAY
set -uo pipefail
dir=$1
export DISPLAY=$2
mkdir -p "$dir"
while true; do
  for request in "$dir"/*.req; do
    [ -e "$request" ] || continue
    answer=${request%.req}.out
    mapfile -t args < <(tr -d '\r' < "$request")
    rm -f "$request"
    output=$(xdotool "${args[@]}" 2>&1)
    status=$?
    printf '%s\nexit=%s\n' "$output" "$status" > "$answer.tmp"
    mv "$answer.tmp" "$answer"
  done
  sleep 0.01
done
