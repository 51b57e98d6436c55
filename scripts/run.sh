#!/usr/bin/env bash
# Builds the game and starts it in a window: ./scripts/run.sh [game options, see --help]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/jobs.sh"
build=$root/build
"$root/scripts/configure.sh" "$build"
cmake --build "$build" -j "$(build_jobs)" --target mirvaldex
exec "$build/app/mirvaldex" "$@"
