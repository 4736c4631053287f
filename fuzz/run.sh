#!/bin/sh
# Runs every fuzz target of a fuzz build for a while, side by side, each under a virtual X server of its own.
# Usage: fuzz/run.sh BUILD_DIR SECONDS. New inputs go to BUILD_DIR/fuzz-corpus/<target>, seeded from the
# committed corpus in fuzz/corpus/<target>; a crash or a leak leaves its input in BUILD_DIR/fuzz-findings.
set -e
build=$(cd "$1" && pwd)
seconds=$2
src=$(cd "$(dirname "$0")" && pwd)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$src/../tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export G_SLICE=always-malloc
# Every save ends with an fsync: the player file target works in memory where it can.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
mkdir -p "$build/fuzz-findings"
# The targets run side by side, each on a core and an X server of its own.
run() {
  target=$1
  mkdir -p "$build/fuzz-corpus/$target"
  dict=""
  [ -f "$src/$target.dict" ] && dict="-dict=$src/$target.dict"
  if xvfb-run -a -s "-screen 0 1280x1024x24" "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" \
    -max_len=8192 -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 $dict \
    -artifact_prefix="$build/fuzz-findings/$target-" "$build/fuzz-corpus/$target" "$src/corpus/$target" \
    >"$build/fuzz-findings/$target.log" 2>&1; then
    echo "fuzz: $target: $(grep -E '^Done' "$build/fuzz-findings/$target.log"), no finding"
  else
    tail -60 "$build/fuzz-findings/$target.log"
    return 1
  fi
}
pids=""
for target in form_reader player_file; do
  run "$target" &
  pids="$pids $!"
done
status=0
for pid in $pids; do wait "$pid" || status=1; done
exit $status
