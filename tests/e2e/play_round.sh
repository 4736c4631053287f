#!/bin/bash
# A pupil's whole road from outside, with real mouse and key events: register, choose the name, play a
# full 80-second round reading each question off the screen, one wrong answer on purpose, continue, a
# level command, quit from the menu; then the player file's bytes.
# Usage: play_round.sh PROGRAM RESOURCES_DIR. Runs under an X server of its own.
set -euo pipefail

if [ -z "${PLAY_ROUND_OWN_DISPLAY:-}" ]; then
  PLAY_ROUND_OWN_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

PROGRAM=$(readlink -f "$1")
RESOURCES=$(readlink -f "$2")
HERE=$(dirname "$(readlink -f "$0")")
READ="python3 $HERE/read_window.py"
NAME=Camille

WORK=$(mktemp -d /tmp/tivolane-e2e-XXXXXX)
PID=""
cleanup() {
  [ -n "$PID" ] && kill "$PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "play_round: $*" >&2; exit 1; }

mkdir "$WORK/refs"
for png in "$RESOURCES"/*p.png; do convert "$png" -depth 8 "$WORK/refs/$(basename "$png" .png).ppm"; done

cd "$WORK"
"$PROGRAM" & PID=$!
WID=$(xdotool search --sync --onlyvisible --pid "$PID" | head -1)
sleep 1
eval "$(xdotool getwindowgeometry --shell "$WID")"   # X, Y: the window's top-left on the screen
WX=$X WY=$Y
MENU=25   # until the play view shows and the scale image gives the client area's place

shot() { import -window root -depth 8 "$WORK/shot.ppm"; }
# Clicks at a point of the client area.
click_at() { xdotool mousemove --sync $((WX + $1)) $((WY + MENU + $2)) click 1; sleep 0.3; }
type_text() { xdotool type --delay 60 "$1"; sleep 0.3; }
press() { xdotool key "$1"; sleep 0.3; }
pixel() { $READ pixel "$WORK/shot.ppm" $((WX + $1)) $((WY + MENU + $2)); }

# Register: the name field, all of its text replaced by the name, then "Inscrire".
click_at 290 81
press ctrl+a
type_text "$NAME"
click_at 275 120
[ -f "Eleves/VOSKG1/$NAME" ] || fail "registration wrote no player file"

# Choose the name in the player box, then "Jouer" and the start button.
click_at 200 277
press ctrl+a
type_text "$NAME"
click_at 232 394
click_at 586 412
STARTED=$(date +%s)

shot
ORIGIN=$($READ origin "$WORK/shot.ppm" "$WX" "$WY")
read -r CX CY <<<"$ORIGIN"
MENU=$((CY - WY))

answer() { type_text "$1"; press Return; }
right=0
wrong_done=0
while [ $(( $(date +%s) - STARTED )) -lt 60 ] && [ "$right" -lt 15 ]; do
  shot
  QUESTION=$($READ question "$WORK/shot.ppm" "$CX" "$CY" "$WORK/refs")
  read -r IMAGE POSITION NUMBER <<<"$QUESTION"
  if [ "$wrong_done" = 0 ] && [ "$right" = 3 ]; then
    answer 0   # never a number on the scale
    shot
    [ "$(pixel 340 403)" = "255 0 51" ] || fail "a wrong answer left the answer box $(pixel 340 403)"
    reds=$($READ count "$WORK/shot.ppm" $((CX + 372)) $((CY + 449)) 75 41 255 0 0)
    [ "$reds" -gt 50 ] || fail "a wrong answer showed no NON ($reds red pixels)"
    press BackSpace
    wrong_done=1
  fi
  answer "$NUMBER"
  shot
  [ "$(pixel 340 403)" = "255 255 255" ] || fail "$NUMBER on $IMAGE at $POSITION was not taken as right"
  right=$((right + 1))
done
[ "$wrong_done" = 1 ] || fail "no time left for the wrong answer"

# Another visible window of the program than the main one: the message box, or an open menu.
other_window() { xdotool search --onlyvisible --pid "$PID" 2>/dev/null | grep -v "^$WID\$" | head -1 || true; }

menu_item() {   # clicks the n-th of the four items of the "Fichier" menu
  xdotool mousemove --sync $((WX + 25)) $((WY + 12)) click 1
  sleep 0.5
  local popup
  popup=$(other_window)
  [ -n "$popup" ] || fail "the Fichier menu did not open"
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT * (2 * $1 - 1) / 8)) click 1
  sleep 0.5
}

# The round ends by itself: wait for the message box, then close it with Enter.
BOX=""
for _ in $(seq 1 60); do
  BOX=$(other_window)
  [ -n "$BOX" ] && break
  sleep 1
done
[ -n "$BOX" ] || fail "the round did not end"
ENDED=$(date +%s)
[ $((ENDED - STARTED)) -ge 70 ] || fail "the round ended after $((ENDED - STARTED)) s"
xdotool windowfocus --sync "$BOX"
press Return
sleep 0.5
[ -z "$(other_window)" ] || fail "Enter did not close the message box"
shot
[ "$(pixel 320 150)" = "128 255 0" ] || fail "no end-of-round panel after the message"
SAVED=$(printf 'Niveau atteint :\n1\nTes résultats :\nNiveau 1 - nombres 1 à 17 : %d points.' "$right")
[ "$(cat "Eleves/VOSKG1/$NAME")" = "$SAVED" ] || fail "the end of the round saved: $(cat "Eleves/VOSKG1/$NAME")"

# "Continuer", one right answer in the new round, then "Niveau suivant" from the "Fichier" menu.
click_at 428 93
click_at 586 412
shot
QUESTION=$($READ question "$WORK/shot.ppm" "$CX" "$CY" "$WORK/refs")
read -r IMAGE POSITION NUMBER <<<"$QUESTION"
answer "$NUMBER"

menu_item 2
LEVELLED=$(printf '%s\n2\nTes résultats :\nNiveau 1 - nombres 1 à 17 : %d points.\nNiveau 1 - nombres 1 à 17 : 1 points.' \
  "Niveau atteint :" "$right")
[ "$(cat "Eleves/VOSKG1/$NAME")" = "$LEVELLED" ] || fail "Niveau suivant saved: $(cat "Eleves/VOSKG1/$NAME")"

# "Quitter": nothing more to save (no point in the round set up at level 2), and the program ends.
menu_item 4
for _ in $(seq 1 50); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$PID" 2>/dev/null; then fail "Quitter did not end the program"; fi
wait "$PID" || fail "the program ended with status $?"
PID=""
printf '%s' "$LEVELLED" | cmp -s - "Eleves/VOSKG1/$NAME" || fail "Quitter changed the player file"
echo "play_round: $right right answers and one wrong, saved and read back"
