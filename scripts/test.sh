#!/usr/bin/env bash
# Builds and runs every test: the full build (core, runner, windows), the core
# again with the window layer off under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a bounded fuzz run of the model-file reader.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

echo "== Tests"
ctest --test-dir build --output-on-failure -j2

echo "== Core and runner without windows, under ASan and UBSan"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZOVA_GUI=OFF -DZOVA_BENCH=OFF -DZOVA_SANITIZE=ON
cmake --build build-sanitize
ctest --test-dir build-sanitize --output-on-failure -j2

echo "== Fuzzing the model-file reader for ${ZOVA_FUZZ_SECONDS:=60} seconds"
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOVA_GUI=OFF -DZOVA_TESTS=OFF \
  -DZOVA_BENCH=OFF -DZOVA_FUZZ=ON -DZOVA_SANITIZE=ON
cmake --build build-fuzz --target modelfile_fuzz
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp examples/*.zvf "$corpus"/
build-fuzz/fuzz/modelfile_fuzz -max_total_time="$ZOVA_FUZZ_SECONDS" -max_len=8192 -artifact_prefix=build-fuzz/ \
  -print_final_stats=1 "$corpus" 2>&1 | tail -n 5
echo "fuzzing: no finding"
