#!/usr/bin/env bash
# Builds the library and runs the sample host against the sample data.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${LXD_BUILD_DIR:-$top/build}
"$top/scripts/setup.sh"
# LXD_SAMPLE_WORK keeps the work folder (and the rendered pages in it) after the run.
if [ -n "${LXD_SAMPLE_WORK:-}" ]; then
  work=$LXD_SAMPLE_WORK
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
export LXD_REGISTRY="$work/registry.ini"
export LXD_CONFIG_DIR="$top/config"
"$build/examples/lxd-sample-host" "$top/examples/data" "$work" "$@"
