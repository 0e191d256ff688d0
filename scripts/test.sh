#!/usr/bin/env bash
# Builds everything and runs every test through CTest.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${LXD_BUILD_DIR:-$top/build}
"$top/scripts/setup.sh"
cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 900
