#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each one for a bounded time.
# Usage: fuzz.sh <build-folder>   (LXD_FUZZ_SECONDS: seconds per target, default 20)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/fuzz-build}
seconds=${LXD_FUZZ_SECONDS:-20}
ls "$top"/tests/fuzz/*_fuzz.cpp >/dev/null 2>&1 || { echo "no fuzz targets"; exit 0; }
CC=clang CXX=clang++ cmake -S "$top/tests/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
status=0
for src in "$top"/tests/fuzz/*_fuzz.cpp; do
  name=$(basename "$src" .cpp)
  corpus="$build/corpus-$name"
  mkdir -p "$corpus"
  seeds="$top/tests/fuzz/corpus/$name"
  [ -d "$seeds" ] || seeds=""
  echo "fuzz: $name for ${seconds}s"
  if ! "$build/$name" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 \
        -artifact_prefix="$build/$name-" "$corpus" $seeds >"$build/$name.log" 2>&1; then
    echo "fuzz: $name FAILED"; tail -n 40 "$build/$name.log"; status=1
  fi
done
exit $status
