#!/usr/bin/env bash
# Runs fuzz targets of a clang fuzz build for a given number of seconds each and
# prints one line per target: runs, seconds, and whether it found anything.
#   tools/fuzz-all.sh BUILD_DIR SECONDS [NAME...]
# With no NAME every target runs; FUZZ_JOBS (default 1) targets run at once.
set -uo pipefail
build=${1:-build-fuzz}
seconds=${2:-600}
shift 2 || true
jobs=${FUZZ_JOBS:-1}

if [ $# -gt 0 ]; then names=("$@")
else names=(); for bin in "$build"/bin/fuzz_*; do names+=("$(basename "$bin")"); names[-1]=${names[-1]#fuzz_}; done; fi

run_one() {
  local short=$1 bin="$build/bin/fuzz_$1"
  local corpus="$build/tests/fuzz/$short-corpus" crashes="$build/$short-crashes" log="$build/$short-fuzz.log"
  mkdir -p "$corpus" "$crashes"
  # The seed folders and options are the smoke test's, read back from CTest
  # (which may print each argument in quotes).
  local args
  args=$(cd "$build" && ctest -N -V -R "^fuzz_${short}_smoke\$" | sed -n 's/.*Test command: [^ ]* //p' | head -1 |
         tr -d '"' | sed 's/-runs=[0-9]* *//')
  # And the smoke test's environment (sanitizer suppressions).
  local -a env
  mapfile -t env < <(cd "$build" && ctest -N -V -R "^fuzz_${short}_smoke\$" |
                     sed -n '/Environment variables:/,/^Labels:/s/^[0-9]*:  \(.*=.*\)$/\1/p')
  # shellcheck disable=SC2086
  env "${env[@]}" "$bin" -max_total_time="$seconds" -artifact_prefix="$crashes/" -print_final_stats=1 $args >"$log" 2>&1
  local rc=$? runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ $rc -eq 0 ]; then echo "$short: ${runs:-?} runs in ${seconds} s, nothing found"
  else echo "$short: FOUND something after ${runs:-?} runs (exit $rc); see $log and $crashes"; return 1; fi
}

status=0
pids=()
for short in "${names[@]}"; do
  [ -x "$build/bin/fuzz_$short" ] || { echo "$short: no such target in $build/bin"; status=1; continue; }
  run_one "$short" & pids+=($!)
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || status=1; done
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
