# Sourced by the build scripts: the build folder and the sanitizers of this run.
# LXD_SANITIZE (e.g. "address,undefined") builds with those sanitizers in a folder of its own,
# build-sanitize-<list>; LXD_BUILD_DIR names the folder outright.
sanitize=${LXD_SANITIZE:-}
if [ -n "$sanitize" ]; then
  build=${LXD_BUILD_DIR:-$top/build-sanitize-${sanitize//,/-}}
else
  build=${LXD_BUILD_DIR:-$top/build}
fi
