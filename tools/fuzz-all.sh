#!/usr/bin/env bash
# Runs every fuzz target of a clang fuzz build for a given number of seconds each
# and prints one line per target: runs, seconds, and whether it found anything.
#   tools/fuzz-all.sh BUILD_DIR SECONDS
set -uo pipefail
build=${1:-build-fuzz}
seconds=${2:-600}
src=$(cd "$(dirname "$0")/.." && pwd)
status=0
for bin in "$build"/bin/fuzz_*; do
  name=$(basename "$bin")
  short=${name#fuzz_}
  corpus="$build/tests/fuzz/$short-corpus"
  crashes="$build/$short-crashes"
  mkdir -p "$corpus" "$crashes"
  # The seed folders and options are the smoke test's, read back from CTest.
  args=$(cd "$build" && ctest -N -V -R "^${name}_smoke\$" | sed -n 's/.*Test command: [^ ]* -runs=[0-9]* //p' | head -1)
  log="$build/$short-fuzz.log"
  # shellcheck disable=SC2086
  "$bin" -max_total_time="$seconds" -artifact_prefix="$crashes/" -print_final_stats=1 $args >"$log" 2>&1
  rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ $rc -eq 0 ]; then echo "$short: ${runs:-?} runs in ${seconds} s, nothing found"
  else echo "$short: FOUND something after ${runs:-?} runs (exit $rc); see $log and $crashes"; status=1; fi
done
exit $status
