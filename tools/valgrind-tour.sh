#!/usr/bin/env bash
# Runs the headless game under valgrind's memcheck through a tour of every screen: the start from an empty
# per-user folder (intro, title, name prompt), the gallery, the map, the store, a bot round with mini-games,
# quick play and each mini-game. Any invalid read or write, use of an uninitialised value or definite leak
# fails the run.
#   tools/valgrind-tour.sh [TICKS [STOP ...]]   each stop of the tour runs for about TICKS logic ticks (default
#                                               1500); with STOP names (start, gallery, map, store, round, quick,
#                                               match3, memory, pipes, burger) only those
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SAUCELARK_BUILD_DIR:-$root/build}"
ticks="${1:-1500}"
shift || true
only=" $* "
command -v valgrind > /dev/null || "$root/tools/setup.sh"
game="$build/saucelark"
[ -x "$game" ] || "$root/tools/build.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The start a new player sees: skip the intro, give a name, then look around the title screen.
cat > "$work/start.txt" << EOF
at 200
key Escape
at 600
type Tourist
key Return
at $ticks
quit
EOF
printf 'settle 3000\nat %d\nquit\n' "$ticks" > "$work/look.txt"
# A mini-game's clock keeps it from ever standing still, so its stop only waits.
printf 'at %d\nquit\n' "$ticks" > "$work/wait.txt"

stops=(
  "start|--script $work/start.txt"
  "gallery|--screen gallery --script $work/look.txt"
  "map|--screen map --states 5 --cash 5000 --script $work/look.txt"
  "store|--screen store --cash 5000 --script $work/look.txt"
  "round|--play ohio-3 --states 4 --seed 4 --bot 1"
  "quick|--quick 3 --bot 1"
  "match3|--minigame match3 --script $work/wait.txt"
  "memory|--minigame memory --script $work/wait.txt"
  "pipes|--minigame pipes --script $work/wait.txt"
  "burger|--minigame burger --script $work/wait.txt"
)
failed=0
for stop in "${stops[@]}"; do
  name="${stop%%|*}"
  options="${stop#*|}"
  if [ "$only" != "  " ] && [[ "$only" != *" $name "* ]]; then continue; fi
  start=$SECONDS
  # shellcheck disable=SC2086
  if valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
    --show-leak-kinds=definite --track-origins=no --log-file="$work/$name.vg" \
    "$game" --headless --fixed-ticks 20 --home "$work/home-$name" --max-ticks 400000 $options > /dev/null 2> "$work/$name.err"; then
    echo "valgrind: $name clean ($(grep -o 'ERROR SUMMARY: [0-9]* errors' "$work/$name.vg"), $((SECONDS - start)) s)"
  else
    echo "valgrind: $name FAILED" >&2
    cat "$work/$name.vg" "$work/$name.err" >&2
    failed=1
  fi
done
exit $failed
