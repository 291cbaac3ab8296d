#!/usr/bin/env bash
# Installs what is missing, then configures and builds the game, its tools, its data folder and its tests.
# Arguments are passed on to cmake when it configures (tools/test.sh --sanitize gives its options this way).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/setup.sh"
build="${SAUCELARK_BUILD_DIR:-$root/build}"
# ccache keeps compiled objects across build folders and checkouts; paths inside the checkout are made relative.
launcher=()
if command -v ccache > /dev/null; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" > /dev/null
cmake --build "$build" --parallel "$(nproc)"
