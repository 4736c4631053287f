#!/bin/bash
# Measures the program beside two floors under an X server of its own: the bare GTK 2 floor (a window
# and one picture) and the same-window floor (our start view written in plain GTK 2 C, checked to show
# the same pixels first). Start-up to the first complete paint, the CPU time used until then and the peak
# resident memory, the three programs in turn; then the CPU time of a running round against the round
# floor; then the in-process benchmarks (steps of an answer, key-to-paint time). Run by `make bench`.
#
#   bench/run.sh [BUILD_DIR]     RUNS (default 21) start-ups of each program; CPU_RUNS (default 10)
#                                rounds of each, CPU_SECONDS (default 20) long; NOBLINK_RUNS (default 5)
#                                rounds of ours with the toolkit's caret blinking off, to show its share;
#                                ANSWERS (default 80) right answers timed from outside at each of the
#                                ANSWER_LEVELS (default "1 8 16");
#                                OURS: the program to measure (default BUILD_DIR/tivolane).
set -euo pipefail

BUILD=$(cd "${1:-build}" && pwd)
RUNS=${RUNS:-21}
CPU_RUNS=${CPU_RUNS:-10}
CPU_SECONDS=${CPU_SECONDS:-20}
NOBLINK_RUNS=${NOBLINK_RUNS:-5}
ANSWERS=${ANSWERS:-80}
ANSWER_LEVELS=${ANSWER_LEVELS:-1 8 16}

if [ -z "${TIVOLANE_BENCH_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" env TIVOLANE_BENCH_DISPLAY=1 RUNS="$RUNS" CPU_RUNS="$CPU_RUNS" \
    CPU_SECONDS="$CPU_SECONDS" NOBLINK_RUNS="$NOBLINK_RUNS" ANSWERS="$ANSWERS" ANSWER_LEVELS="$ANSWER_LEVELS" \
    OURS="${OURS:-}" bash "$0" "$BUILD"
fi

HERE=$(cd "$(dirname "$0")" && pwd)
OURS=${OURS:-$BUILD/tivolane}   # another build of the program, to compare build options
FLOOR=$BUILD/bench/floor
WINDOW_FLOOR=$BUILD/bench/floor-window
ROUND_FLOOR=$BUILD/bench/floor-round
XPROBE=$BUILD/bench/xprobe
INPROCESS=$BUILD/bench/inprocess_bench
for program in "$OURS" "$FLOOR" "$WINDOW_FLOOR" "$ROUND_FLOOR" "$XPROBE"; do
  [ -x "$program" ] || { echo "run.sh: $program is missing: build the bench-programs target first" >&2; exit 1; }
done
for tool in xdotool convert; do
  command -v $tool >/dev/null || { echo "run.sh: $tool is missing" >&2; exit 1; }
done

SCRATCH=$(mktemp -d /tmp/tivolane-bench-XXXXXX)
trap 'rm -rf "$SCRATCH"' EXIT
# shellcheck source=bench/probe.sh
. "$HERE/probe.sh"

launch_who() {  # ours | floor | window
  case $1 in
    ours) launch "$OURS_TITLE" "$START_VIEW_PIXELS" "$OURS" ;;
    floor) launch "$FLOOR_TITLE" "$FLOOR_PIXELS" "$FLOOR" ;;
    window) launch "$WINDOW_FLOOR_TITLE" "$START_VIEW_PIXELS" "$WINDOW_FLOOR" ;;
  esac
}

# Waits for pixels, or gives up on the round with a message.
expect_pixels() {  # what timeout_ms pixels...
  local what=$1 timeout=$2
  shift 2
  "$XPROBE" wait "$WIN" "$timeout" "$@" || { echo "run.sh: $what did not happen" >&2; stop; exit 1; }
}

click() { xdotool mousemove --window "$WIN" "$1" "$2" click 1; }

# Registers "Paul", chooses him, presses "Jouer" and the start button: a round is running, at the level
# given (his file is given that level before he is chosen), else at the first.
start_round() {  # [level]
  click 290 105                       # the name field
  xdotool key ctrl+a type Paul
  click 275 145                       # "Inscrire"
  local waited=0
  until [ -s "$RUNDIR/Eleves/VOSKG1/Paul" ]; do
    sleep 0.05; waited=$((waited + 1))
    [ $waited -lt 100 ] || { echo "run.sh: the player was not registered" >&2; stop; exit 1; }
  done
  [ -z "${1:-}" ] || printf 'Ton niveau\n%s\nTes résultats :\n' "$1" >"$RUNDIR/Eleves/VOSKG1/Paul"
  click 200 300                       # the player box
  xdotool key ctrl+a type Paul
  waited=0
  until xdotool getwindowname "$WIN" | grep -q "Tu es Paul"; do
    sleep 0.05; waited=$((waited + 1))
    [ $waited -lt 100 ] || { echo "run.sh: the player was not chosen" >&2; stop; exit 1; }
  done
  click 232 420                       # "Jouer": the gauge shows once the entry panel is gone
  expect_pixels "the round set-up" 5000 891,300,AA10AA
  click 586 437                       # the start button hides, the background shows through
  expect_pixels "the start of the round" 5000 650,460,FFAEFF
}

# CPU time over CPU_SECONDS of the running program PID, appended to the files of WHO: % of one core,
# and how far /proc/PID/stat's tick count of the same time was from it, in ms.
measure_cpu() {  # who
  local start_ns end_ns cpu0 live0 stat0 cpu1 live1 stat1
  sleep 1
  read -r cpu0 live0 stat0 < <("$XPROBE" cpu "$PID"); start_ns=$(date +%s%N)
  sleep "$CPU_SECONDS"
  read -r cpu1 live1 stat1 < <("$XPROBE" cpu "$PID"); end_ns=$(date +%s%N)
  awk -v c=$cpu0 -v d=$cpu1 -v t=$((end_ns - start_ns)) 'BEGIN { printf "%.3f\n", 100 * (d - c) / (t / 1e6) }' \
    >>"$SCRATCH/$1.cpu"
  awk -v c=$cpu0 -v d=$cpu1 -v s=$stat0 -v u=$stat1 'BEGIN { x = (u - s) - (d - c); print x < 0 ? -x : x }' \
    >>"$SCRATCH/$1.cpucheck"
}

echo "Tivolane benchmarks: $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo), load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo

bash "$HERE/same_screen.sh" "$BUILD"
echo

# One run of each first, not counted: font and loader caches are warm for all.
for who in ours floor window; do
  launch_who $who
  stop
done

for who in ours floor window; do
  for figure in startup startcpu ended peak; do : >"$SCRATCH/$who.$figure"; done
done
: >"$SCRATCH/startcheck"
for ((i = 0; i < RUNS; i++)); do
  for who in ours floor window; do
    launch_who $who
    echo "$STARTUP_MS" >>"$SCRATCH/$who.startup"
    echo "$STARTUP_CPU_MS" >>"$SCRATCH/$who.startcpu"
    awk -v c="$STARTUP_CPU_MS" -v l="$STARTUP_LIVE_MS" 'BEGIN { printf "%.3f\n", c - l }' >>"$SCRATCH/$who.ended"
    awk -v c="$STARTUP_CPU_MS" -v s="$STARTUP_STAT_MS" 'BEGIN { x = s - c; print x < 0 ? -x : x }' >>"$SCRATCH/startcheck"
    sleep 0.5
    peak_kb "$PID" >>"$SCRATCH/$who.peak"
    stop
  done
done

# The round clock went on all along: by the end of a measure it has ticked at least once every 800 ms,
# so the gauge's lime bar (474 pixels high at 16 pixels from the client area's top, its top edge red)
# reaches this row, in the client area's coordinates.
BAR_Y=$((16 + 476 - 474 * (CPU_SECONDS * 5 / 4) / 100 + 2))
: >"$SCRATCH/ours.cpu"; : >"$SCRATCH/round.cpu"; : >"$SCRATCH/ours.cpucheck"; : >"$SCRATCH/round.cpucheck"
for ((i = 0; i < CPU_RUNS; i++)); do
  launch_who ours
  start_round
  measure_cpu ours
  expect_pixels "the round clock" 2000 "891,$((BAR_Y + 25)),00FF00"
  stop

  launch "$ROUND_FLOOR_TITLE" "$ROUND_FLOOR_PIXELS" "$ROUND_FLOOR"
  xdotool mousemove --window "$WIN" 586 437   # where ours saw its last click: the window has the focus
  measure_cpu round
  expect_pixels "the round floor's clock" 2000 "891,$BAR_Y,00FF00"
  stop
done

# The same rounds with the answer box's caret not blinking (the toolkit's own setting, read from a gtkrc
# file): what the blinking costs, since the round floor has no answer box. Not a goal, a diagnosis.
printf 'gtk-cursor-blink = 0\n' >"$SCRATCH/noblink.gtkrc"
: >"$SCRATCH/noblink.cpu"; : >"$SCRATCH/noblink.cpucheck"
for ((i = 0; i < NOBLINK_RUNS; i++)); do
  export GTK2_RC_FILES="$SCRATCH/noblink.gtkrc"
  launch_who ours
  unset GTK2_RC_FILES
  start_round
  measure_cpu noblink
  stop
done

# Right answers timed from outside, as a pupil waits for them: at each level a round, ANSWERS questions
# read off the window and answered right (a few first ones not counted: the toolkit's caches fill).
mkdir "$SCRATCH/refs"
for png in "$HERE"/../resources/*p.png; do convert "$png" -depth 8 "$SCRATCH/refs/$(basename "$png" .png).ppm"; done
# A round that ends first (a loaded machine answers slower) is followed by another, three at most.
for level in $ANSWER_LEVELS; do
  : >"$SCRATCH/answers.$level"; : >"$SCRATCH/answers.$level.err"
  for ((round = 0; round < 3; round++)); do
    left=$((ANSWERS - $(wc -l <"$SCRATCH/answers.$level")))
    [ "$left" -gt 0 ] || break
    launch_who ours
    start_round "$level"
    status=0
    "$XPROBE" answers "$WIN" "$SCRATCH/refs" 5 "$left" >>"$SCRATCH/answers.$level" 2>>"$SCRATCH/answers.$level.err" ||
      status=$?
    stop
    [ $status -eq 0 ] || [ $status -eq 3 ] ||
      { cat "$SCRATCH/answers.$level.err" >&2; echo "run.sh: the answers at level $level failed" >&2; exit 1; }
  done
  [ "$(wc -l <"$SCRATCH/answers.$level")" -ge "$ANSWERS" ] ||
    { echo "run.sh: fewer than $ANSWERS answers at level $level in three rounds" >&2; exit 1; }
done

# "median (min-max)" of a file, with a number format.
figure() { read -r m lo hi < <(stats <"$1"); printf "$2 ($2-$2)" "$m" "$lo" "$hi"; }
median() { stats <"$1" | awk '{ print $1 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

row() {  # label format goal figure [noratio]
  local label=$1 format=$2 goal=$3 kind=$4 bare=- window=-
  if [ -z "${5:-}" ]; then
    bare=$(ratio "$(median "$SCRATCH/ours.$kind")" "$(median "$SCRATCH/floor.$kind")")
    window=$(ratio "$(median "$SCRATCH/ours.$kind")" "$(median "$SCRATCH/window.$kind")")
  fi
  printf "%-40s %-22s %-22s %-22s %9s %11s  %s\n" "$label ($RUNS)" "$(figure "$SCRATCH/ours.$kind" "$format")" \
    "$(figure "$SCRATCH/floor.$kind" "$format")" "$(figure "$SCRATCH/window.$kind" "$format")" "$bare" "$window" "$goal"
}
printf "%-40s %-22s %-22s %-22s %9s %11s  %s\n" "figure, median (min-max) (runs)" "ours" "bare floor" \
  "same-window floor" "ours/bare" "ours/window" "goal"
row "start-up to first paint, ms" "%.1f" "ours <= 1.0 x same-window floor" startup
row "  CPU time until then, ms" "%.1f" "(every thread, ended ones too)" startcpu
row "    of it, threads ended by then, ms" "%.1f" "(missed when counting live threads)" ended noratio
row "peak resident memory (VmHWM), kB" "%d" "ours <= 1.03 x same-window floor" peak
echo
printf "%-40s %-22s %-22s %9s  %s\n" "CPU in a round, % of one core ($CPU_RUNS)" "ours" "round floor" "ours/round" "goal"
printf "%-40s %-22s %-22s %9s  %s\n" "  ${CPU_SECONDS} s of a round nobody answers" "$(figure "$SCRATCH/ours.cpu" "%.3f")" \
  "$(figure "$SCRATCH/round.cpu" "%.3f")" "$(ratio "$(median "$SCRATCH/ours.cpu")" "$(median "$SCRATCH/round.cpu")")" \
  "ours <= 1.05 x round floor"
if [ "$NOBLINK_RUNS" -gt 0 ]; then
  printf "%-40s %-22s %-22s %9s  %s\n" "  the same, caret not blinking ($NOBLINK_RUNS)" "$(figure "$SCRATCH/noblink.cpu" "%.3f")" \
    "" "$(ratio "$(median "$SCRATCH/noblink.cpu")" "$(median "$SCRATCH/round.cpu")")" "(what the blinking costs)"
fi
echo
# The p-th percentile of the numbers on standard input (nearest rank).
percentile() { sort -g | awk -v p="$1" '{ v[NR] = $1 } END { i = int(p * (NR - 1) + 0.5) + 1; print v[i] }'; }
printf "%-40s %-22s %9s %9s %9s  %s\n" "right answer, Return to last damage, ms" "median (min-max)" "p90" "max" \
  "left out" "goal"
for level in $ANSWER_LEVELS; do
  printf "%-40s %-22s %9s %9s %9s  %s\n" "  level $level ($ANSWERS answers)" "$(figure "$SCRATCH/answers.$level" "%.2f")" \
    "$(percentile 0.9 <"$SCRATCH/answers.$level")" "$(sort -g "$SCRATCH/answers.$level" | tail -n 1)" \
    "$(grep -o '[0-9]* left out' "$SCRATCH/answers.$level.err" | awk '{ n += $1 } END { print n + 0 }')" \
    "median <= 2.0, p90 <= 3"
done
for level in $ANSWER_LEVELS; do cat "$SCRATCH/answers.$level"; done >"$SCRATCH/answers.all"
printf "%-40s %-22s %9s %9s\n" "  all levels" "$(figure "$SCRATCH/answers.all" "%.2f")" \
  "$(percentile 0.9 <"$SCRATCH/answers.all")" "$(sort -g "$SCRATCH/answers.all" | tail -n 1)"
echo
# The CPU times are the scheduler's nanosecond counts; /proc/PID/stat counts the same in clock ticks.
printf "counting check: /proc/PID/stat differs from the nanosecond count by at most %s ms at start-up, %s ms over a round\n" \
  "$(stats <"$SCRATCH/startcheck" | awk '{ print $3 }')" \
  "$(cat "$SCRATCH/ours.cpucheck" "$SCRATCH/round.cpucheck" | stats | awk '{ print $3 }')"
echo

if [ -x "$INPROCESS" ]; then
  (cd "$SCRATCH" && "$INPROCESS" 2>&1) | grep -v "WARNING.*DEBUG"
else
  echo "run.sh: no in-process benchmarks: Google Benchmark (libbenchmark-dev) was not found at configure time"
fi
