#!/usr/bin/env bash
# Measures the CPU the desktop game takes while nothing moves, in a real window (under Xvfb): the main
# menu once its buttons have flown in, then free play once its clocks have settled. Not part of the
# tests: the shares are figures to record.
#   ./scripts/idle-cpu.sh [game program] [seconds per scene]     (default: build/app/mirvaldex, 20)
# Prints each scene's CPU time as a share of one core, from the process's own counters (user and
# system time in /proc). Needs Xvfb and xdotool (scripts/setup.sh installs them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/app/mirvaldex}
seconds=${2:-20}
[ -x "$game" ] || { echo "no game at $game: build it with ./scripts/run.sh or ./scripts/test.sh" >&2; exit 1; }

scratch=$(mktemp -d)
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$scratch"' EXIT

Xvfb -displayfd 3 -screen 0 480x800x24 3> "$scratch/display" 2> /dev/null &
pids+=($!)
for _ in $(seq 50); do
  [ -s "$scratch/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(cat "$scratch/display")"

# A real window with an OpenGL ES context on X, no sound card, a fresh data folder.
SDL_VIDEO_X11_FORCE_EGL=1 SDL_AUDIODRIVER=dummy "$game" --data "$scratch/data" --lang en > "$scratch/log" 2>&1 &
game_pid=$!
pids+=("$game_pid")

# The process's CPU time so far, in clock ticks (user + system, fields 14 and 15 of its stat line).
cpu_ticks() {
  awk '{ print $14 + $15 }' "/proc/$game_pid/stat"
}

measure() {
  local before start after end
  before=$(cpu_ticks)
  start=$(date +%s.%N)
  sleep "$seconds"
  after=$(cpu_ticks)
  end=$(date +%s.%N)
  awk -v ticks=$((after - before)) -v hz="$(getconf CLK_TCK)" -v from="$start" -v to="$end" -v what="$1" \
    'BEGIN { printf "%s: %.2f %% of one core over %.0f s\n", what, 100 * ticks / hz / (to - from), to - from }'
}

sleep 6
measure "still main menu"
# The free-play button, where the main menu places it in a 480 x 800 window.
window=$(xdotool search --sync --pid "$game_pid" | head -1)
xdotool mousemove --window "$window" 210 252 click 1
sleep 6
measure "still free play (an analog and a digital clock)"
