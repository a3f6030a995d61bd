#!/bin/sh
# Delay's error on the window's host at 5, 12 and 300, with the machine idle and with other
# cores kept busy (stress-ng), each beside the other in one run. Run from the top of the
# source tree after a build:  bench/delay_under_load.sh [BUILD_DIR] [BUSY_CORES] [BENCH...]
# BENCH defaults to BUILD_DIR/crunchlet_bench; give several (an older build first) to compare.
set -eu
build=${1:-build}
busy=${2:-8}
[ $# -gt 2 ] && shift 2 || set --
[ $# -gt 0 ] || set -- "$build/crunchlet_bench"
counters='error_percent|cpu_percent|looks_per_s|look_us|loops_per_tick'
report() {
  grep -E "windowedDelay/[0-9]+/.*manual_time +[0-9]" | awk -v what="$1" '{
    n = $1; sub(/windowedDelay\//, "", n); sub(/\/.*/, "", n)
    line = sprintf("%-44s Delay(%s)", what, n)
    for (i = 2; i <= NF; i++) if ($i ~ /^(error_percent|cpu_percent|looks_per_s|look_us|loops_per_tick)=/) line = line " " $i
    print line }'
}
for bench in "$@"; do
  "$bench" --benchmark_filter=windowedDelay 2>/dev/null | report "$bench idle"
  stress-ng --cpu "$busy" --timeout 120s >/dev/null 2>&1 &
  stress=$!
  sleep 1
  "$bench" --benchmark_filter=windowedDelay 2>/dev/null | report "$bench $busy cores busy"
  kill $stress 2>/dev/null || true
  wait $stress 2>/dev/null || true
done
