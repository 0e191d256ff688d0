#!/usr/bin/env bash
# Builds everything and runs every test through CTest.
# LXD_SANITIZE=address,undefined: the same in a sanitizer build of its own (build-sanitize-...).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/build_folder.sh"
"$top/scripts/setup.sh"
cd "$build"
if [ -n "$sanitize" ]; then
  # A report fails the test that caused it.
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:halt_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
fi
ctest --output-on-failure -j"${LXD_JOBS:-$(nproc)}" --timeout 900
