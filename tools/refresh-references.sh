#!/usr/bin/env bash
# Rewrites the reference pictures of the gallery look test (tests/app/reference/) from a fresh run.
# Only after the change is intended: look at every new picture (and at git diff) before committing them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SAUCELARK_BUILD_DIR:-$root/build}"
cmake --build "$build" --target saucelark app_tests
SAUCELARK_REFRESH_REFERENCES=1 "$build/app_tests" --gtest_filter='GalleryLook.*'
rm -f "$root"/tests/app/reference/*.actual.png "$root"/tests/app/reference/*.diff.png
echo "References written to tests/app/reference/; review them before committing."
