#!/bin/bash
# Measures the program beside the bare GTK 2 floor program, under an X server of its own:
# start-up to the first complete paint (ours also with 1,000 and 10,000 players), peak resident memory,
# CPU time during a running round, and the in-process benchmarks (steps of an answer, key-to-paint time,
# the player box with many players). Run by `make bench`.
#
#   bench/run.sh [BUILD_DIR]     RUNS (default 15) and CPU_RUNS (default 3) set the number of runs.
set -euo pipefail

BUILD=$(cd "${1:-build}" && pwd)
RUNS=${RUNS:-15}
CPU_RUNS=${CPU_RUNS:-3}
CPU_SECONDS=20

if [ -z "${TIVOLANE_BENCH_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" env TIVOLANE_BENCH_DISPLAY=1 RUNS="$RUNS" CPU_RUNS="$CPU_RUNS" \
    bash "$0" "$BUILD"
fi

OURS=$BUILD/tivolane
FLOOR=$BUILD/bench/floor
XPROBE=$BUILD/bench/xprobe
INPROCESS=$BUILD/bench/inprocess_bench
for program in "$OURS" "$FLOOR" "$XPROBE"; do
  [ -x "$program" ] || { echo "run.sh: $program is missing: build the bench-programs target first" >&2; exit 1; }
done
command -v xdotool >/dev/null || { echo "run.sh: xdotool is missing" >&2; exit 1; }

SCRATCH=$(mktemp -d /tmp/tivolane-bench-XXXXXX)
trap 'rm -rf "$SCRATCH"' EXIT

# Pixels (window coordinates, menu bar included) that have their final colour only once the whole
# window has been painted: for ours the background shape, the entry panel, the logo, the results list
# and the player box's arrow; for the floor four points of the picture.
OURS_TITLE="Tivolane."
OURS_PIXELS="3,300,FFAEFF 200,200,DDDDFF 80,100,F1F1F1 700,300,FFFFFF 380,300,757575"
FLOOR_TITLE="Floor."
FLOOR_PIXELS="300,130,F1F1F1 300,250,CAD79B 100,200,F154BF 780,340,CAD79B"

# "median min max" of the numbers on standard input, one a line.
stats() {
  sort -g | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "nan nan nan"; exit }
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    print m, v[1], v[NR] }'
}

# Starts a program through the probe, in a fresh working directory or the one given; sets PID, WIN,
# STARTUP_MS and STARTUP_CPU_MS (the CPU time the program had used by then).
launch() {  # title pixels program [working_directory]
  local title=$1 pixels=$2 program=$3
  RUNDIR=$(mktemp -d "$SCRATCH/run-XXXXXX")
  (cd "${4:-$RUNDIR}" && exec "$XPROBE" launch "$title" $pixels -- "$program" >"$RUNDIR/probe.out" 2>"$RUNDIR/probe.err") &
  PROBE=$!
  local waited=0
  until [ -s "$RUNDIR/probe.out" ]; do
    sleep 0.01
    waited=$((waited + 1))
    if [ $waited -gt 2000 ] || ! kill -0 $PROBE 2>/dev/null; then
      echo "run.sh: $program did not show its window" >&2
      cat "$RUNDIR/probe.err" >&2
      exit 1
    fi
  done
  read -r PID WIN STARTUP_MS STARTUP_CPU_MS <"$RUNDIR/probe.out"
}

stop() {
  kill "$PID" 2>/dev/null || true
  wait "$PROBE" 2>/dev/null || true
}

peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Waits for pixels, or gives up on the round with a message.
expect_pixels() {  # what timeout_ms pixels...
  local what=$1 timeout=$2
  shift 2
  "$XPROBE" wait "$WIN" "$timeout" "$@" || { echo "run.sh: $what did not happen" >&2; stop; exit 1; }
}

click() { xdotool mousemove --window "$WIN" "$1" "$2" click 1; }

# Registers "Paul", chooses him, presses "Jouer" and the start button: a round is running.
start_round() {
  click 290 105                       # the name field
  xdotool key ctrl+a type Paul
  click 275 145                       # "Inscrire"
  local waited=0
  until [ -f "$RUNDIR/Eleves/VOSKG1/Paul" ]; do
    sleep 0.05; waited=$((waited + 1))
    [ $waited -lt 100 ] || { echo "run.sh: the player was not registered" >&2; stop; exit 1; }
  done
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

echo "Tivolane benchmarks: $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)"
echo

# One run of each first, not counted: font and loader caches are warm for both.
for who in floor ours; do
  if [ $who = ours ]; then launch "$OURS_TITLE" "$OURS_PIXELS" "$OURS"; else launch "$FLOOR_TITLE" "$FLOOR_PIXELS" "$FLOOR"; fi
  stop
done

: >"$SCRATCH/ours.startup"; : >"$SCRATCH/floor.startup"; : >"$SCRATCH/ours.peak"; : >"$SCRATCH/floor.peak"
: >"$SCRATCH/ours.startcpu"; : >"$SCRATCH/floor.startcpu"
for ((i = 0; i < RUNS; i++)); do
  for who in floor ours; do
    if [ $who = ours ]; then launch "$OURS_TITLE" "$OURS_PIXELS" "$OURS"; else launch "$FLOOR_TITLE" "$FLOOR_PIXELS" "$FLOOR"; fi
    echo "$STARTUP_MS" >>"$SCRATCH/$who.startup"
    echo "$STARTUP_CPU_MS" >>"$SCRATCH/$who.startcpu"
    sleep 0.5
    peak_kb "$PID" >>"$SCRATCH/$who.peak"
    stop
  done
done

: >"$SCRATCH/ours.cpu"; : >"$SCRATCH/floor.cpu"
TICKS=$(getconf CLK_TCK)
for ((i = 0; i < CPU_RUNS; i++)); do
  launch "$FLOOR_TITLE" "$FLOOR_PIXELS" "$FLOOR"
  sleep 1
  before=$(cpu_ticks "$PID"); sleep $CPU_SECONDS; after=$(cpu_ticks "$PID")
  awk -v t=$((after - before)) -v hz="$TICKS" -v s=$CPU_SECONDS 'BEGIN { print 100 * t / hz / s }' >>"$SCRATCH/floor.cpu"
  stop

  launch "$OURS_TITLE" "$OURS_PIXELS" "$OURS"
  start_round
  sleep 1
  before=$(cpu_ticks "$PID"); sleep $CPU_SECONDS; after=$(cpu_ticks "$PID")
  # The round clock went on all along: the gauge's bar has passed a quarter of its height.
  expect_pixels "the round clock" 2000 891,480,00FF00
  awk -v t=$((after - before)) -v hz="$TICKS" -v s=$CPU_SECONDS 'BEGIN { print 100 * t / hz / s }' >>"$SCRATCH/ours.cpu"
  stop
done

# Start-up again with 1,000 and 10,000 players in the players directory, which the player box lists;
# with names in it, the box's arrow is drawn enabled, black.
PLAYERS_PIXELS=${OURS_PIXELS/380,300,757575/380,300,000000}
for count in 1000 10000; do
  players=$SCRATCH/players-$count
  mkdir -p "$players/Eleves/VOSKG1"
  for ((i = 0; i < count; i++)); do printf 'Ton niveau\n1\nTes résultats :\n' >"$players/Eleves/VOSKG1/eleve $i"; done
  : >"$SCRATCH/players-$count.startup"; : >"$SCRATCH/players-$count.startcpu"
  for ((i = 0; i < RUNS; i++)); do
    launch "$OURS_TITLE" "$PLAYERS_PIXELS" "$OURS" "$players"
    echo "$STARTUP_MS" >>"$SCRATCH/players-$count.startup"
    echo "$STARTUP_CPU_MS" >>"$SCRATCH/players-$count.startcpu"
    stop
  done
done

row() {  # label unit goal_text ours_file floor_file
  read -r om omin omax < <(stats <"$4")
  read -r fm fmin fmax < <(stats <"$5")
  ratio=$(awk -v o="$om" -v f="$fm" 'BEGIN { if (f > 0) printf "%.2f", o / f; else print "-" }')
  printf "%-34s %10s %-20s %10s %-20s %6s  %s\n" "$1" "$om" "($omin-$omax)" "$fm" "($fmin-$fmax)" "$ratio" "$3"
}
printf "%-34s %10s %-20s %10s %-20s %6s  %s\n" "figure (median, min-max)" "ours" "" "floor" "" "ratio" "goal"
row "start-up to first paint, ms ($RUNS)" ms "ours <= 1.15 x floor" "$SCRATCH/ours.startup" "$SCRATCH/floor.startup"
row "  CPU time until then, ms ($RUNS)" ms "(less sensitive to load)" "$SCRATCH/ours.startcpu" "$SCRATCH/floor.startcpu"
row "peak resident memory, kB ($RUNS)" kB "ours <= 1.2 x floor" "$SCRATCH/ours.peak" "$SCRATCH/floor.peak"
row "CPU, % of a core over ${CPU_SECONDS} s ($CPU_RUNS)" % "ours <= 0.5 % (ours: a round)" "$SCRATCH/ours.cpu" "$SCRATCH/floor.cpu"
echo

# Ours with players beside ours with none; the ratio is to the start-up with none.
printf "%-34s %10s %-20s %10s %-20s %6s  %s\n" "start-up with players (median, min-max)" "players" "" "none" "" "ratio" "goal"
for count in 1000 10000; do
  row "  $count players, to first paint, ms" ms "<= 3 x none" "$SCRATCH/players-$count.startup" "$SCRATCH/ours.startup"
  row "  $count players, CPU until then, ms" ms "" "$SCRATCH/players-$count.startcpu" "$SCRATCH/ours.startcpu"
done
echo

if [ -x "$INPROCESS" ]; then
  (cd "$SCRATCH" && "$INPROCESS" 2>&1) | grep -v "WARNING.*DEBUG"
else
  echo "run.sh: no in-process benchmarks: Google Benchmark (libbenchmark-dev) was not found at configure time"
fi
