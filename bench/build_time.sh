#!/usr/bin/env bash
# Clean-build time of two source trees side by side: each is configured with
# its own dev preset into a fresh build folder and built from scratch at -j4
# without a compiler cache, back to back, in alternating order for each pair.
#
#   bench/build_time.sh OLD_TREE NEW_TREE [PAIRS] [JOBS]
#
# Pair 1 builds OLD first, pair 2 NEW first, and so on; BUILD_TIME_FIRST_PAIR=2
# starts with the second order (to add pairs to an earlier run).
# Prints one line per build (seconds of `cmake --build`, configure not
# counted) and the ratio NEW/OLD of the summed times. The build folders go
# under $BUILD_TIME_DIR (default: a temporary folder, removed at the end).
set -euo pipefail

OLD="$(cd "${1:?old source tree}" && pwd)"
NEW="$(cd "${2:?new source tree}" && pwd)"
PAIRS="${3:-2}"
JOBS="${4:-4}"

export CCACHE_DISABLE=1
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER

work="${BUILD_TIME_DIR:-}"
if [ -z "$work" ]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work"

# One clean build of a tree; prints its build time in seconds.
build_once() {
  local tree="$1" dir="$2"
  rm -rf "$dir"
  cmake -S "$tree" -B "$dir" --preset dev >"$dir.configure.log" 2>&1
  local start end
  start=$(date +%s.%N)
  cmake --build "$dir" -j "$JOBS" >"$dir.build.log" 2>&1
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}

old_total=0
new_total=0
first="${BUILD_TIME_FIRST_PAIR:-1}"
for ((i = first; i < first + PAIRS; i++)); do
  if ((i % 2)); then order=(old new); else order=(new old); fi
  for which in "${order[@]}"; do
    if [ "$which" = old ]; then tree="$OLD"; else tree="$NEW"; fi
    secs=$(build_once "$tree" "$work/$which-$i")
    printf 'pair %d  %-3s  %7.1f s  (load %s)\n' "$i" "$which" "$secs" "$(cut -d' ' -f1-3 /proc/loadavg)"
    if [ "$which" = old ]; then old_total=$(echo "$old_total + $secs" | bc); else new_total=$(echo "$new_total + $secs" | bc); fi
  done
done
printf 'old %.1f s, new %.1f s, new/old %.1f %%\n' "$old_total" "$new_total" "$(echo "100 * $new_total / $old_total" | bc -l)"
