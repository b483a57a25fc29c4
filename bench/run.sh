#!/usr/bin/env bash
# Prints the speed figures and the peak memory of zova-run on the largest table.
# Usage: bench/run.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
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
if [ -x "$build/bench/timeseries_bench" ]; then
  "$build/bench/timeseries_bench" 2>/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/zova_bench" --write-largest-model="$work/largest.zvf"
status=0
/usr/bin/time -v "$build/zova-run" "$work/largest.zvf" "$work/tables" 2>"$work/time.txt" || status=$?
echo "zova-run on 50 branches, 99 days, 5-minute output, 1 calculation per output step:"
echo "  exit status $status; rows in H.csv (header included): $(wc -l <"$work/tables/H.csv")"
grep -E "Maximum resident set size|Elapsed \(wall clock\)" "$work/time.txt" | sed 's/^\s*/  /'
