#!/usr/bin/env bash
# Speaks a caption file as one narration track: each <line time="ms">text</line> is said by Festival's HTS voice at
# the start of the time its caption is on screen (a one-second fade in, the line's time, a one-second fade out),
# then the track is brought to the sound effects' level (-18 dBFS RMS, peaks under -1 dBFS) and saved as OGG.
#   narrate.sh <captions.xml> <out.ogg>
set -euo pipefail
captions="$1"
output="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
voice="(voice_cmu_us_slt_arctic_hts)"
rate=44100
lead=0.6 # seconds of quiet before each line, while its caption fades in

index=0
parts=()
# One caption per line element: the time attribute, a tab, the text.
while IFS=$'\t' read -r milliseconds text; do
  [ -n "$text" ] || continue
  slot=$(awk -v ms="$milliseconds" 'BEGIN { printf "%.3f", ms / 1000 + 2 }')
  printf '%s\n' "$text" > "$work/line$index.txt"
  text2wave -eval "$voice" -o "$work/raw$index.wav" "$work/line$index.txt" > /dev/null
  sox "$work/raw$index.wav" -r $rate -c 1 -b 16 "$work/speech$index.wav" pad $lead 0
  spoken=$(soxi -D "$work/speech$index.wav")
  if awk -v a="$spoken" -v b="$slot" 'BEGIN { exit !(a > b) }'; then
    echo "narrate: $captions: line $((index + 1)) lasts ${spoken}s, longer than its caption's ${slot}s" >&2
    exit 1
  fi
  sox "$work/speech$index.wav" "$work/part$index.wav" pad 0 "$(awk -v a="$spoken" -v b="$slot" 'BEGIN { printf "%.3f", b - a }')"
  parts+=("$work/part$index.wav")
  index=$((index + 1))
done < <(sed -n 's/.*<line[^>]*time="\([0-9]*\)"[^>]*>\(.*\)<\/line>.*/\1\t\2/p' "$captions" \
  | sed -e 's/&amp;/\&/g' -e "s/&apos;/'/g" -e 's/&quot;/"/g')
[ "$index" -gt 0 ] || { echo "narrate: $captions has no lines" >&2; exit 1; }

sox "${parts[@]}" "$work/all.wav"
# RMS over the whole track, pauses included, as the effects are measured over their whole sound.
rms=$(sox "$work/all.wav" -n stats 2>&1 | awk '/RMS lev dB/ { print $4 }')
gain=$(awk -v r="$rms" 'BEGIN { printf "%.2f", -18 - r }')
sox "$work/all.wav" "$work/level.wav" gain -l "$gain"
peak=$(sox "$work/level.wav" -n stats 2>&1 | awk '/Pk lev dB/ { print $4 }')
if awk -v p="$peak" 'BEGIN { exit !(p > -1) }'; then
  sox "$work/level.wav" "$work/level2.wav" gain -n -1
  mv "$work/level2.wav" "$work/level.wav"
fi
mkdir -p "$(dirname "$output")"
sox "$work/level.wav" -C 4 "$output"
sox "$output" -n stats 2>&1 | awk -v f="$(basename "$output")" \
  '/RMS lev dB/ { r = $4 } /Pk lev dB/ { p = $4 } END { printf "narrate: %s  RMS %s dBFS  peak %s dBFS\n", f, r, p }'
echo "narrate: $(basename "$output")  $(soxi -D "$output") s"
