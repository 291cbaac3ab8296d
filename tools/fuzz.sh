#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan and UBSan) into build-fuzz and runs them.
#   tools/fuzz.sh NAME SECONDS     fuzzes one reader for that long (names: tools/fuzz.sh --list)
#   tools/fuzz.sh --all SECONDS    each reader in turn for that long (CI runs a few seconds of each)
#   tools/fuzz.sh --cpu NAME SECONDS  fuzzes one reader until it has used that much processor time (a reader that
#                                  writes files, or one sharing the cores, takes longer in wall time)
# The corpus of each reader grows in build-fuzz/corpus/NAME, seeded from the shipped data folder (of ./build, or
# $SAUCELARK_BUILD_DIR) and tests/fuzz/seeds/NAME. A crash, hang or leak leaves its input in
# build-fuzz/findings/NAME/ and ends the script with an error: turn it into a fixture of the normal suite.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SAUCELARK_FUZZ_DIR:-$root/build-fuzz}"
data="${SAUCELARK_BUILD_DIR:-$root/build}/data"
names=(level layout menu slides imagelist soundlist texttable settings profile png jpeg script store achievements story
  captions)

usage() {
  echo "usage: tools/fuzz.sh NAME SECONDS | --cpu NAME SECONDS | --all SECONDS | --list" >&2
  exit 2
}

# The shipped files and committed seeds of one reader.
seeds() {
  case "$1" in
    level) ls "$data"/levels/*.xml ;;
    layout) ls "$data"/xml/layouts/*.xml ;;
    menu) ls "$data"/xml/menus/*.xml ;;
    slides) ls "$data"/xml/slides/*.xml ;;
    imagelist) ls "$data"/xml/resources/images.xml; find "$data/graphics" -name '*.xml' ;;
    soundlist) ls "$data"/xml/resources/sounds.xml ;;
    texttable) ls "$data"/text/*.xml ;;
    settings) ls "$data"/Default.ini ;;
    png) find "$data" -name '*.png' -size -8k | sort | head -n 20 ;;
    jpeg) find "$data" -name '*.jpg' -printf '%s %p\n' | sort -n | head -n 1 | cut -d' ' -f2- ;;
    store) ls "$data"/graphics/store/store.xml ;;
    achievements) ls "$data"/xml/game/achievements.xml ;;
    story) ls "$data"/text/storyText.xml "$data"/xml/game/recipes.xml ;;
    captions) ls "$data"/text/introText.xml "$data"/text/outroText.xml "$data"/text/credits_text.xml ;;
  esac 2> /dev/null || true
  if [ -d "$root/tests/fuzz/seeds/$1" ]; then find "$root/tests/fuzz/seeds/$1" -type f; fi
}

# Sets cpu to the processor seconds (user and system) of every finished child of this script so far (times must run
# in this shell, not in a subshell, to see them).
count_children_cpu() {
  times > "$build/times.txt"
  cpu=$(awk 'END { t = 0; for (i = 1; i <= 2; i++) { split($i, p, "m"); t += p[1] * 60 + p[2] } printf "%d", t }' \
    "$build/times.txt")
}

build_targets() {
  "$root/tools/setup.sh"
  local launcher=()
  if command -v ccache > /dev/null; then
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSAUCELARK_FUZZ=ON \
    "${launcher[@]}" > /dev/null
  cmake --build "$build" --target "$@" --parallel "$(nproc)"
}

run_one() {
  local name="$1" seconds="$2"
  local corpus="$build/corpus/$name" findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  seeds "$name" | while read -r file; do cp -n "$file" "$corpus/" 2> /dev/null || true; done
  echo "fuzz: $name for ${seconds}s ($(ls "$corpus" | wc -l) inputs in the corpus)"
  # No leak of any reader may go unseen; a reader stuck for 10 s on one input is a hang.
  if ! ASAN_OPTIONS=detect_leaks=1 "$build/fuzz/fuzz_$name" "$corpus" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/" \
    > "$build/fuzz-$name.log" 2>&1; then
    tail -n 60 "$build/fuzz-$name.log" >&2
    echo "fuzz: $name FAILED; the input is in $findings/" >&2
    return 1
  fi
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$build/fuzz-$name.log" | tr '\n' ' '
  echo
}

[ $# -ge 1 ] || usage
case "$1" in
  --list) printf '%s\n' "${names[@]}" ;;
  --all)
    [ $# -eq 2 ] || usage
    build_targets fuzz_all
    failed=0
    for name in "${names[@]}"; do run_one "$name" "$2" || failed=1; done
    exit $failed
    ;;
  --cpu)
    [ $# -eq 3 ] || usage
    printf '%s\n' "${names[@]}" | grep -qx "$2" || usage
    build_targets "fuzz_$2"
    # Runs again with the time left until the reader has had its processor time; the corpus carries over.
    count_children_cpu
    used=$cpu
    goal=$((used + $3))
    while [ "$used" -lt "$goal" ]; do
      run_one "$2" "$((goal - used))" || exit 1
      count_children_cpu
      [ "$cpu" -gt "$used" ] || { echo "fuzz: $2 used no processor time; stopping" >&2; exit 1; }
      used=$cpu
      echo "fuzz: $2 has used $((used + $3 - goal))s of processor time"
    done
    ;;
  *)
    [ $# -eq 2 ] || usage
    printf '%s\n' "${names[@]}" | grep -qx "$1" || usage
    build_targets "fuzz_$1"
    run_one "$1" "$2"
    ;;
esac
