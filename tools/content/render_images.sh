#!/usr/bin/env bash
# Renders every SVG of content/art/ into resources/img/ at twice its design size (content scale 2.0).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$root/resources/img"
for svg in "$root"/content/art/*.svg; do
  name=$(basename "$svg" .svg)
  rsvg-convert --zoom 2 --format png --output "$root/resources/img/$name.png" "$svg"
done
echo "rendered $(ls "$root"/content/art/*.svg | wc -l) images into resources/img/"
