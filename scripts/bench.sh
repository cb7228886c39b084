#!/usr/bin/env bash
# Builds and runs every benchmark. Extra arguments go to each program, for example
#   scripts/bench.sh --benchmark_format=json
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release
for b in "$root"/build/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")" >&2
  "$b" "$@"
done
