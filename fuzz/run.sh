#!/bin/sh
# Runs every fuzz target of a fuzz build for a while, side by side, each under a virtual X server of its own.
# Usage: fuzz/run.sh BUILD_DIR SECONDS. New inputs go to BUILD_DIR/fuzz-corpus/<target>, seeded from the
# committed corpus in fuzz/corpus/<target>; a crash or a leak leaves its input in BUILD_DIR/fuzz-findings.
# Stopped (Ctrl+C, SIGTERM, SIGHUP), it stops the targets, says so and leaves no temporary folder behind.
set -e
build=$(cd "$1" && pwd)
seconds=$2
src=$(cd "$(dirname "$0")" && pwd)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$src/../tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export G_SLICE=always-malloc
# Every temporary folder of the run (the targets' working folders, xvfb-run's) is made in one folder of
# our own, removed at the end however the run ends. It goes under TMPDIR when that is set, else in memory
# where it can: every save ends with an fsync.
base=${TMPDIR:-/dev/shm}
[ -d "$base" ] && [ -w "$base" ] || base=/tmp
scratch=$(mktemp -d "$base/tivolane-fuzz.XXXXXX")
export TMPDIR="$scratch"
trap 'rm -rf "$scratch"' EXIT
# A stop: the targets are told to stop (libFuzzer ends on SIGINT, xvfb-run then stops its server), and
# the run waits for them so that the folder is removed after them. What a stopped target leaves in its log
# is no finding.
stopped=""
stop() {
  stopped=1
  for file in "$scratch"/*.pid; do
    [ -f "$file" ] && kill -INT "$(cat "$file")" 2>/dev/null || true
  done
}
trap stop INT TERM HUP
mkdir -p "$build/fuzz-findings"
# Runs one target; its status is that of the fuzzer.
run() {
  target=$1
  mkdir -p "$build/fuzz-corpus/$target"
  dict=""
  [ -f "$src/$target.dict" ] && dict="-dict=$src/$target.dict"
  # The target notes its process id, so that a stop reaches it under xvfb-run.
  xvfb-run -a -s "-screen 0 1280x1024x24" sh -c 'echo $$ >"$0"; exec "$@"' "$scratch/$target.pid" \
    "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" \
    -max_len=8192 -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 $dict \
    -artifact_prefix="$build/fuzz-findings/$target-" "$build/fuzz-corpus/$target" "$src/corpus/$target" \
    >"$build/fuzz-findings/$target.log" 2>&1
}
# The targets run side by side, each on a core and an X server of its own.
targets="form_reader player_file"
pids=""
for target in $targets; do
  run "$target" &
  pids="$pids $!"
done
status=0
set -- $targets
for pid in $pids; do
  target=$1
  shift
  # A trapped signal ends a wait early: wait again until the target's run is over.
  while :; do
    rc=0
    wait "$pid" || rc=$?
    kill -0 "$pid" 2>/dev/null || break
  done
  log="$build/fuzz-findings/$target.log"
  if [ -n "$stopped" ]; then
    echo "fuzz: $target: stopped before its time (its log: $log)"
  elif [ "$rc" = 0 ]; then
    echo "fuzz: $target: $(grep -E '^Done' "$log"), no finding"
  else
    tail -60 "$log"
    status=1
  fi
done
if [ -n "$stopped" ]; then
  echo "fuzz: stopped" >&2
  exit 130
fi
exit $status
