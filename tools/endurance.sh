#!/usr/bin/env bash
# The long endurance run of the bot (the test suite runs a 250-round slice of it):
#   tools/endurance.sh [--sanitize] [--rounds-per-table N] [--long-rounds N]
# 1. Every table of data/levels (campaign rounds and the two quick-play tables) in each of the three modes, N bot
#    rounds each (default 7: 482 x 3 x 7 = 10,122 rounds), one process per table and mode, as many at once as
#    there are cores. A run that crashes, reports on stderr (the sanitizer build reports there) or ends with fewer
#    round lines than asked (a round that never ended) is counted and kept in the report folder.
# 2. One long process playing quick play over random tables of all 48 states (default 2,000 rounds), whose
#    resident memory is sampled once a second: the first sample after its first ten rounds and the last one
#    show whether memory grows over a long session.
# Figures go to standard output; the logs of failed runs to build/endurance/ (build-asan/endurance/ with
# --sanitize, which uses the sanitizer build of tools/test.sh --sanitize).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SAUCELARK_BUILD_DIR:-$root/build}"
rounds=7
long=2000
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize) build="${SAUCELARK_SANITIZE_DIR:-$root/build-asan}" ;;
    --rounds-per-table) rounds="$2"; shift ;;
    --long-rounds) long="$2"; shift ;;
    *) echo "usage: tools/endurance.sh [--sanitize] [--rounds-per-table N] [--long-rounds N]" >&2; exit 2 ;;
  esac
  shift
done
game="$build/saucelark"
data="${SAUCELARK_SHARED_DATA:-$root/build}"
[ -x "$game" ] || { echo "endurance: $game is not built (tools/build.sh, or tools/test.sh --sanitize)" >&2; exit 2; }
report="$build/endurance"
rm -rf "$report"
mkdir -p "$report/failed"
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# One table in one mode: prints "rounds crashed reported stuck peakKiB".
one_table() {
  local table="$1" mode="$2" rounds="$3" game="$4" data="$5" report="$6"
  local work
  work="$(mktemp -d)"
  local options=(--play "$table" --mode "$mode" --states 4)
  case "$table" in 3peaks|5peaks) options=(--play "$table" --mode "$mode") ;; esac
  local status=0
  /usr/bin/time -f '%M' -o "$work/peak" "$game" --headless --fixed-ticks 20 --data "$data" --home "$work/home" \
    --max-ticks 2000000 --seed "$(echo "$table $mode" | cksum | cut -d" " -f1)" "${options[@]}" --bot "$rounds" > "$work/out" 2> "$work/err" || status=$?
  local played crashed=0 reported=0 stuck=0
  played="$(grep -c '^round=' "$work/out" || true)"
  [ "$status" -eq 0 ] || crashed=1
  [ -s "$work/err" ] && reported=1
  [ "$played" -eq "$rounds" ] || stuck=1
  if [ $((crashed + reported + stuck)) -gt 0 ]; then
    cp "$work/out" "$report/failed/$table-$mode.out"
    cp "$work/err" "$report/failed/$table-$mode.err"
  fi
  echo "$played $crashed $reported $stuck $(tail -n 1 "$work/peak" 2> /dev/null || echo 0)"
  rm -rf "$work"
}
export -f one_table

start=$SECONDS
for mode in casual normal hard; do
  for file in "$data"/data/levels/*.xml; do
    echo "$(basename "$file" .xml) $mode"
  done
done | xargs -P "$(nproc)" -n 2 bash -c 'one_table "$0" "$1" '"$rounds $game $data $report" > "$report/tables.txt"

awk '{ played += $1; crashed += $2; reported += $3; stuck += $4; runs += 1; if ($5 > peak) peak = $5 }
     END { printf "tables x modes: %d runs, %d rounds played, %d crashed, %d with sanitizer or error output, %d with a round that never ended, highest peak memory %.1f MiB\n", runs, played, crashed, reported, stuck, peak / 1024 }' \
  "$report/tables.txt"
echo "endurance: the table pass took $((SECONDS - start)) s"

# The long session: resident memory sampled while one process plays on.
start=$SECONDS
work="$(mktemp -d)"
"$game" --headless --fixed-ticks 20 --data "$data" --home "$work/home" --max-ticks 200000000 --seed 1 --quick 2 \
  --states 48 --bot "$long" > "$work/out" 2> "$work/err" &
pid=$!
first=""
last=""
while kill -0 "$pid" 2> /dev/null; do
  rss="$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status" 2> /dev/null || true)"
  if [ -n "$rss" ]; then
    last="$rss"
    if [ -z "$first" ] && [ "$(grep -c '^round=' "$work/out" || true)" -ge 10 ]; then first="$rss"; fi
  fi
  sleep 1
done
status=0
wait "$pid" || status=$?
played="$(grep -c '^round=' "$work/out" || true)"
awk -v played="$played" -v long="$long" -v status="$status" -v errors="$(stat -c %s "$work/err")" \
  -v first="${first:-0}" -v last="${last:-0}" 'BEGIN { printf "long session: %d of %d rounds played, exit code %d, %d bytes of error output, resident memory %.1f MiB after 10 rounds and %.1f MiB at the end\n", played, long, status, errors, first / 1024, last / 1024 }'
[ -s "$work/err" ] && cp "$work/err" "$report/failed/long-session.err"
rm -rf "$work"
echo "endurance: the long session took $((SECONDS - start)) s"
