#!/usr/bin/env bash
# CPU share and presents per second of the game at rest in a window (Xvfb,
# no input while measuring): the title screen, the main menu, the shop, the
# album, the decoration screen and the play screen, each over SECONDS
# (default 10) of the process's own CPU time, reached by clicks as a player
# would (Escape closes a screen of the menu).
# usage: bench/window_idle_cpu.sh [BINARY] [SECONDS]
set -euo pipefail
BIN="${1:-build/release/bin/stowlark}"
SECS="${2:-10}"
DISPLAY_NO=":$(( 90 + RANDOM % 100 ))"
WORK="$(mktemp -d)"
Xvfb "$DISPLAY_NO" -screen 0 1280x1024x24 >/dev/null 2>&1 &
XVFB=$!
trap 'kill $GAME $XVFB 2>/dev/null; rm -rf "$WORK"' EXIT
sleep 1
# A returning player: a new one would get the tutorial over the menu.
echo '{"IsNewPlayer":0}' >"$WORK/prefs.json"
# The game logs its presents every SECS seconds.
DISPLAY="$DISPLAY_NO" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" STOWLARK_FRAME_STATS="$SECS" \
  "$BIN" --data-dir "$WORK" >"$WORK/log" 2>&1 &
GAME=$!
sleep 3
WIN=$(DISPLAY="$DISPLAY_NO" xdotool search --sync --pid "$GAME" | head -1)
share() {
  local t0 t1 lines
  lines=$(grep -c "frames: " "$WORK/log" || true)
  t0=$(awk '{print $14 + $15}' "/proc/$GAME/stat")
  sleep "$SECS"
  t1=$(awk '{print $14 + $15}' "/proc/$GAME/stat")
  # The first report that began inside this interval, if it came yet.
  sleep 0.5
  local rate
  rate=$(grep "frames: " "$WORK/log" | sed -n "$((lines + 2))p;$((lines + 1))p" | tail -1 |
    awk -v s="$SECS" '{printf "%.0f presents/s", $3 / s}')
  awk -v a="$t0" -v b="$t1" -v hz="$(getconf CLK_TCK)" -v s="$SECS" -v r="$rate" \
    'BEGIN { printf "%5.1f %% of a core, %s", (b - a) / hz / s * 100, r }'
}
# Clicks at window point (x, y) of the 405 × 877 window.
click() {
  DISPLAY="$DISPLAY_NO" xdotool mousemove --window "$WIN" "$1" "$2"
  sleep 0.2
  DISPLAY="$DISPLAY_NO" xdotool mousedown 1
  sleep 0.1
  DISPLAY="$DISPLAY_NO" xdotool mouseup 1
  sleep 2
}
back() {
  DISPLAY="$DISPLAY_NO" xdotool key --window "$WIN" Escape
  sleep 1.5
}
grep -o "renderer: .*" "$WORK/log" | head -1
echo "title screen at rest:      $(share)"
click 202 691  # start: centre x, 330 canvas units above the bottom
echo "main menu at rest:         $(share)"
click 76 804   # shop
echo "shop at rest:              $(share)"
back
click 202 804  # album
echo "album at rest:             $(share)"
back
click 329 804  # decoration
echo "decoration at rest:        $(share)"
back
click 202 683  # play
echo "play screen at rest:       $(share)"
