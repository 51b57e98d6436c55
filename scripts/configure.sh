#!/usr/bin/env bash
# Installs what is missing and configures the build folder the one way that run.sh, test.sh and
# screenshots.sh share, so that each reuses what another has built:
# ./scripts/configure.sh [build folder] [further cmake options, kept in the folder's cache]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DMIRVALDEX_WERROR=ON "${@:2}"
