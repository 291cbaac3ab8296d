#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite (headless: no display or sound card needed).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/build.sh"
ctest --test-dir "${SAUCELARK_BUILD_DIR:-$root/build}" --output-on-failure --parallel "$(nproc)"
