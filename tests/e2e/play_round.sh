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
fail() {
  echo "play_round: $*" >&2
  # The last screenshot, to see what the test saw.
  if [ -f "$WORK/shot.ppm" ]; then
    convert "$WORK/shot.ppm" "${TMPDIR:-/tmp}/tivolane-e2e-last-shot.png" 2>/dev/null &&
      echo "play_round: the last screenshot is ${TMPDIR:-/tmp}/tivolane-e2e-last-shot.png" >&2
  fi
  [ -f "$WORK/Eleves/VOSKG1/$NAME" ] && printf 'the player file holds:\n%s\n' "$(cat "$WORK/Eleves/VOSKG1/$NAME")" >&2
  exit 1
}

mkdir "$WORK/refs"
for png in "$RESOURCES"/*p.png; do convert "$png" -depth 8 "$WORK/refs/$(basename "$png" .png).ppm"; done

cd "$WORK"
"$PROGRAM" & PID=$!

# Waits until a command succeeds, trying again every 50 ms, for at most that many seconds; the test
# fails with the description when it never does.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$(( $(date +%s) + seconds ))
  until "$@"; do
    [ "$(date +%s)" -lt "$deadline" ] || fail "$what (waited $seconds s)"
    sleep 0.05
  done
}

WID=$(xdotool search --sync --onlyvisible --pid "$PID" | head -1)
eval "$(xdotool getwindowgeometry --shell "$WID")"   # X, Y: the window's top-left on the screen
WX=$X WY=$Y
MENU=25   # until the play view shows and the scale image gives the client area's place

shot() { import -window root -depth 8 "$WORK/shot.ppm"; }
# Clicks at a point of the client area.
click_at() { xdotool mousemove --sync $((WX + $1)) $((WY + MENU + $2)) click 1; }
type_text() { xdotool type --delay 60 "$1"; }
press() { xdotool key "$1"; }
pixel() { $READ pixel "$WORK/shot.ppm" $((WX + $1)) $((WY + MENU + $2)); }
# A fresh screenshot shows that color at a point of the client area.
shows() { shot; [ "$(pixel "$1" "$2")" = "$3" ]; }
title_is() { [ "$(xdotool getwindowname "$WID")" = "$1" ]; }
# The Commencer button's blue frame, over the answer box's right.
start_button_shown() { shows 500 360 "0 0 255"; }
start_button_gone() { shot; [ "$(pixel 500 360)" != "0 0 255" ]; }
# Columns of the answer box that hold the digits' blue: the blinking caret takes three at most.
digit_columns() { $READ columns "$WORK/shot.ppm" $((WX + 337)) $((WY + MENU + 370)) 137 67 0 0 255; }
box_holds_digits() { shot; [ "$(digit_columns)" -ge 8 ]; }
box_empty_and() { shot; [ "$(digit_columns)" -le 3 ] && [ "$(pixel 340 403)" = "$1" ]; }
file_is() { [ -f "Eleves/VOSKG1/$NAME" ] && [ "$(cat "Eleves/VOSKG1/$NAME")" = "$1" ]; }
program_ended() { ! kill -0 "$PID" 2>/dev/null; }

wait_for 10 "the window was never painted" shows 30 186 "221 221 255"

# Register: the name field, all of its text replaced by the name, then "Inscrire".
click_at 290 81
press ctrl+a
type_text "$NAME"
click_at 275 120
wait_for 10 "registration wrote no player file" test -f "Eleves/VOSKG1/$NAME"

# Choose the name in the player box, which loads the file and names the player in the title; then
# "Jouer" and the start button.
click_at 200 277
press ctrl+a
type_text "$NAME"
wait_for 10 "choosing $NAME did not load the file" \
  title_is " Identifier un nombre sur une graduation. Tu es $NAME et tu joues au niveau 1."
click_at 232 394
wait_for 10 "Jouer showed no start button" start_button_shown
click_at 586 412
wait_for 10 "the start button did not start the round" start_button_gone

shot
ORIGIN=$($READ origin "$WORK/shot.ppm" "$WX" "$WY")
read -r CX CY <<<"$ORIGIN"
MENU=$((CY - WY))

# Types a number into the answer box and, once the box shows it, presses Enter.
answer() {
  type_text "$1"
  wait_for 10 "the answer box never showed $1" box_holds_digits
  press Return
}
wrong_answer_shown() {
  shot
  [ "$(pixel 340 403)" = "255 0 51" ] && [ "$($READ count "$WORK/shot.ppm" $((CX + 372)) $((CY + 449)) 75 41 255 0 0)" -gt 50 ]
}
# How much of the round the gauge shows, in percent.
gauge() { $READ gauge "$WORK/shot.ppm" "$CX" "$CY"; }

# Answers while the round's own clock, read off its gauge, has most of the round left.
right=0
wrong_done=0
while [ "$right" -lt 15 ]; do
  shot
  [ "$(gauge)" -lt 70 ] || break
  QUESTION=$($READ question "$WORK/shot.ppm" "$CX" "$CY" "$WORK/refs")
  read -r IMAGE POSITION NUMBER <<<"$QUESTION"
  if [ "$wrong_done" = 0 ] && [ "$right" = 3 ]; then
    answer 0   # never a number on the scale
    wait_for 10 "a wrong answer turned the answer box no red or showed no NON" wrong_answer_shown
    press BackSpace
    wait_for 10 "Backspace left the wrong answer in the box" box_empty_and "255 0 51"
    wrong_done=1
  fi
  answer "$NUMBER"
  wait_for 10 "$NUMBER on $IMAGE at $POSITION was not taken as right" box_empty_and "255 255 255"
  right=$((right + 1))
done
[ "$wrong_done" = 1 ] || fail "no time left for the wrong answer"

# Another visible window of the program than the main one: the message box, or an open menu.
other_window() { xdotool search --onlyvisible --pid "$PID" 2>/dev/null | grep -v "^$WID\$" | head -1 || true; }
other_window_open() { OTHER=$(other_window); [ -n "$OTHER" ]; }
no_other_window() { [ -z "$(other_window)" ]; }

menu_item() {   # clicks the n-th of the four items of the "Fichier" menu
  xdotool mousemove --sync $((WX + 25)) $((WY + 12)) click 1
  wait_for 10 "the Fichier menu did not open" other_window_open
  eval "$(xdotool getwindowgeometry --shell "$OTHER")"
  xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT * (2 * $1 - 1) / 8)) click 1
}

# The round ends by itself: its message box opens once the gauge is full, at the round's last tick.
wait_for 100 "the round did not end" other_window_open
BOX=$OTHER
shot
[ "$(gauge)" = 100 ] || fail "the round ended with its gauge at $(gauge) %"
xdotool windowfocus --sync "$BOX"
press Return
wait_for 10 "Enter did not close the message box" no_other_window
wait_for 10 "no end-of-round panel after the message" shows 320 150 "128 255 0"
SAVED=$(printf 'Niveau atteint :\n1\nTes résultats :\nNiveau 1 - nombres 1 à 17 : %d points.' "$right")
wait_for 10 "the end of the round did not save its $right points" file_is "$SAVED"

# "Continuer", one right answer in the new round, then "Niveau suivant" from the "Fichier" menu.
click_at 428 93
wait_for 10 "Continuer showed no start button" start_button_shown
click_at 586 412
wait_for 10 "the start button did not start the next round" start_button_gone
shot
QUESTION=$($READ question "$WORK/shot.ppm" "$CX" "$CY" "$WORK/refs")
read -r IMAGE POSITION NUMBER <<<"$QUESTION"
answer "$NUMBER"
wait_for 10 "$NUMBER on $IMAGE at $POSITION was not taken as right" box_empty_and "255 255 255"

menu_item 2
LEVELLED=$(printf '%s\n2\nTes résultats :\nNiveau 1 - nombres 1 à 17 : %d points.\nNiveau 1 - nombres 1 à 17 : 1 points.' \
  "Niveau atteint :" "$right")
wait_for 10 "Niveau suivant did not save the round's point and level 2" file_is "$LEVELLED"

# "Quitter": nothing more to save (no point in the round set up at level 2), and the program ends.
menu_item 4
wait_for 10 "Quitter did not end the program" program_ended
wait "$PID" || fail "the program ended with status $?"
PID=""
printf '%s' "$LEVELLED" | cmp -s - "Eleves/VOSKG1/$NAME" || fail "Quitter changed the player file"
echo "play_round: $right right answers and one wrong, saved and read back"
