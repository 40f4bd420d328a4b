#!/usr/bin/env bash
# Shows every window and dialog of the editor and every page of setup on a virtual display
# with a window manager, saves one PNG per window into build/screens/ and a contact sheet of
# all of them (build/screens/contact-sheet.png). The windows are opened by the window tests
# that check their geometry, so the pictures show exactly what those tests saw. A second pass
# shows them again under a dark colour scheme (build/screens/dark-*.png, on the same sheet).
# Needs the window tests built (scripts/build.sh); exits 77 when xvfb-run or montage is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
out=$build/screens
for tool in xvfb-run montage; do
  command -v "$tool" > /dev/null || { echo "screens: $tool is missing" >&2; exit 77; }
done
if [ "${1:-}" != --on-display ]; then
  rm -rf "$out"
  mkdir -p "$out"
fi

# Runs inside the virtual display: a window manager draws the title bars, then the tests show
# each window on the real platform.
show_windows() {
  local wm=""
  if command -v openbox > /dev/null; then
    openbox > /dev/null 2>&1 &
    wm=$!
    sleep 1
  fi
  local status=0
  show_pass "$out" || status=1
  mkdir -p "$out/dark"
  TESSERA_DARK_PALETTE=1 show_pass "$out/dark" || status=1
  for shot in "$out"/dark/*.png; do
    if [ -e "$shot" ]; then mv "$shot" "$out/dark-$(basename "$shot")"; fi
  done
  rmdir "$out/dark"
  [ -n "$wm" ] && kill "$wm"
  return $status
}

# One pass of the window tests, saving into the folder given.
show_pass() {
  local status=0
  (cd "$root" && QT_QPA_PLATFORM=xcb TESSERA_SCREENS_DIR="$1" \
    "$build/bin/shell_ui_tests" --gtest_filter='VisibleWindows.*') || status=1
  (cd "$root" && QT_QPA_PLATFORM=xcb TESSERA_SCREENS_DIR="$1" \
    "$build/bin/setup_ui_tests" --gtest_filter='*EveryPageShowsAllItsControls*') || status=1
  return $status
}
if [ "${1:-}" = --on-display ]; then
  show_windows
  exit
fi

status=0
BUILD_DIR=$build xvfb-run -a -s "-screen 0 1600x1000x24" "$0" --on-display || status=1

shopt -s nullglob
shots=("$out"/*.png)
if [ ${#shots[@]} -eq 0 ]; then
  echo "screens: no window was saved" >&2
  exit 1
fi
montage -label '%t' -pointsize 12 -background '#d8dce2' \
  -geometry '480x480>+8+8' -tile 5x "${shots[@]}" "$out/contact-sheet.png"
echo "screens: ${#shots[@]} windows in $out, contact sheet $out/contact-sheet.png"
exit $status
