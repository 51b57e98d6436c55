#!/usr/bin/env bash
# Builds everything and runs every test: ./scripts/test.sh [build folder]
# The monkey test, the state tests and the file fuzzers also run in a second build, under
# AddressSanitizer and UndefinedBehaviorSanitizer; the web build (<build folder>-web) is played by the
# browser test; the whole suite runs last, so its summary and the seeds of the randomised tests close
# the output.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/jobs.sh"
build=${1:-$root/build}
"$root/scripts/configure.sh" "$build" -DMIRVALDEX_WEB_SITE="${build}-web/site"
cmake --build "$build" -j "$(build_jobs)"
"$root/scripts/web.sh" "${build}-web"
"$root/scripts/sanitize.sh" "${build}-sanitize"
"$root/scripts/ctest.sh" "$build" --output-on-failure -j "$(build_jobs)" --timeout 600
