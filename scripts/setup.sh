#!/usr/bin/env bash
# Installs every Debian package that building, testing, measuring and remaking the content need, and
# the browser test's npm packages as its lock file pins them. Idempotent: does nothing when all of them
# are present.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  g++ cmake make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libgles-dev libegl-dev libgl1-mesa-dri
  nlohmann-json3-dev libglm-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev llvm
  librsvg2-bin sox libsox-fmt-mp3 lame fonts-sil-andika python3
  emscripten binaryen libstb-dev chromium nodejs brotli python3-fonttools
  xvfb xdotool
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A node that came with its own npm (not Debian's) needs no npm package.
command -v npm >/dev/null || missing+=(npm)

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# puppeteer-core and pngjs for the browser test, exactly as locked; again only when the lock changed.
web_tests="$root/tests/web"
if ! cmp -s "$web_tests/package-lock.json" "$web_tests/node_modules/.installed-lock.json"; then
  npm ci --prefix "$web_tests" --no-audit --no-fund
  cp "$web_tests/package-lock.json" "$web_tests/node_modules/.installed-lock.json"
fi
