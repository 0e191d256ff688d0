#!/usr/bin/env bash
# Builds the thread test with ThreadSanitizer in a build folder of its own and runs it; any
# report of the sanitizer fails the run.
# Usage: tsan.sh <build-folder>   (LXD_JOBS: parallel build jobs, default at most 6)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/tsan-build}
jobs=${LXD_JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLXD_SANITIZE=thread >/dev/null
# Only what the thread test needs: the libraries, the archive modules it loads, the test.
cmake --build "$build" -j"$jobs" --target test_threads >/dev/null
TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1 ${TSAN_OPTIONS:-}" \
  "$build/bin/test_threads" --gtest_brief=1
