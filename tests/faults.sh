#!/usr/bin/env bash
# Prepares real disk faults for the save tests (native and under Wine): a small file system that is nearly full, and a
# read-only one, each holding an old tree file. Mounting needs root; without it the folders stay
# absent and the tests that need them skip and say why.
#   faults.sh start|stop DIR
set -uo pipefail
action=$1
dir=$(mkdir -p "$2" && cd "$2" && pwd)
old=$'Old\r\n\tentry\r\n'

stop() {
  for mount in "$dir/full" "$dir/readonly"; do
    mountpoint -q "$mount" 2>/dev/null && umount "$mount"
    rmdir "$mount" 2>/dev/null
  done
  return 0
}

case $action in
start)
  stop
  mkdir -p "$dir/full" "$dir/readonly"
  if mount -t tmpfs -o size=64k tmpfs "$dir/full" 2>/dev/null &&
    mount -t tmpfs -o size=64k tmpfs "$dir/readonly" 2>/dev/null; then
    printf '%s' "$old" > "$dir/full/Launchor.LNR"
    # Leave a few pages free: a large tree fills them part-way through its save.
    dd if=/dev/zero of="$dir/full/filler" bs=4096 count=8 status=none
    printf '%s' "$old" > "$dir/readonly/Launchor.LNR"
    mount -o remount,ro "$dir/readonly"
    echo "fault file systems mounted under $dir"
  else
    stop
    echo "cannot mount file systems here: the disk-fault tests will skip"
  fi
  ;;
stop) stop ;;
*) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
