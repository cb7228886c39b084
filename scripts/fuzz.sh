#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while. Usage: scripts/fuzz.sh [SECONDS]
# The targets are those fuzz/CMakeLists.txt declares (it writes their names to fuzzers.txt).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
dir="$root/build-fuzz"
jobs=$(nproc 2>/dev/null || echo 2)
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
[ -f "$dir/CMakeCache.txt" ] || cmake -S "$root" -B "$dir" "${generator[@]}" \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSEL_FUZZ=ON -DTESSEL_TESTS=OFF -DTESSEL_BENCH=OFF
cmake --build "$dir" -j "$jobs" --target fuzzers
# One target a core at a time: each still fuzzes for the whole time given, on a core of its own.
running=()
finish() {
  local status=0 target
  for target in "${running[@]}"; do
    wait "${pids[$target]}" || { echo "fuzz target $target failed:"; tail -40 "$dir/fuzz_$target.log"; status=1; }
  done
  running=()
  [ "$status" -eq 0 ] || exit 1
}
declare -A pids
while read -r target; do
  [ -n "$target" ] || continue
  corpus="$dir/corpus/$target"
  mkdir -p "$corpus"
  flags=()
  [ -f "$root/fuzz/$target.dict" ] && flags+=(-dict="$root/fuzz/$target.dict")
  if [ -f "$root/fuzz/$target.options" ]; then
    while read -r flag; do [ -n "$flag" ] && flags+=("$flag"); done <"$root/fuzz/$target.options"
  fi
  echo "fuzzing $target for ${seconds}s"
  # The writable corpus comes first so the seeds in fuzz/corpus stay as they are.
  "$dir/fuzz/fuzz_$target" -max_total_time="$seconds" "${flags[@]}" "$corpus" \
    "$root/fuzz/corpus/$target" 2>"$dir/fuzz_$target.log" </dev/null &
  pids[$target]=$!
  running+=("$target")
  [ "${#running[@]}" -lt "$jobs" ] || finish
done <"$dir/fuzz/fuzzers.txt"
finish
