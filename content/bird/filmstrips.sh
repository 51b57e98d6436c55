#!/usr/bin/env bash
# Renders the README's film strips of the bird: "unfold" from folded to open, and one wing beat of
# "flying". Usage: content/bird/filmstrips.sh [build folder with tools/skeldump built] [output folder,
# default docs/images]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
skeldump=${1:-$root/build}/tools/skeldump/skeldump
out=${2:-$root/docs/images}
anim=$root/resources/anim
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
"$skeldump" "$anim/BIRD_ske.json" --atlas "$anim/BIRD_tex.json" --animation unfold \
  --times 0,0.2,0.4,0.6,0.8,1 --cell 200 --strip "$out/bird-unfold.png"
"$skeldump" "$anim/BIRD_ske.json" --atlas "$anim/BIRD_tex.json" --animation flying --loop \
  --times 0,0.0833,0.1667,0.25,0.3333,0.4167 --cell 200 --strip "$out/bird-flying.png"
echo "wrote $out/bird-unfold.png and $out/bird-flying.png"
