#!/usr/bin/env bash
# Configures and builds one configuration. Usage: scripts/build.sh [release|asan|tsan] [targets...]
# TESSEL_JOBS sets the number of compile jobs (default: one per usable core).
# Compiles through ccache when it is installed (cmake/CompilerCache.cmake): its cache, outside
# the clone, serves every build kind and every clone on the machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-release}
shift || true
jobs=${TESSEL_JOBS:-$(nproc 2>/dev/null || echo 2)}

case "$kind" in
  release) dir="$root/build"; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  # AddressSanitizer and UndefinedBehaviorSanitizer, with the assertions on. Optimised for
  # debugging (-Og), with line tables: the tests take less than half the time they take
  # unoptimised, the build no longer than unoptimised (-O1 would cost a third more), and the
  # reports still name every frame by file and line.
  asan) dir="$root/build-asan"
        flags=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-Og -g1" -DTESSEL_SANITIZE=ON
               -DTESSEL_BENCH=OFF) ;;
  # ThreadSanitizer, for the tests of the code that writes on a thread of its own.
  # Optimised for debugging, with line tables: what its reports need, at under two thirds of the
  # compile time.
  tsan) dir="$root/build-tsan"
        flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-Og -g1 -DNDEBUG"
               -DTESSEL_SANITIZE_THREAD=ON -DTESSEL_BENCH=OFF) ;;
  *) echo "error: unknown build kind '$kind' (release, asan or tsan)" >&2; exit 2 ;;
esac

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$dir" "${generator[@]}" "${flags[@]}"
else
  cmake -S "$root" -B "$dir" "${flags[@]}" >/dev/null
fi
if [ $# -gt 0 ]; then
  cmake --build "$dir" -j "$jobs" --target "$@"
else
  cmake --build "$dir" -j "$jobs"
fi
