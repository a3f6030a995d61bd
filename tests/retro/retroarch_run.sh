#!/bin/sh
# Plays the core in RetroArch on a virtual X display of its own, with a configuration of its own
# (nothing of the user's is read or written): FRAMES frames of the content, arrows typed into
# its window all the while, a state saved and loaded through its commands, and a screenshot of
# the last frame at OUT/shot.png (the core's picture as it gave it, or with `window` as
# RetroArch's window shows it); RetroArch's log in OUT/retroarch.log.
# usage: retroarch_run.sh CORE INFO CONTENT OUT FRAMES X_WINDOW_POKE [window]
# Exit status 125 when RetroArch or the X tools are not there.
set -eu
core=$1 info=$2 content=$3 out=$4 frames=$5 poke=$6
[ "${7:-}" = window ] && shown=true || shown=false
command -v retroarch >/dev/null && command -v Xvfb >/dev/null && command -v dbus-run-session \
  >/dev/null && [ -x "$poke" ] || exit 125
mkdir -p "$out/cores" "$out/info" "$out/home" "$out/states" "$out/saves"
cp "$core" "$out/cores/"
cp "$info" "$out/info/"
# Rewind and run-ahead are offered only for a core whose information file RetroArch read;
# on a virtual display it runs unthrottled unless it keeps to the core's own rate.
cat >"$out/retroarch.cfg" <<CONFIG
libretro_directory = "$out/cores"
libretro_info_path = "$out/info"
savestate_directory = "$out/states"
savefile_directory = "$out/saves"
screenshot_directory = "$out"
system_directory = "$out"
vrr_runloop_enable = "true"
audio_enable = "false"
video_gpu_screenshot = "$shown"
rewind_enable = "true"
run_ahead_enabled = "true"
run_ahead_frames = "1"
stdin_cmd_enable = "true"
pause_nonactive = "false"
config_save_on_exit = "false"
CONFIG

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$out/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
until [ -s "$out/display" ]; do
  kill -0 $xvfb 2>/dev/null || exit 125
  sleep 0.1
done
DISPLAY=:$(cat "$out/display")
HOME=$out/home
export DISPLAY HOME

mkfifo "$out/commands"
dbus-run-session -- retroarch -c "$out/retroarch.cfg" -L "$out/cores/$(basename "$core")" \
  "$content" --max-frames="$frames" --max-frames-ss --max-frames-ss-path="$out/shot.png" \
  --verbose <"$out/commands" >"$out/retroarch.log" 2>&1 &
retroarch=$!
exec 4>"$out/commands"
# A state saved at once and loaded as soon as RetroArch says it was saved: RetroArch reads its
# commands from its first frame, so neither waits on its window, which a loaded machine may
# show late.
echo SAVE_STATE >&4
(
  until grep -q "Saving state" "$out/retroarch.log" 2>/dev/null; do
    kill -0 $retroarch 2>/dev/null || exit 0
    sleep 0.1
  done
  echo LOAD_STATE >&4
) &
loader=$!
# Keys until it ends by itself. A poke waits for the window to show; one that finds none
# because RetroArch has just ended gives up (its wait decides nothing: the run goes on alone).
typed=0
while kill -0 $retroarch 2>/dev/null; do
  key=$(echo "Left Up Right Down" | cut -d' ' -f$((typed % 4 + 1)))
  timeout 10 "$poke" RetroArch key "$key" >/dev/null 2>&1 || continue
  typed=$((typed + 1))
done
wait $loader
exec 4>&-
wait $retroarch
