#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments go to the game.
# With no display, plays a headless demo, says so, and writes a screenshot of its last frame.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release tessel-isles
game="$root/build/app/tessel-isles"

if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shot="$root/build/headless-demo.png"
  echo "No display found: playing a 30-second headless demo instead (screenshot: $shot)."
  exec "$game" --headless --seconds 30 --screenshot "$shot"
fi
exec "$game" "$@"
