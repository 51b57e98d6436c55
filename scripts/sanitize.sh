#!/usr/bin/env bash
# Builds the monkey test, the state tests and the fuzzers of the state file, skeleton data and texture
# atlases with clang under AddressSanitizer and UndefinedBehaviorSanitizer (leak checking included) and
# runs them: ./scripts/sanitize.sh [build folder]
# Any sanitizer report fails the run. A longer fuzz run: see tests/fuzz/README.md.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/jobs.sh"
build=${1:-$root/build-sanitize}
"$root/scripts/setup.sh"
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DMIRVALDEX_BENCH=OFF -DMIRVALDEX_WERROR=ON -DCMAKE_CXX_FLAGS="$flags" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$build" -j "$(build_jobs)" --target e2e_tests state_tests state_fuzz skeleton_fuzz atlas_fuzz
# Leaks are checked with no exemption: the monkey records its frames and the state tests draw nothing,
# so no GL driver is loaded. A binary that draws reports the driver's own memory as leaked (what Mesa's
# globals hold, cut loose when SDL unloads the driver at exit; none of its frames is ours): to check one,
# keep the driver loaded with LD_PRELOAD of libEGL.so.1, libEGL_mesa.so.0, libGLESv2.so.2, libglapi.so.0
# and dri/swrast_dri.so from the system's library folder. An allocation too large to serve returns null
# (or throws) instead of aborting, so that the code's own refusal of it is what the run checks.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"$root/scripts/ctest.sh" "$build" --output-on-failure -L sanitize -j "$(build_jobs)" --timeout 900
