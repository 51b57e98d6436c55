#!/usr/bin/env bash
# Scores the web build with Lighthouse as a phone meets it: its mobile preset (a phone-sized screen, a
# slow 4G link and a CPU slowed four times, which Lighthouse simulates), on the site as
# scripts/serve-web.py serves it. Not part of the tests: the scores are figures to record.
#   ./scripts/lighthouse.sh [--runs N] [site folder]     (default: 3 runs, build-web/site)
# Prints each run's performance, accessibility and best-practices scores, the median of each, and the
# audits of the last run that cost points; its reports (HTML and JSON) go to the folder beside the
# site, lighthouse/. Lighthouse comes from npm as tools/lighthouse/package-lock.json pins it (installed
# on first use) and drives Debian's chromium.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=3
if [ "${1:-}" = "--runs" ]; then
  runs=$2
  shift 2
fi
site=$(cd "${1:-$root/build-web/site}" && pwd)
[ -f "$site/index.html" ] || { echo "no site in $site: build it with ./scripts/web.sh" >&2; exit 1; }
reports="$(dirname "$site")/lighthouse"
mkdir -p "$reports"

tool="$root/tools/lighthouse"
if ! cmp -s "$tool/package-lock.json" "$tool/node_modules/.installed-lock.json"; then
  npm ci --prefix "$tool" --no-audit --no-fund
  cp "$tool/package-lock.json" "$tool/node_modules/.installed-lock.json"
fi

log=$(mktemp)
python3 "$root/scripts/serve-web.py" --host 127.0.0.1 --port 0 "$site" > "$log" &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$log"' EXIT
for _ in $(seq 50); do
  grep -q "^serving" "$log" && break
  sleep 0.1
done
url=$(sed -n 's/^serving .* at \(http[^ ]*\)$/\1/p' "$log")
[ -n "$url" ] || { echo "serve-web.py did not start: $(cat "$log")" >&2; exit 1; }

for run in $(seq "$runs"); do
  # A fresh profile each run: a first visit, with no offline copy from the run before.
  CHROME_PATH=$(command -v chromium) node "$tool/node_modules/lighthouse/cli/index.js" "$url" --quiet \
    --chrome-flags="--headless=new --no-sandbox --use-angle=swiftshader --enable-unsafe-swiftshader" \
    --only-categories=performance,accessibility,best-practices \
    --output=json --output=html --output-path="$reports/run-$run"
done
node "$tool/scores.mjs" "$reports" "$runs"
