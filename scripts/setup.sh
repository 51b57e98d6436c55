#!/usr/bin/env bash
# Installs the Debian packages that building, testing and measuring need, and those that remaking the
# images, sounds and font takes (tools/content/make_content.sh), then the browser test's npm packages as
# its lock file pins them. The voice's speech synthesiser (festival and each language's voice package,
# named in state/languages.json) is left out: only remaking the recordings needs it
# (content/voice/README.md). Idempotent: does nothing when all of them are present.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  # the game, its tools and the benchmarks
  g++ cmake make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libgles-dev libegl-dev nlohmann-json3-dev libglm-dev
  # Mesa's drivers, whose software GL (llvmpipe) draws the headless runs: tests, pictures, benchmarks
  libgl1-mesa-dri
  # the tests and the benchmarks; the engine's tests draw text in the system's Andika
  googletest libgtest-dev libgmock-dev libbenchmark-dev fonts-sil-andika
  # the sanitizer build and the fuzzers (clang's runtimes; llvm's llvm-symbolizer names the frames)
  clang libclang-rt-14-dev llvm
  # the web build (its icons drawn by rsvg-convert, its font cut and its resources packed by python3)
  # and the browser test (which serves the site with python3); chromium also runs the Lighthouse figures
  emscripten binaryen libstb-dev nodejs python3 python3-fonttools librsvg2-bin brotli chromium
  # remaking the sounds (and, with festival, the voice); the images take librsvg2-bin and the font
  # fonts-sil-andika, above
  sox libsox-fmt-mp3 lame
  # idle-cpu.sh's real window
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
