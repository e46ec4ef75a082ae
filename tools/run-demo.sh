#!/bin/sh
# Makes (or reuses) the demo PC under $KVR_ROOT and starts the system in it.
set -e
bin="$(cd "$1" && pwd)"
root="${KVR_ROOT:?}"
if [ ! -d "$root/c" ]; then
  if [ -x "$bin/sampledata" ]; then
    "$bin/sampledata" "$root"
  else
    mkdir -p "$root/c/kvrmenu" "$root/c/kvrpost" "$root/c/kvrspot"
  fi
fi
# The screen files go with the programs built: put the current ones in place.
if [ -f "$bin/quilbex.wmb" ] && [ -d "$root/c/kvrspot" ]; then
  cp "$bin/quilbex.wmb" "$root/c/kvrspot/quilbex.wmb"
  mkdir -p "$root/c/nw" && cp "$bin/wimal.wmb" "$root/c/nw/wimal.wmb"
fi
export KVR_ROOT="$root"
export KVR_DRIVE_Z="$bin"
export KVR_TODAY="${KVR_TODAY:-1989-12-15}"
if [ -x "$bin/kvr" ]; then
  cd "$root/c/kvrmenu" && exec "$bin/kvr"
fi
cd "$root/c/kvrpost" && exec "$bin/yx03"
