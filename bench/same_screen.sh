#!/bin/bash
# Checks that the same-window floor shows what the program shows right after start-up: both started in
# turn under one X server, their client areas (971 x 521, under the 25-pixel menu bar) grabbed once the
# start view is painted and compared pixel for pixel, and their icons compared. Run by bench/run.sh;
# on its own it starts an X server:
#
#   bench/same_screen.sh [BUILD_DIR]     ALLOWED (default 0) differing pixels pass.
set -euo pipefail

BUILD=$(cd "${1:-build}" && pwd)
ALLOWED=${ALLOWED:-0}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$BUILD"
fi
XPROBE=$BUILD/bench/xprobe
SCRATCH=$(mktemp -d /tmp/tivolane-screen-XXXXXX)
trap 'rm -rf "$SCRATCH"' EXIT
# shellcheck source=bench/probe.sh
. "$(dirname "$0")/probe.sh"

# Grabs the client area and the icon of a program's start view.
shoot() {  # title program name
  # Awaiting the shapes only, then giving the text time to come: a text that differs is reported
  # with the other differing pixels.
  launch "$1" "$START_VIEW_SHAPES" "$2"
  sleep 1
  "$XPROBE" grab "$WIN" 0 25 971 521 "$SCRATCH/$3.ppm" || { echo "same_screen.sh: cannot grab $2" >&2; stop; exit 1; }
  xprop -id "$WIN" -notype _NET_WM_ICON >"$SCRATCH/$3.icon"
  grep -q "Icon (" "$SCRATCH/$3.icon" || { echo "same_screen.sh: $2 shows no icon" >&2; stop; exit 1; }
  stop
}
shoot "$OURS_TITLE" "$BUILD/tivolane" ours
shoot "$WINDOW_FLOOR_TITLE" "$BUILD/bench/floor-window" window

"$XPROBE" compare "$SCRATCH/ours.ppm" "$SCRATCH/window.ppm" >"$SCRATCH/compare.out"
differing=$(tail -n 1 "$SCRATCH/compare.out" | awk '{ print $1 }')
echo "same-window floor against ours, client area 971 x 521: $differing differing pixels (allowed: $ALLOWED)"
if [ "$differing" -gt 0 ]; then
  echo "  x,y (client area)  ours  floor"
  head -n -1 "$SCRATCH/compare.out" | sed 's/^/  /'
fi
if ! cmp -s "$SCRATCH/ours.icon" "$SCRATCH/window.icon"; then
  echo "same_screen.sh: the icons differ" >&2
  exit 1
fi
echo "same-window floor against ours, icon: the same"
[ "$differing" -le "$ALLOWED" ]
