#!/usr/bin/env bash
# Builds the libFuzzer targets (preset `fuzz`) and runs each for SECONDS
# (default 30) from its seed corpus, with the JSON key dictionary. Prints the
# executions per second and the outcome of each; exits non-zero on a crash
# or on any sanitizer report (UBSan halts on its first report; the log is
# searched as well, so that a report that did not stop the run still fails).
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET="${1:-30}"
bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_all
WORK="build/fuzz/work"
mkdir -p "$WORK"
status=0
for target in $(cat build/fuzz/fuzz_targets.txt); do
  corpus="$WORK/$target"
  mkdir -p "$corpus"
  cp -n tests/fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
  log="$WORK/$target.log"
  if UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}" \
      ./build/fuzz/bin/"$target" "$corpus" -dict=tests/fuzz/json.dict -max_total_time="$SECONDS_PER_TARGET" \
      -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 -artifact_prefix="$WORK/$target-" >"$log" 2>&1; then
    outcome="ok"
  else
    outcome="CRASH (see $log)"
    status=1
  fi
  if grep -qE 'runtime error:|ERROR: [A-Za-z]+Sanitizer|WARNING: [A-Za-z]+Sanitizer' "$log"; then
    outcome="SANITIZER REPORT (see $log)"
    status=1
  fi
  runs=$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}' || true)
  secs=$(grep -E '^stat::average_exec_per_sec' "$log" | awk '{print $2}' || true)
  echo "$target: ${runs:-?} runs, ${secs:-?} exec/s, $outcome"
done
exit $status
