#!/bin/sh
# The processor time and peak memory of the game's window on the speed menu and while a level
# is played (a recorded game replayed in the window), in each scaling mode, each beside the
# bare presenter's, both at 960 x 720 on a virtual display. Run it from the top of the source
# tree after a build:  bench/bare_presenter/measure.sh [BUILD_DIR] [SECONDS]
# (SCALING_MODES="sharp" measures only the modes named.)
set -eu
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
seconds=${2:-10}
if [ -z "${INSIDE_DISPLAY:-}" ]; then
  INSIDE_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$seconds"
fi

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
peak() { awk '/VmHWM/ { printf "%d MB", $2 / 1024 }' "/proc/$1/status"; }

# Starts "$@", lets it settle, and prints its share of one core over the next $seconds.
measure() {
  name=$1; shift
  "$@" >/dev/null 2>&1 &
  pid=$!
  sleep 3
  before=$(ticks $pid)
  sleep "$seconds"
  after=$(ticks $pid)
  memory=$(peak $pid)
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  awk -v n="$name" -v t=$((after - before)) -v s="$seconds" -v hz="$(getconf CLK_TCK)" \
      -v m="$memory" 'BEGIN { printf "%-30s %5.1f %% of one core, peak memory %s\n", n, 100 * t / (s * hz), m }'
}

export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# A settings folder of its own, so that the player's settings neither change the figures nor
# are changed by them.
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
for scaling in ${SCALING_MODES:-sharp integer nearest}; do
  window="--scaling $scaling --scale 3"
  measure "crunchlet on the speed menu, $scaling" "$build/crunchlet" $window
  measure "bare presenter, 60 a second" "$build/bare_presenter" $((seconds + 5))
  measure "crunchlet playing a level, $scaling" "$build/crunchlet" $window --script "$here/level-one.keys"
  measure "bare presenter, 60 a second" "$build/bare_presenter" $((seconds + 5))
done
