#!/usr/bin/env bash
# Remakes every picture the README shows, headless with the real artwork: the scenes, each lesson (won
# and lost too), the tree's and the background's film strips, the clocks, the meshes, the bird's film
# strips, the contact sheets, the engine demo, its pixel test, the scroll view and the particles.
# ./scripts/screenshots.sh [--no-build] [--lang CODE] [output folder, default docs/images] [build folder,
# default build]
# With --no-build the build folder is used as it stands; the picture check in the tests runs it so.
# --lang shows the game's scenes in another language of the game's table (state/languages.json); the
# README's pictures are English, so another language needs an output folder of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/jobs.sh"
build_first=true
lang=en
while [ $# -gt 0 ]; do
  case "$1" in
    --no-build) build_first=false; shift ;;
    --lang)
      if [ $# -lt 2 ]; then
        echo "screenshots.sh: --lang needs a language code, such as ru" >&2
        exit 2
      fi
      lang=$2; shift 2 ;;
    *) break ;;
  esac
done
if [ "$lang" != en ] && [ $# -lt 1 ]; then
  echo "screenshots.sh: --lang $lang needs an output folder; the README's pictures are English" >&2
  exit 2
fi
out=$(realpath -m "${1:-$root/docs/images}")
build=$(realpath -m "${2:-$root/build}")
if $build_first; then
  "$root/scripts/configure.sh" "$build"
  cmake --build "$build" -j "$(build_jobs)" --target picture_makers
fi
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MIRVALDEX_RESOURCES="$root/resources"
# Mesa's software rasteriser even where a GPU would answer, so that every machine draws alike.
export LIBGL_ALWAYS_SOFTWARE=1
export MIRVALDEX_SCREENSHOT_DIR="$out"
"$build/tools/screens/screens" --lang "$lang" "$out"
for tool in treefilm clockshots meshshots; do
  "$build/tools/$tool/$tool" "$out"
done
"$build/tools/demo/engine_demo" --headless --frames 90 --frame-time 0.016666667 --screenshot "$out/engine-demo.png"
"$root/content/bird/filmstrips.sh" "$build" "$out"
python3 "$root/tools/content/contact_sheet.py" "$out"
"$build/tests/lesson/lesson_tests" --gtest_brief=1 --gtest_filter='*ScreenshotTest*:ParticlesRender.*'
"$build/tests/engine/engine_tests" --gtest_brief=1 \
  --gtest_filter='PixelTest.SpriteLabelAndMeshAtProbePoints:ScrollViewRender.*'
echo "pictures written to $out"
