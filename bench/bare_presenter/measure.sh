#!/bin/sh
# The processor time of the game's window beside the bare presenter's, both started at the same
# moment on one virtual display, by default in windows of 960 x 720: on the speed menu, the title, a level in play (a
# recorded game replayed in the window) and the credits. Each scene is run RUNS times; it prints
# every run and the medians: the whole program's share of one core, the bare presenter's, their
# ratio, and the game thread's own share (its waits). Run it from the top of the source tree
# after a build:
#   bench/bare_presenter/measure.sh [BUILD_DIR] [SECONDS] [RUNS] [PROGRAM...]
# PROGRAM defaults to BUILD_DIR/crunchlet; give several (say, an older build first) to see
# them side by side in one run. WINDOW_OPTIONS (say "--scaling integer --scale 3") is given
# to every program but the bare presenter; the settings folder is one of the run's own, so
# that the player's settings neither change the figures nor are changed by them. For other
# sizes, DISPLAY_SIZE is the virtual display's (1280x1024 unless given) and BARE_SIZE the bare
# presenter's window (960x720); say, for full screen at 1920 x 1080:
#   DISPLAY_SIZE=1920x1080 BARE_SIZE=1920x1080 WINDOW_OPTIONS="--scaling sharp --fullscreen" \
#     bench/bare_presenter/measure.sh
# SCENES names the scenes to run (by default "menu title play credits").
set -eu
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
seconds=${2:-10}
runs=${3:-5}
[ $# -gt 3 ] && shift 3 || set --
[ $# -gt 0 ] || set -- "$build/crunchlet"
if [ -z "${INSIDE_DISPLAY:-}" ]; then
  INSIDE_DISPLAY=1 exec xvfb-run -a -s "-screen 0 ${DISPLAY_SIZE:-1280x1024}x24" "$0" "$build" "$seconds" "$runs" "$@"
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
hz=$(getconf CLK_TCK)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
XDG_CONFIG_HOME="$work/config"
export XDG_CONFIG_HOME
# The bare presenter's window may take the keyboard from the game's, which would pause it.
options="--pause-when-inactive no ${WINDOW_OPTIONS:-}"
bare_size=${BARE_SIZE:-960x720}

# The scenes: keys for the menu (none), the title (a speed), play, and the credits (Esc at once).
printf '1 key 4\n' >"$work/title.keys"
printf '1 key 4\n2 key Space\n3 key Space\n4 key Esc\n' >"$work/credits.keys"

ticks() { awk '{ print $14 + $15 }' "$1/stat" 2>/dev/null || echo 0; }
# The thread the game runs on: the program's own thread started last (the graphics driver's
# helpers, named after the program too, and SDL's come before it).
game_thread() {
  found=/nonexistent
  for task in $(ls -d /proc/$1/task/* | sort -t/ -k5 -n); do
    [ "${task##*/}" = "$1" ] && continue
    [ "$(cat "$task/comm")" = "$(cat "/proc/$1/comm")" ] && found=$task
  done
  echo "$found"
}

# measure NAME PROGRAM [ARGS...]: one run of the program beside the bare presenter.
measure() {
  name=$1; shift
  "$@" >/dev/null 2>&1 &
  pid=$!
  "$build/bare_presenter" $((seconds + 5)) "${bare_size%x*}" "${bare_size#*x}" >/dev/null 2>&1 &
  bare=$!
  sleep 3
  thread=$(game_thread $pid)
  before=$(ticks /proc/$pid); before_bare=$(ticks /proc/$bare); before_game=$(ticks "$thread")
  sleep "$seconds"
  after=$(ticks /proc/$pid); after_bare=$(ticks /proc/$bare); after_game=$(ticks "$thread")
  kill $pid $bare 2>/dev/null || true
  wait $pid $bare 2>/dev/null || true
  awk -v n="$name" -v t=$((after - before)) -v b=$((after_bare - before_bare)) \
      -v g=$((after_game - before_game)) -v s="$seconds" -v hz="$hz" 'BEGIN {
    p = 100 * t / (s * hz); q = 100 * b / (s * hz); r = q > 0 ? p / q : 0
    printf "%s %.2f %.2f %.3f %.2f\n", n, p, q, r, 100 * g / (s * hz) }' >>"$work/figures"
}

scenes=${SCENES:-menu title play credits}
for run in $(seq "$runs"); do
  for program in "$@"; do
    for scene in $scenes; do
      case $scene in
        menu) measure "$program menu" "$program" $options ;;
        title) measure "$program title" "$program" $options --script "$work/title.keys" ;;
        play) measure "$program play" "$program" $options --script "$here/level-one.keys" ;;
        credits) measure "$program credits" "$program" $options --script "$work/credits.keys" ;;
        *) echo "measure.sh: no scene $scene" >&2; exit 2 ;;
      esac
    done
  done
done

printf '%-40s %8s %8s %6s %8s   (medians of %s runs of %s s, %% of one core)\n' \
  scene program bare ratio "game th." "$runs" "$seconds"
for program in "$@"; do
  for scene in $scenes; do
    grep -F "$program $scene " "$work/figures" | awk -v n="$program $scene" '
      { p[NR] = $3; q[NR] = $4; r[NR] = $5; g[NR] = $6; each = each sprintf(" %.2f", $5) }
      function median(a, k,   i, j, t) {
        for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
        return k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
      }
      END { printf "%-40s %8.1f %8.1f %6.2f %8.1f   runs: ratio", n, median(p, NR), median(q, NR), median(r, NR), median(g, NR)
            printf "%s\n", each }'
  done
done
