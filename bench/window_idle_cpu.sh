#!/usr/bin/env bash
# CPU share of the game idling in a window (Xvfb, no input): on the title
# screen, then on the main menu after one click on the start button, each
# over SECONDS (default 10) of the process's own CPU time.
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
DISPLAY="$DISPLAY_NO" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$BIN" --data-dir "$WORK" >"$WORK/log" 2>&1 &
GAME=$!
sleep 3
share() {
  local t0 t1
  t0=$(awk '{print $14 + $15}' "/proc/$GAME/stat")
  sleep "$SECS"
  t1=$(awk '{print $14 + $15}' "/proc/$GAME/stat")
  awk -v a="$t0" -v b="$t1" -v hz="$(getconf CLK_TCK)" -v s="$SECS" 'BEGIN { printf "%.1f %% of a core", (b - a) / hz / s * 100 }'
}
grep -o "renderer: .*" "$WORK/log" | head -1
echo "title screen idle: $(share)"
# The start button of the 405 × 877 window: centre x, 330 canvas units above the bottom.
WIN=$(DISPLAY="$DISPLAY_NO" xdotool search --pid "$GAME" | head -1)
DISPLAY="$DISPLAY_NO" xdotool mousemove --window "$WIN" 202 691
sleep 0.3
DISPLAY="$DISPLAY_NO" xdotool mousedown 1
sleep 0.1
DISPLAY="$DISPLAY_NO" xdotool mouseup 1
sleep 2
echo "main menu idle: $(share)"
