#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build, the browser build
# played in headless Chromium (tests/web), then the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the tests of the background save writer under ThreadSanitizer, then
# a short run of each fuzz target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
"$root/scripts/install-deps.sh"

echo "== format check"
"$root/scripts/format.sh" --check

echo "== build and test"
"$root/scripts/build.sh" release
# The kill tests time their kills by the machine's speed: they run on their own, after the rest.
ctest --test-dir "$root/build" --output-on-failure -j "$jobs" -E '^KillTest\.'
ctest --test-dir "$root/build" --output-on-failure -R '^KillTest\.'

echo "== browser build and test (WebGL2 in headless Chromium)"
"$root/scripts/web.sh"
timeout -k 10 900 node --experimental-websocket "$root/tests/web/browser_test.mjs" "$root/build-web"

echo "== build and test with sanitizers"
"$root/scripts/build.sh" asan
# The leak checker misreads the dynamic thread-local storage of the GL driver it loads and then
# crashes at exit on some machines (a known fault of the sanitizer runtime); it still scans the
# static thread-local storage with this option.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 \
  UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" -E '^KillTest\.'
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 \
  UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -R '^KillTest\.'

echo "== the tests of the background save writer under ThreadSanitizer"
# Only the programs whose code writes on a thread of its own: the file writer, the preference
# store and the saved game that use it.
tsan_tests=(test_engine_storage test_engine_prefs test_game_persistence)
"$root/scripts/build.sh" tsan "${tsan_tests[@]}"
# Programs not built here are listed by CTest as *_NOT_BUILT.
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest --test-dir "$root/build-tsan" --output-on-failure -j "$jobs" -E '_NOT_BUILT$'

if [ -x "$root/scripts/fuzz.sh" ]; then
  echo "== fuzz briefly"
  "$root/scripts/fuzz.sh" 20
fi
echo "== all tests passed"
