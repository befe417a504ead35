#!/usr/bin/env bash
# Installs what is missing, builds everything under a preset (default: dev)
# and runs the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${1:-dev}"
bash scripts/setup.sh
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET"
ctest --preset "$PRESET"
