#!/usr/bin/env bash
# Remakes every picture of the game in the README, headless with the real artwork: the scenes, each
# lesson (won and lost too), the tree's and the background's film strips, the clocks and the meshes.
# ./scripts/screenshots.sh [output folder, default docs/images] [build folder, default build]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/docs/images}")
build=${2:-$root/build}
"$root/scripts/setup.sh"
mkdir -p "$out"
cmake -S "$root" -B "$build"
cmake --build "$build" -j "$(nproc)" --target screens treefilm clockshots meshshots lesson_tests
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MIRVALDEX_RESOURCES="$root/resources"
"$build/tools/screens/screens" "$out"
"$build/tools/treefilm/treefilm" "$out"
"$build/tools/clockshots/clockshots" "$out"
"$build/tools/meshshots/meshshots" "$out"
MIRVALDEX_SCREENSHOT_DIR="$out" "$build/tests/lesson/lesson_tests" --gtest_filter='*ScreenshotTest*'
echo "pictures written to $out"
