#!/usr/bin/env bash
# Builds the browser version (WebGL2, through emscripten) into build-web/: index.html and the
# game beside it. Installs the Debian packages that are missing, and builds SDL2, SQLite, zlib,
# libpng and FreeType for the browser from Debian's source packages once per version, in a cache
# outside the clone (${XDG_CACHE_HOME:-~/.cache}/tessel-isles-web; TESSEL_WEB_CACHE overrides).
#
# Usage: scripts/web.sh [--serve [PORT]]
#   --serve   after building, serve build-web/ on 127.0.0.1 (port 8080 unless given) and print
#             the address to open; Ctrl+C stops.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

serve=0
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve)
      serve=1
      if [ $# -gt 1 ] && [[ $2 =~ ^[0-9]+$ ]]; then port=$2; shift; fi ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown argument '$1' (see --help)" >&2; exit 2 ;;
  esac
  shift
done

"$root/scripts/install-deps.sh" "$root/scripts/packages.txt" "$root/scripts/packages-web.txt"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=${TESSEL_JOBS:-$(nproc 2>/dev/null || echo 2)}
[ "$jobs" -gt 8 ] && jobs=8

echo "== web: libraries for the browser"
libs=$("$root/scripts/web/libraries.sh" | sed -n 's/^sdl2=//p')
libs=$(dirname "$libs")/prefixes
[ -d "$libs/sdl2" ] || { echo "web.sh: the browser libraries were not built" >&2; exit 1; }

dir="$root/build-web"
mkdir -p "$dir"

# The app icons are painted by the native icon painter (tools/webicons); the sounds need no
# step: the page synthesises them when it starts.
echo "== web: the app icons"
"$root/scripts/build.sh" release webicons
mkdir -p "$dir/icons"
"$root/build/tools/webicons" "$dir/icons"

# The fonts, cut to the letters the game's four languages write (and whatever else its texts
# hold), which makes them a tenth of their size.
echo "== web: the fonts"
"$root/scripts/web/fonts.sh" /usr/share/fonts/truetype/dejavu "$dir/fonts"

echo "== web: the game"
# ccache serves em++ as it does the native compiler.
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null 2>&1; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
if [ ! -f "$dir/CMakeCache.txt" ]; then
  emcmake cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTESSEL_WEB_LIBS="$libs" -DTESSEL_WEB_FONTS="$dir/fonts" -DTESSEL_WEB_ICONS="$dir/icons"
else
  emcmake cmake -S "$root" -B "$dir" -DTESSEL_WEB_LIBS="$libs" -DTESSEL_WEB_FONTS="$dir/fonts" \
    -DTESSEL_WEB_ICONS="$dir/icons" >/dev/null
fi
cmake --build "$dir" -j "$jobs" --target tessel-isles
echo "web: built $dir/index.html (version $(cat "$dir/version.txt"))"
# What a player downloads, as the server sends it (gzip).
python3 "$root/scripts/web/serve.py" --sizes "$dir"

if [ "$serve" -eq 1 ]; then
  exec python3 "$root/scripts/web/serve.py" "$dir" "$port"
fi
