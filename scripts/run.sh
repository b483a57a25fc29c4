#!/usr/bin/env bash
# Builds ZOVA if needed (installing what is missing) and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >/dev/null
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: start ZOVA from a desktop session (or set DISPLAY)." >&2
  exit 1
fi
exec build/zova "$@"
