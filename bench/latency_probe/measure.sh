#!/bin/sh
# Input latency as a player sees it, on a virtual display: '4' on the speed menu and Left at the
# start of a level (speed 4), RUNS fresh starts each, and what the windows do at start-up.
# Run from the top of the source tree after a build:
#   bench/latency_probe/measure.sh [BUILD_DIR] [RUNS] [PROGRAM...]
# PROGRAM defaults to BUILD_DIR/crunchlet; give several (an older build first) to compare them
# in one run.
set -eu
build=$(cd "${1:-build}" && pwd)
runs=${2:-30}
[ $# -gt 2 ] && shift 2 || set --
[ $# -gt 0 ] || set -- "$build/crunchlet"
if [ -z "${INSIDE_DISPLAY:-}" ]; then
  INSIDE_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$build" "$runs" "$@"
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
for program in "$@"; do
  echo "== $program"
  "$build/latency_probe" startup 3 "$program" | tail -4
  "$build/latency_probe" menu "$runs" "$program" | tail -1
  "$build/latency_probe" play "$runs" "$program" | tail -1
done
