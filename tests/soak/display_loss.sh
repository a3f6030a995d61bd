#!/bin/sh
# Kills the X server under a windowed game N times (100 unless given) while it records its keys
# and a Ctrl+F12 animation, half of the runs in play and half on the menu, and counts the runs
# that did not end as they must: status 1 with the one message, the recording whole with its
# end, the animation a whole GIF, nothing left beside them.
#   tests/soak/display_loss.sh BUILD_FOLDER [N]
# The build folder holds crunchlet and x_window_poke (any build: release, ASan, TSan).
set -u
build=$(cd "$1" && pwd)
runs=${2:-100}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bad=0
n=0
while [ "$n" -lt "$runs" ]; do
  n=$((n + 1))
  run="$work/$n"
  mkdir -p "$run"
  cd "$run" || exit 1
  # The server writes its display number down the pipe once it takes connections (a file
  # polled for it could be read before the number is in it).
  mkfifo display.fifo
  Xvfb -displayfd 1 -screen 0 1024x768x24 >display.fifo 2>/dev/null &
  xpid=$!
  read -r display <display.fifo
  export DISPLAY=":$display"
  poke() { "$build/x_window_poke" Crunchlet "$@"; }
  HOME="$run" XDG_CONFIG_HOME="$run/config" SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
    ASAN_OPTIONS=detect_leaks=0 "$build/crunchlet" --record run.keys --screenshot-folder . \
    2>crunchlet.stderr &
  pid=$!
  poke key 1 >/dev/null 2>&1
  # Odd runs play on into the maze; even ones stay on the title page.
  if [ $((n % 2)) -eq 1 ]; then poke key Space >/dev/null 2>&1; poke key Space >/dev/null 2>&1; fi
  poke key ctrl+F12 >/dev/null 2>&1
  i=0
  # Long enough for the slowest machine: the limit only catches a game that never records.
  until ls .crunchlet-0001.gif.* >/dev/null 2>&1; do i=$((i + 1)); [ $i -gt 1200 ] && break; sleep 0.05; done
  # Somewhere in the first second of the animation.
  sleep "0.$(( (n * 37) % 10 ))"
  kill "$xpid"
  wait "$pid"
  status=$?
  wait "$xpid" 2>/dev/null
  fault=""
  [ "$status" -eq 1 ] || fault="$fault status $status;"
  [ "$(cat crunchlet.stderr)" = "crunchlet: the connection to the display was lost; the game ends here" ] ||
    fault="$fault messages: $(head -c 300 crunchlet.stderr | tr '\n' '|');"
  grep -q '^1 key 1$' run.keys 2>/dev/null || fault="$fault no key in the recording;"
  tail -n 1 run.keys 2>/dev/null | grep -q ' end$' || fault="$fault no end in the recording;"
  [ "$(head -c 6 crunchlet-0001.gif 2>/dev/null)" = "GIF89a" ] &&
    [ "$(tail -c 1 crunchlet-0001.gif | od -An -tx1 | tr -d ' ')" = "3b" ] ||
    fault="$fault the animation is not a whole GIF;"
  ls -A | grep -q '^\.' && fault="$fault left beside: $(ls -A | grep '^\.' | tr '\n' ' ');"
  if [ -n "$fault" ]; then
    bad=$((bad + 1))
    echo "run $n:$fault"
  fi
  cd "$work" || exit 1
  rm -rf "$run"
done
echo "$runs runs with the X server killed, $bad not as they must be"
[ "$bad" -eq 0 ]
