#!/usr/bin/env bash
# Prints the speed figures: the time loop against the bare arithmetic of the
# same step, the Google Benchmark cases, and zova-run on the largest table
# (best of 5, and its peak memory). With --extreme also zova-run on the run
# with the most branch-steps (99 days, 999 calculations per 5-minute output
# step: about a minute of one core).
# Usage: bench/run.sh [--extreme] [BUILD_DIR]   (default: build)
# The machine may be shared: every figure here is a best of several, and the
# ratio is measured in alternating rounds within one process.
set -euo pipefail
cd "$(dirname "$0")/.."
extreme=0
if [ "${1:-}" = "--extreme" ]; then
  extreme=1
  shift
fi
build=${1:-build}
"$build/bench/zova_bench"
if [ -x "$build/bench/chart_bench" ]; then
  QT_QPA_PLATFORM=offscreen "$build/bench/chart_bench" 2>/dev/null
fi
if [ -x "$build/bench/animation_bench" ]; then
  QT_QPA_PLATFORM=offscreen "$build/bench/animation_bench" 2>/dev/null
fi
if [ -x "$build/bench/longitudinal_windows_bench" ]; then
  QT_QPA_PLATFORM=offscreen "$build/bench/longitudinal_windows_bench"
fi
if [ -x "$build/bench/compare_windows_bench" ]; then
  QT_QPA_PLATFORM=offscreen "$build/bench/compare_windows_bench"
fi
if [ -x "$build/bench/timeseries_bench" ]; then
  "$build/bench/timeseries_bench" 2>/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bench/zova_bench" --write-largest-model="$work/largest.zvf"
best=
for _ in 1 2 3 4 5; do
  /usr/bin/time -f "%e" -o "$work/wall.txt" "$build/zova-run" "$work/largest.zvf" "$work/tables" 2>/dev/null || true
  wall=$(cat "$work/wall.txt")
  if [ -z "$best" ] || awk "BEGIN{exit !($wall < $best)}"; then best=$wall; fi
done
status=0
/usr/bin/time -v "$build/zova-run" "$work/largest.zvf" "$work/tables" 2>"$work/time.txt" || status=$?
echo "zova-run on 50 branches, 99 days, 5-minute output, 1 calculation per output step:"
echo "  exit status $status; rows in H.csv (header included): $(wc -l <"$work/tables/H.csv")"
echo "  wall clock, best of 5: $best s"
grep -E "Maximum resident set size" "$work/time.txt" | sed 's/^\s*/  /'

if [ $extreme = 1 ]; then
  "$build/bench/zova_bench" --write-extreme-model="$work/extreme.zvf"
  status=0
  /usr/bin/time -f "%e s wall clock, %U s user" -o "$work/wall.txt" \
    "$build/zova-run" "$work/extreme.zvf" "$work/tables" 2>/dev/null || status=$?
  echo "zova-run on 50 branches, 99 days, 5-minute output, 999 calculations per output step (1.42 G branch-steps):"
  echo "  exit status $status; $(cat "$work/wall.txt")"
fi
