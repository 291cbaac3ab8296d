#!/usr/bin/env bash
# Installs the built game into a temporary prefix and checks it there: every file in its standard place, the
# desktop entry and metainfo valid, the game finding its data from the installed executable, and the .deb that
# CPack makes holding the same files.   install_test.sh BUILD_FOLDER
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d /tmp/saucelark-install-XXXXXX)"
trap 'rm -rf "$work"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > "$work/install.log"

expected=(
  bin/saucelark
  share/saucelark-usa/data/text/gameName.txt
  share/saucelark-usa/data/fonts/gamefont.otf
  share/applications/com.saucelark.usa.desktop
  share/metainfo/com.saucelark.usa.metainfo.xml
  share/icons/hicolor/48x48/apps/com.saucelark.usa.png
  share/icons/hicolor/128x128/apps/com.saucelark.usa.png
  share/icons/hicolor/256x256/apps/com.saucelark.usa.png
  share/icons/hicolor/scalable/apps/com.saucelark.usa.svg
  share/man/man6/saucelark.6.gz
)
for file in "${expected[@]}"; do
  [ -s "$prefix/$file" ] || fail "$file was not installed"
done
[ ! -e "$prefix/bin/data" ] || fail "a data folder was installed beside the executable"

desktop-file-validate "$prefix/share/applications/com.saucelark.usa.desktop" || fail "desktop entry invalid"
appstreamcli validate --no-net "$prefix/share/metainfo/com.saucelark.usa.metainfo.xml" > "$work/appstream.log" ||
  { cat "$work/appstream.log" >&2; fail "metainfo invalid"; }
zcat "$prefix/share/man/man6/saucelark.6.gz" | grep -q 'fB\\-\\-headless' || fail "the manual page lacks the options"

# The installed game finds its data relative to its own place and draws the first screen.
printf 'at 300\nscreenshot %s\nquit\n' "$work/shot.png" > "$work/script.txt"
(cd / && "$prefix/bin/saucelark" --headless --fixed-ticks 20 --home "$work/home" --script "$work/script.txt" \
   --max-ticks 5000) || fail "the installed game did not run"
[ -s "$work/shot.png" ] || fail "the installed game took no screenshot"

# The package holds the same files under /usr.
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/package" > "$work/cpack.log") ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$(ls "$work"/package/*.deb)"
contents="$(dpkg-deb -c "$deb")"
for file in "${expected[@]}"; do
  if [ "$file" = share/man/man6/saucelark.6.gz ]; then continue; fi
  grep -q "\./usr/$file\$" <<< "$contents" || fail "the package lacks /usr/$file"
done
grep -q "\./usr/share/man/man6/saucelark.6.gz" <<< "$contents" || fail "the package lacks the manual page"
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the package does not depend on SDL2"
echo "install test: all files in place, data found from the installed executable, package complete"
