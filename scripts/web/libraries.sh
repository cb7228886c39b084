#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SQLite, zlib, libpng, FreeType) from
# Debian's own source packages with emscripten, into a cache outside the clone:
#   ${TESSEL_WEB_CACHE:-${XDG_CACHE_HOME:-~/.cache}/tessel-isles-web}/<package>-<version>/
# Each is built once per version; later runs find it there and build nothing.
# Prints the prefix folders, one "NAME=PATH" a line, on standard output (progress on stderr).
set -euo pipefail

cache=${TESSEL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessel-isles-web}
jobs=${TESSEL_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}
[ "$jobs" -gt 8 ] && jobs=8
mkdir -p "$cache"

say() { echo "web: $*" >&2; }

# A private apt configuration that knows the source packages of the mirror the machine already
# uses; the system's own sources and package lists are left untouched.
apt_dir="$cache/apt"
apt_conf="$apt_dir/apt.conf"
setup_apt() {
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/parts"
  local suite uri
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  # The Debian archive itself (not the security archive nor any other vendor's).
  uri=$( (grep -rhs '^URIs:' /etc/apt/sources.list.d/ | awk '{print $2}' || true
    grep -hs '^deb ' /etc/apt/sources.list | awk '{print $2}' || true) |
    grep -E '/debian/?$' | head -n 1 || true)
  uri=${uri:-http://deb.debian.org/debian}
  cat >"$apt_dir/sources.list" <<EOF
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $suite main
EOF
  cat >"$apt_conf" <<EOF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/parts";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache::Archives "$apt_dir/archives";
Dir::Cache::pkgcache "$apt_dir/pkgcache.bin";
Dir::Cache::srcpkgcache "$apt_dir/srcpkgcache.bin";
APT::Sandbox::User "root";
EOF
  if ! ls "$apt_dir/lists/"*Sources* >/dev/null 2>&1; then
    say "fetching the list of Debian source packages ($uri $suite)"
    APT_CONFIG="$apt_conf" apt-get update -qq >&2 || true
  fi
  ls "$apt_dir/lists/"*Sources* >/dev/null 2>&1 ||
    { say "could not fetch the list of Debian source packages from $uri"; exit 1; }
}

source_version() {
  { APT_CONFIG="$apt_conf" apt-cache showsrc "$1" 2>/dev/null || true; } |
    awk -v p="$1" '$1 == "Package:" {ok = ($2 == p)} ok && $1 == "Version:" {print $2; exit}'
}

# Unpacks source package $1 at version $2 into $3 (once).
fetch_source() {
  local pkg=$1 version=$2 into=$3
  [ -f "$into/.unpacked" ] && return 0
  rm -rf "$into" && mkdir -p "$into"
  say "downloading the source of $pkg $version"
  (cd "$into" && APT_CONFIG="$apt_conf" apt-get source -qq "$pkg=$version" >&2)
  touch "$into/.unpacked"
}

src_dir() { find "$1" -mindepth 1 -maxdepth 1 -type d | head -n 1; }

export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
toolchain=$(dirname "$(readlink -f "$(command -v emcc)")")/cmake/Modules/Platform/Emscripten.cmake
[ -f "$toolchain" ] || toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

# cmake_build NAME SOURCE PREFIX ARGS...: configure with emscripten, build, install.
cmake_build() {
  local name=$1 src=$2 prefix=$3
  shift 3
  local build="$prefix.build"
  rm -rf "$build"
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$build.log" 2>&1 ||
    { tail -n 40 "$build.log" >&2; say "configuring $name failed (log: $build.log)"; exit 1; }
  cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 &&
    cmake --install "$build" >>"$build.log" 2>&1 ||
    { tail -n 40 "$build.log" >&2; say "building $name failed (log: $build.log)"; exit 1; }
  rm -rf "$build"
}

# build_library PACKAGE: the cached prefix of that source package, built when missing.
build_library() {
  local pkg=$1 version prefix work src
  version=$(source_version "$pkg")
  [ -n "$version" ] || { say "no source package $pkg in the Debian lists"; exit 1; }
  prefix="$cache/$pkg-${version//:/_}"
  if [ ! -f "$prefix/.built" ]; then
    work="$cache/src/$pkg-${version//:/_}"
    fetch_source "$pkg" "$version" "$work"
    src=$(src_dir "$work")
    rm -rf "$prefix"
    case "$pkg" in
      libsdl2)
        say "building SDL2 $version for the browser (its configure step takes about 3 minutes)"
        cmake_build SDL2 "$src" "$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF ;;
      sqlite3)
        say "making the SQLite $version amalgamation"
        (cd "$src" && { [ -f sqlite3.c ] || { ./configure >/dev/null && make -j "$jobs" sqlite3.c >/dev/null; }; }) >&2
        mkdir -p "$prefix/src" "$prefix/include"
        cp "$src/sqlite3.c" "$prefix/src/" && cp "$src/sqlite3.h" "$prefix/include/" ;;
      zlib)
        say "building zlib $version for the browser"
        (cd "$src" && emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
          emmake make -j "$jobs" libz.a >/dev/null && emmake make install >/dev/null) >&2 ;;
      libpng1.6)
        say "building libpng $version for the browser"
        cmake_build libpng "$src" "$prefix" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
          -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY="$cache/prefixes/zlib/lib/libz.a" \
          -DZLIB_INCLUDE_DIR="$cache/prefixes/zlib/include" ;;
      freetype)
        say "building FreeType $version for the browser"
        cmake_build FreeType "$src" "$prefix" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
          -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
          -DZLIB_LIBRARY="$cache/prefixes/zlib/lib/libz.a" \
          -DZLIB_INCLUDE_DIR="$cache/prefixes/zlib/include" ;;
    esac
    touch "$prefix/.built"
  fi
  mkdir -p "$cache/prefixes"
  ln -sfn "$prefix" "$cache/prefixes/${2:-$pkg}"
  echo "${2:-$pkg}=$prefix"
}

setup_apt
build_library sqlite3 sqlite
build_library zlib zlib
build_library libpng1.6 png
build_library freetype freetype
build_library libsdl2 sdl2
