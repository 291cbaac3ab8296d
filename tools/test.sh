#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite (headless: no display or sound card needed).
#   tools/test.sh              the normal build in ./build
#   tools/test.sh --sanitize   the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer in
#                              ./build-asan (first report fails the test); the data folder is the normal build's
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
normal="${SAUCELARK_BUILD_DIR:-$root/build}"
if [ "${1:-}" = "--sanitize" ]; then
  # The normal build makes the data folder (a content tool's output does not depend on how the game is built).
  "$root/tools/build.sh"
  asan="${SAUCELARK_SANITIZE_DIR:-$root/build-asan}"
  SAUCELARK_BUILD_DIR="$asan" "$root/tools/build.sh" -DSAUCELARK_SANITIZE=ON -DSAUCELARK_SHARED_DATA="$normal"
  export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:check_initialization_order=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0"
  ctest --test-dir "$asan" --output-on-failure --parallel "$(nproc)"
  exit
fi
"$root/tools/build.sh"
ctest --test-dir "$normal" --output-on-failure --parallel "$(nproc)"
