#!/bin/sh
# The three figures the program is held to, for each PROGRAM one after another in one run, each
# beside its comparison:
#   headless  --timedemo demos/whole-game.keys: play frames a second, the median of nine runs
#             on one core (CPU, core 2 unless given)
#   latency   an arrow (XTest, at a random moment) to the first picture in which the player
#             moved, at speed 4 (latency_probe play, LATENCY_RUNS fresh starts, 30 unless
#             given): median and 95th percentile, beside peers timed the same way in the
#             same run and the same shown a game frame ahead of itself (ahead, below), each on a virtual display like the game's: a Doom port turning at a
#             level's start in a 960 x 720 window (chocolate-doom with freedoom1.wad,
#             latency_probe doom) and DOSBox echoing a key at its prompt (latency_probe dosbox);
#             and the intervals between the pictures presented in play, arrows pressed now and
#             then (latency_probe pacing, 2 runs)
#   CPU       a whole speed-4 level in a 960 x 720 window beside the bare presenter started at
#             the same moment, in each scaling mode: the ratio of their processor time, median
#             of three 8 s windows (bare_presenter/measure.sh)
#   snapshot  taking and restoring a snapshot of the demo's game in the middle of its play, on
#             one core (BUILD_DIR/crunchlet_bench, snapshot_bench.cpp): the median of five
#             runs of each, beside the bytes it copies; in the same run the libretro core's
#             frame of the demo in play and its state for the instance taken and put back
#             (retro_core_bench.cpp), beside the window's snapshot they are built on
#   ahead     the arrow's latency with --run-ahead 1, beside the latency above; and a speed-4
#             level in sharp mode with --run-ahead 1 beside the same without it, as the CPU
#             part measures it: its ratio, and what the frames ahead add as a share of the
#             bare presenter's time (for a PROGRAM that has the option)
#   timeline  the pictures presented a second while Ctrl+R is held, beside those of the play
#             before it in the same run (latency_probe rewind, 3 runs); a frame of the rewind
#             and the rewind buffer's memory, and a seek across the whole demo on and back,
#             beside the demo's plain replay (timeline_bench.cpp, replay_bench.cpp), on one
#             core, the median of five runs
# Run it from the top of the source tree after a build, an older build first to compare:
#   bench/figures.sh [BUILD_DIR] [PROGRAM...]
# PROGRAM defaults to BUILD_DIR/crunchlet. PARTS picks the figures, by default all of them:
# "headless snapshot timeline latency ahead pacing peers cpu" (latency the arrow alone, ahead
# the same with --run-ahead 1, pacing the present intervals, peers the Doom port and DOSBox); MODES the scaling modes of the CPU part, by
# default "sharp nearest integer". bench/page/page_bench.mjs takes the window's latency and CPU
# from here.
set -eu
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
[ $# -gt 1 ] && shift || set --
[ $# -gt 0 ] || set -- "$build/crunchlet"
cpu=${CPU:-2}
latency_runs=${LATENCY_RUNS:-30}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

parts=${PARTS:-headless snapshot timeline latency ahead pacing peers cpu}
modes=${MODES:-sharp nearest integer}
# Whether PARTS holds the part named $1.
wants() {
  case " $parts " in *" $1 "*) return 0 ;; *) return 1 ;; esac
}

# The median of the numbers on standard input.
median() {
  sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

if wants headless; then
  echo "== headless: play frames a second, median of 9 runs on core $cpu"
  for program in "$@"; do
    for run in 1 2 3 4 5 6 7 8 9; do
      (cd "$work" && taskset -c "$cpu" "$program" --timedemo "$here/../demos/whole-game.keys") |
        awk '{ for (i = 1; i < NF; i++) if ($(i + 1) == "play" && $(i + 2) == "frames/s,") print $i }'
    done | median | awk -v p="$program" '{ printf "%-50s %10.0f   goal 1000000\n", p, $1 }'
  done
fi

# The benchmarks FILTER names, five runs of each on one core, their medians' lines given to the
# awk program FORMAT.
benchmarks() {
  if [ ! -x "$build/crunchlet_bench" ]; then
    echo "$build/crunchlet_bench: not built (libbenchmark-dev)"
    return
  fi
  (cd "$work" && taskset -c "$cpu" "$build/crunchlet_bench" --benchmark_filter="$1" \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null) |
    awk "/_median/ { $2 }"
}

if wants snapshot; then
  echo "== snapshot: take and restore, and the libretro core's frame and state round trip,"
  echo "   median of 5 runs on core $cpu"
  benchmarks 'BM_Snapshot|BM_Retro' '
    b = ""; for (i = 1; i <= NF; i++) if ($i ~ /^bytes=/) b = $i
    goal = $1 ~ /RetroFrame/ ? 100 : $1 ~ /RetroState/ ? 50 : 20
    printf "%-42s %8.2f us   %s   goal %d us\n", $1, $2, b, goal'
fi

if wants timeline; then
  echo "== timeline: a frame of the rewind, a seek across the whole demo, beside its replay;"
  echo "   median of 5 runs on core $cpu"
  benchmarks 'BM_RewindFrame|BM_Seek|BM_ReplayWholeGame' '
    extra = ""
    for (i = 1; i <= NF; i++) if ($i ~ /^(buffer_bytes|reach_s|frames_per_s)=/) extra = extra " " $i
    goal = $1 ~ /Seek/ ? "goal 50 ms" : $1 ~ /Rewind/ ? "goal 16.7 ms (60 a second)" : "baseline"
    printf "%-40s %10.3f %s %s   %s\n", $1, $2, $3, extra, goal'
fi

# The probe's last line (its figures) after LABEL, from a virtual display of its own.
latency() {
  label=$1
  shift
  XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$build/latency_probe" "$@" | tail -1 |
    sed "s|^|$label |"
}

if wants latency; then
  echo "== latency: arrow to the player moving at speed 4 (goal: median <= 22 ms, p95 <= 28 ms)"
  for program in "$@"; do
    latency "$program" play "$latency_runs" "$program"
  done
fi

# Whether PROGRAM can show the game ahead of itself (an older build to compare may not).
runs_ahead() {
  "$1" --help 2>/dev/null | grep -q -- --run-ahead
}

if wants ahead; then
  echo "== latency shown a frame ahead: the same with --run-ahead 1"
  echo "   (goal: median <= 10 ms, p95 <= 16 ms)"
  for program in "$@"; do
    if runs_ahead "$program"; then
      latency "$program --run-ahead 1" play "$latency_runs" "$program" --run-ahead 1
    else
      echo "$program: has no --run-ahead"
    fi
  done
fi

if wants pacing; then
  echo "== pacing: the present intervals in play, arrows pressed now and then"
  for program in "$@"; do
    latency "$program" pacing 2 "$program"
  done
fi

if wants timeline; then
  echo "== rewind: pictures presented a second while Ctrl+R is held, beside the play before it"
  echo "   (goal: 60, play speed)"
  for program in "$@"; do
    latency "$program" rewind 3 "$program"
  done
fi

if wants peers; then
  echo "== peers, timed as the arrow: a Doom port turning, and DOSBox echoing a key at its prompt"
  # Debian's games are in /usr/games, which not every PATH holds (root's does not).
  doom=$(PATH="$PATH:/usr/games" command -v chocolate-doom) || doom=""
  iwad=/usr/share/games/doom/freedoom1.wad
  if [ -n "$doom" ] && [ -f "$iwad" ]; then
    latency chocolate-doom doom "$latency_runs" "$doom" -iwad "$iwad"
  else
    echo "chocolate-doom: not measured, chocolate-doom or freedoom is missing (scripts/install-deps.sh bench)"
  fi
  if dosbox=$(command -v dosbox); then
    latency dosbox dosbox "$latency_runs" "$dosbox"
  else
    echo "dosbox: not measured, dosbox is missing (scripts/install-deps.sh bench)"
  fi
fi

if wants cpu; then
  echo "== CPU: a whole speed-4 level beside the bare presenter, median of three 8 s windows"
  for mode in $modes; do
    echo "-- $mode (goal: ratio <= $([ $mode = sharp ] && echo 1.05 || echo 1.1))"
    SCENES=play WINDOW_OPTIONS="--scaling $mode --scale 3" "$here/bare_presenter/measure.sh" \
      "$build" 8 3 "$@"
  done
fi

# The same program shown a frame ahead, by a name of its own so that measure.sh tells the two
# apart: its ratio, and what it adds to the program's time as a share of the bare presenter's.
if wants ahead; then
  echo "== CPU shown a frame ahead: sharp, --run-ahead 1 beside the same without it"
  echo "   (goal: its ratio <= 0.3)"
  for program in "$@"; do
    runs_ahead "$program" || { echo "$program: has no --run-ahead"; continue; }
    ahead="$work/run-ahead-1.$(basename "$program")"
    printf '#!/bin/sh\nexec "%s" --run-ahead 1 "$@"\n' "$program" >"$ahead"
    chmod +x "$ahead"
    SCENES=play WINDOW_OPTIONS="--scaling sharp --scale 3" "$here/bare_presenter/measure.sh" \
      "$build" 8 3 "$program" "$ahead" | tee "$work/ahead.txt"
    awk -v plain="$program play" -v ahead="$ahead play" '
      index($0, plain " ") == 1 { split(substr($0, length(plain) + 1), f, " "); p = f[1]; b = f[2] }
      index($0, ahead " ") == 1 { split(substr($0, length(ahead) + 1), f, " "); a = f[1]; c = f[2] }
      END { if (b + c > 0) printf "%-50s adds %.3f of the bare presenter (%.1f %% of a core beside %.1f %%)\n",
              "--run-ahead 1", 2 * (a - p) / (b + c), a, p }' "$work/ahead.txt"
  done
fi
