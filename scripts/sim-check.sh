#!/usr/bin/env bash
# Plays many games at every difficulty in the optimised simulator and fails when any seat
# played an empty or illegal card or a game did not end. Outside the default test run:
#   scripts/sim-check.sh [GAMES]      (default 10000 games a difficulty)
set -euo pipefail
cd "$(dirname "$0")/.."
games=${1:-10000}
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tarneeb-sim >/dev/null
for d in 0 1 2 3; do
  human=hard
  [ "$d" = 3 ] && human=impossible
  echo "== difficulty $d, $games games, human seat: $human"
  build/release/tools/tarneeb-sim --games "$games" --difficulty "$d" --human "$human" --seed "$d"
done
