#!/usr/bin/env bash
# Writes the game's manual page from its --help text: manpage.sh GAME OUTPUT VERSION
# Each "  --option ARGS   text" line of the help becomes one entry of the OPTIONS section.
set -euo pipefail
game="$1"
output="$2"
version="$3"
help="$("$game" --help)"
{
  echo ".TH SAUCELARK 6 \"\" \"saucelark $version\" \"Games\""
  echo ".SH NAME"
  echo "saucelark \\- Saucelark: USA, a cooking-themed tri-peaks solitaire"
  echo ".SH SYNOPSIS"
  echo ".B saucelark"
  echo "[\\fIoptions\\fR]"
  echo ".SH DESCRIPTION"
  echo "A casual tri-peaks solitaire: a campaign over 48 US states, four mini-games, player profiles, a store"
  echo "and achievements. Settings, profiles, the error log and screenshots are kept in"
  echo ".IR \$XDG_DATA_HOME/saucelark-usa/"
  echo "(by default"
  echo ".IR ~/.local/share/saucelark-usa/ )."
  echo ".SH OPTIONS"
  printf '%s\n' "$help" | awk '
    /^  -/ {
      line = substr($0, 3)
      # The option and its arguments end where two spaces begin the description.
      split_at = index(line, "  ")
      if (split_at == 0) { option = line; text = "" }
      else { option = substr(line, 1, split_at - 1); text = substr(line, split_at); sub(/^ +/, "", text) }
      gsub(/-/, "\\-", option)
      n = split(option, words, " ")
      printf ".TP\n\\fB%s\\fR", words[1]
      for (i = 2; i <= n; ++i) printf " \\fI%s\\fR", words[i]
      printf "\n%s\n", text
    }'
  echo ".SH FILES"
  echo ".TP"
  echo ".I share/saucelark-usa/data/"
  echo "the game'\''s pictures, sounds, texts and tables, found beside the executable'\''s folder"
} > "$output"
