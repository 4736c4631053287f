# Shell functions shared by the benchmark scripts: starting a program through the X probe, stopping it,
# reading its CPU time and memory, and the median and spread of a list of numbers. Sourced, not run.
# Needs XPROBE (the probe's path) and SCRATCH (a directory of its own).

# Pixels (window coordinates, menu bar included) that have their final color only once the whole
# window has been painted. The start view, ours and the same-window floor: the background shape, the
# entry panel, the logo, the results list and the player box's arrow; then the text of the label over
# the list, of the name field, of the player box (selected: the first focus is there) and of "Jouer".
START_VIEW_SHAPES="3,300,FFAEFF 200,200,DDDDFF 80,100,F1F1F1 700,300,FFFFFF 380,300,757575"
START_VIEW_PIXELS="$START_VIEW_SHAPES 598,45,000000 155,100,000000 87,291,FFFFFF 190,420,757575"
OURS_TITLE="Tivolane."
WINDOW_FLOOR_TITLE="Window floor."
# The bare floor: four points of its picture.
FLOOR_TITLE="Floor."
FLOOR_PIXELS="300,130,F1F1F1 300,250,CAD79B 100,200,F154BF 780,340,CAD79B"
# The round floor: its background, its gauge and its answer box.
ROUND_FLOOR_TITLE="Round floor."
ROUND_FLOOR_PIXELS="3,300,FFAEFF 891,300,AA10AA 400,400,FFFFFF"

# "median min max" of the numbers on standard input, one a line.
stats() {
  sort -g | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "nan nan nan"; exit }
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    print m, v[1], v[NR] }'
}

# Starts a program in a fresh working directory through the probe; sets RUNDIR, PROBE, PID, WIN,
# STARTUP_MS and the CPU time the program had used by then: STARTUP_CPU_MS (every thread it had),
# STARTUP_LIVE_MS (the threads still alive) and STARTUP_STAT_MS (/proc/PID/stat, in clock ticks).
launch() {  # title pixels program
  local title=$1 pixels=$2 program=$3
  RUNDIR=$(mktemp -d "$SCRATCH/run-XXXXXX")
  # shellcheck disable=SC2086
  (cd "$RUNDIR" && exec "$XPROBE" launch "$title" $pixels -- "$program" >"$RUNDIR/probe.out" 2>"$RUNDIR/probe.err") &
  PROBE=$!
  local waited=0
  until [ -s "$RUNDIR/probe.out" ]; do
    sleep 0.01
    waited=$((waited + 1))
    if [ $waited -gt 2000 ] || ! kill -0 $PROBE 2>/dev/null; then
      echo "$(basename "$0"): $program did not show its window, or not in the colors awaited" >&2
      cat "$RUNDIR/probe.err" >&2
      exit 1
    fi
  done
  read -r PID WIN STARTUP_MS STARTUP_CPU_MS STARTUP_LIVE_MS STARTUP_STAT_MS <"$RUNDIR/probe.out"
}

stop() {
  kill "$PID" 2>/dev/null || true
  wait "$PROBE" 2>/dev/null || true
}

peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
