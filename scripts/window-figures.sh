#!/usr/bin/env bash
# Plays the title, a new game and a grown farm for SECONDS (default 10) each in a 540x960 window
# under Xvfb (Mesa's software renderer when there is no GPU) and prints each run's closing line:
# frame spacing p50/p95/p99, the game's own work a frame in its parts, draw calls and triangles.
# Usage: scripts/window-figures.sh [SECONDS] [GAME]   (GAME: default build/app/tessel-isles)
# The grown farm (seven islands, areas 1-6 open, a piece on every open cell) is written by
# bench_FarmBench --write-grown-farm; both programs are built first when GAME is not given.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
game=${2:-}
if [ -z "$game" ]; then
  "$root/scripts/build.sh" release tessel-isles bench_FarmBench >/dev/null
  game="$root/build/app/tessel-isles"
fi
command -v xvfb-run >/dev/null || { echo "error: xvfb-run is not installed (apt-get install xvfb)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Off the island, in the 540x960 window's points: the title's veil takes the tap to play.
printf 'wait 1\ntap 270 100\n' >"$work/play.txt"
"$root/build/bench/bench_FarmBench" --write-grown-farm "$work/grown"
run() {
  local name=$1
  shift
  local line
  line=$(xvfb-run -a -s "-screen 0 1080x1920x24" "$game" --seconds "$seconds" "$@" 2>&1 |
    grep 'ran scene' || true)
  echo "$name: ${line#*frames, }"
}
run "title" --data-dir "$work/title"
run "a new game" --data-dir "$work/new" --script "$work/play.txt"
run "a grown farm" --data-dir "$work/grown" --script "$work/play.txt"
