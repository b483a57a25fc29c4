#!/usr/bin/env bash
# Builds ZOVA if needed and runs the command-line runner on a shipped example.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >/dev/null
out=$(mktemp -d)
build/zova-run examples/convergent-estuary.zvf "$out"
echo "Tables written to $out:"
ls -l "$out"
