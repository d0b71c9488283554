#!/usr/bin/env bash
# Fuzzes each target of a fuzz build for a while, a few at a time, and sums up what ran.
#   tools/fuzz.sh BUILD_DIR SECONDS [JOBS] [TARGET...]     (targets: all when none are named)
# New inputs go to BUILD_DIR/fuzz-runs/found/TARGET, crashes to BUILD_DIR/fuzz-runs/crashes/TARGET,
# each run's output to BUILD_DIR/fuzz-runs/TARGET.log. The corpus in fuzz/corpus is only read; see
# docs/fuzzing.md for how a find becomes part of it.
set -euo pipefail

build=${1:?build folder}
seconds=${2:?seconds per target}
jobs=${3:-4}
shift $(( $# < 3 ? $# : 3 ))
source_dir=$(cd "$(dirname "$0")/.." && pwd)
runs="$build/fuzz-runs"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/fuzz_*; do targets+=("$(basename "$program" | sed 's/^fuzz_//')"); done
fi

run_one() {
  local target=$1
  mkdir -p "$runs/found/$target" "$runs/crashes/$target"
  "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$runs/crashes/$target/" "$runs/found/$target" "$source_dir/fuzz/corpus/$target" \
    >"$runs/$target.log" 2>&1 || true
}
export -f run_one
export build seconds runs source_dir
mkdir -p "$runs"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'

found_crash=0
printf '%-16s %8s %12s %10s %8s %s\n' target seconds executions exec/s corpus crashes
for target in "${targets[@]}"; do
  log="$runs/$target.log"
  stat() { sed -n "s/^stat::$1: *//p" "$log" | tail -1; }
  crashes=$(find "$runs/crashes/$target" -type f | wc -l)
  corpus=$(find "$runs/found/$target" "$source_dir/fuzz/corpus/$target" -type f | wc -l)
  printf '%-16s %8s %12s %10s %8s %s\n' "$target" "$seconds" "$(stat number_of_executed_units)" \
    "$(stat average_exec_per_sec)" "$corpus" "$crashes"
  [ "$crashes" -eq 0 ] || found_crash=1
done
exit $found_crash
