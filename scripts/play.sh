#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments go to the game.
# With no display, plays a scripted headless demo (scripts/demo-session.txt) on a new farm of its
# own under build/headless-demo/, says what happened and writes a screenshot of the farm; the
# player's own data folder is left alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release tessel-isles
game="$root/build/app/tessel-isles"

if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  demo="$root/build/headless-demo"
  rm -rf "$demo/data"
  mkdir -p "$demo"
  echo "No display found: playing a scripted headless demo on a new farm in $demo/data"
  echo "(your saved game is not touched)."
  exec "$game" --headless --seed 1 --data-dir "$demo/data" \
    --script "$root/scripts/demo-session.txt" \
    --screenshot "$demo/farm.png" --dump-state "$demo/state.json"
fi
exec "$game" "$@"
