#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and builds.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/build_folder.sh"

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libgumbo-dev libxml2-dev
  libsimpleini-dev libzip-dev libzstd-dev zlib1g-dev libsodium-dev libsqlite3-dev
  clang libclang-rt-14-dev
  python3 python3-dbfread python3-dbf libdbd-xbase-perl
  zip unzip
  libcurl4-openssl-dev ca-certificates openssl libcpp-httplib-dev libssl-dev
  libxapian-dev
  unixodbc-dev tdsodbc libsqliteodbc
  libfontconfig-dev fonts-dejavu-core
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=${LXD_JOBS:-$(nproc)}
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=${LXD_BUILD_TYPE:-RelWithDebInfo} -DLXD_SANITIZE="$sanitize" >/dev/null
cmake --build "$build" -j"$jobs"
