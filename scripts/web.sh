#!/usr/bin/env bash
# Builds the game for the browser: ./scripts/web.sh [build folder] (default build-web/).
# The site, ready to copy to any static web host, lands in <build folder>/site/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/jobs.sh"
build=${1:-$root/build-web}
"$root/scripts/setup.sh"
# Emscripten's JS optimizer needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMIRVALDEX_WERROR=ON
cmake --build "$build" -j "$(build_jobs)"
echo "The site is in $build/site/ (serve it with ./scripts/serve-web.py)"
