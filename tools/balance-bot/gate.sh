#!/bin/sh
# The balance gate of the packaged small-level table: every small level must
# be won by the bot in at least 90% of 200 seeds. Prints the bot's table and
# writes it, with the JSON, beside the build.
#
#   tools/balance-bot/gate.sh [BUILD_DIR]     (default build/dev)
set -eu
build=${1:-build/dev}
bot="$build/bin/balance-bot"
[ -x "$bot" ] || { echo "gate.sh: $bot not built" >&2; exit 2; }
"$bot" --seeds 200 --gate 0.9 --json-file "$build/balance-gate.json" | tee "$build/balance-gate.txt"
