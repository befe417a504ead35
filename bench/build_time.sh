#!/usr/bin/env bash
# Clean-build time of two source trees side by side: each is configured with
# its own dev preset into a fresh build folder and built from scratch at -j4
# without a compiler cache.
#
#   bench/build_time.sh OLD_TREE NEW_TREE [PAIRS] [JOBS]
#
# By default the two builds of a pair run back to back, pair 1 OLD first,
# pair 2 NEW first and so on (BUILD_TIME_FIRST_PAIR=2 starts with the second
# order). On a shared machine whose load swings, BUILD_TIME_TOGETHER=1 starts
# the two builds of a pair at the same moment instead, so that both see the
# same load. Prints per build the seconds of `cmake --build` (configure not
# counted) and the CPU seconds it used, then NEW/OLD of the summed times.
# The build folders go under $BUILD_TIME_DIR (default: a temporary folder,
# removed at the end).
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

# One clean build of a tree; writes "WALL CPU" seconds to $dir.time.
build_once() {
  local tree="$1" dir="$2"
  rm -rf "$dir"
  cmake -S "$tree" -B "$dir" --preset dev >"$dir.configure.log" 2>&1
  /usr/bin/time -f "%e %U %S" -o "$dir.rusage" cmake --build "$dir" -j "$JOBS" >"$dir.build.log" 2>&1
  read -r wall user sys <"$dir.rusage"
  echo "$wall $(echo "$user + $sys" | bc)" >"$dir.time"
}

report() {
  local which="$1" i="$2" wall cpu
  read -r wall cpu <"$work/$which-$i.time"
  printf 'pair %d  %-3s  %7.1f s  (CPU %7.1f s)\n' "$i" "$which" "$wall" "$cpu"
  if [ "$which" = old ]; then old_total=$(echo "$old_total + $wall" | bc); else new_total=$(echo "$new_total + $wall" | bc); fi
}

old_total=0
new_total=0
first="${BUILD_TIME_FIRST_PAIR:-1}"
for ((i = first; i < first + PAIRS; i++)); do
  echo "pair $i starts at load $(cut -d' ' -f1-3 /proc/loadavg)"
  if [ -n "${BUILD_TIME_TOGETHER:-}" ]; then
    build_once "$OLD" "$work/old-$i" &
    build_once "$NEW" "$work/new-$i" &
    wait
    report old "$i"
    report new "$i"
    continue
  fi
  if ((i % 2)); then order=(old new); else order=(new old); fi
  for which in "${order[@]}"; do
    if [ "$which" = old ]; then tree="$OLD"; else tree="$NEW"; fi
    build_once "$tree" "$work/$which-$i"
    report "$which" "$i"
  done
done
printf 'old %.1f s, new %.1f s, new/old %.1f %%\n' "$old_total" "$new_total" "$(echo "100 * $new_total / $old_total" | bc -l)"
