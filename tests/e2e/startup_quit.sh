#!/bin/bash
# Starts the built program on a virtual X server of its own, in a fresh working directory, checks its
# window on the screen, quits through the menu "Fichier" > "Quitter" with real mouse clicks, and checks
# that it ends with status 0 having created its players directory.
# Usage: startup_quit.sh PATH-TO-TIVOLANE
set -u

program=$(realpath "$1")
scratch=$(mktemp -d)
work="$scratch/work"
mkdir "$work"
xvfb_pid=""
program_pid=""

cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "startup_quit: $*" >&2
    exit 1
}

# The X server picks a free display itself and tells its number, so parallel runs never meet.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "the X server did not start: $(cat "$scratch/xvfb.log")"
    sleep 0.1
done
[ -s "$scratch/display" ] || fail "the X server gave no display number"
export DISPLAY=":$(head -n1 "$scratch/display")"

cd "$work" || fail "no working directory"
"$program" >"$scratch/program.log" 2>&1 &
program_pid=$!

window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tivolane\.$' | head -n1)
[ -n "$window" ] || fail "no window named \"Tivolane.\" appeared"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 971 ] && [ "$HEIGHT" = 546 ] || fail "window is ${WIDTH}x${HEIGHT}, not 971x546"
# Centred on the screen.
[ "$X" = $(((1280 - 971) / 2)) ] && [ "$Y" = $(((1024 - 546) / 2)) ] || fail "window at $X,$Y is not centred"
left=$X
top=$Y

pixel() { convert "$scratch/shot.png" -format "%[pixel:p{$1,$2}]" info: | tr -d ' ' | grep -o '[0-9]*,[0-9]*,[0-9]*'; }
# Screenshots until the first paint has reached the screen: the entry panel, on a free spot of it, under
# the 25-pixel menu bar.
panel=""
for _ in $(seq 100); do
    import -window root "$scratch/shot.png" || fail "no screenshot"
    panel=$(pixel $((left + 30)) $((top + 25 + 186)))
    [ "$panel" = "221,221,255" ] && break
    sleep 0.1
done
[ "$panel" = "221,221,255" ] || fail "entry panel pixel is ($panel), not (221,221,255), after 10 seconds"
size=$(identify -format '%w %h' "$scratch/shot.png")
[ "$size" = "1280 1024" ] || fail "screenshot is $size"
# The background shape in the margin.
margin=$(pixel $((left + 3)) $((top + 25 + 3)))
[ "$margin" = "255,174,255" ] || fail "margin pixel is ($margin), not (255,174,255)"

# "Fichier" is the first title of the menu bar.
xdotool mousemove --sync $((left + 20)) $((top + 12)) click 1
# Its menu pops up below the bar as a window of its own; "Quitter" is its last item.
menu=""
for _ in $(seq 50); do
    for candidate in $(xdotool search --onlyvisible --classname tivolane 2>/dev/null); do
        [ "$candidate" = "$window" ] && continue
        eval "$(xdotool getwindowgeometry --shell "$candidate")"
        if [ "$WIDTH" -gt 50 ] && [ "$Y" -ge $((top + 15)) ] && [ "$Y" -le $((top + 40)) ]; then
            menu=$candidate
            break 2
        fi
    done
    sleep 0.1
done
[ -n "$menu" ] || fail "the menu \"Fichier\" did not open"
eval "$(xdotool getwindowgeometry --shell "$menu")"
# Four items of equal height inside a thin border: the middle of the last quarter.
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT * 7 / 8)) click 1

for _ in $(seq 50); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the program still runs 5 seconds after \"Quitter\""
wait "$program_pid"
status=$?
program_pid=""
[ "$status" = 0 ] || fail "the program ended with status $status: $(cat "$scratch/program.log")"
[ -d "$work/Eleves/VOSKG1" ] || fail "the players directory ./Eleves/VOSKG1/ was not created"
echo "startup_quit: window shown, quit through the menu, status 0"
