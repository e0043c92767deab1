#!/usr/bin/env bash
# The strength that Expert's worlds buy: duplicate boards of Expert against one opponent with
# every card decision solving 5, 10, 20 and 40 sampled worlds, and with Expert's own counts
# (fewer worlds early in the round, where a world costs the solver the most). Prints one
# Markdown table row per setting: tricks and points per board for Expert (with their standard
# errors), its decision time at trick 1 and its whole card play, and the wall time.
#
#   scripts/expert-curve.sh [BUILD_DIR]    default build/release (configured and built here)
#
# Environment: BOARDS (100), OPPONENT (impossible), SEED (1), JOBS (4, worker processes),
# WORLDS ("5 10 20 40"). Needs python3 (standard library only).
set -euo pipefail

cd "$(dirname "$0")/.."

if [ $# -gt 1 ]; then
  echo "usage: scripts/expert-curve.sh [BUILD_DIR]" >&2
  exit 2
fi
if [ $# -eq 1 ]; then
  build=$1
  if [ ! -f "$build/CMakeCache.txt" ]; then
    echo "expert-curve.sh: $build is not a configured build folder" >&2
    exit 2
  fi
  cmake --build "$build" --target tarneeb-sim >&2
else
  build=build/release
  cmake --preset release >&2
  cmake --build --preset release --target tarneeb-sim >&2
fi

boards=${BOARDS:-100}
opponent=${OPPONENT:-impossible}
seed=${SEED:-1}
jobs=${JOBS:-4}
worlds=${WORLDS:-5 10 20 40}
sim=$build/tools/tarneeb-sim

echo "Expert against $opponent, $boards duplicate boards, seed $seed"
echo
echo "| worlds a card | tricks per board | points per board | card at trick 1, p95 | every card, p95 | seconds |"
echo "|---|---|---|---|---|---|"
for n in $worlds own; do
  flags=()
  [ "$n" != own ] && flags=(--expert-worlds "$n")
  "$sim" --duplicate --boards "$boards" --team-a expert --team-b "$opponent" --seed "$seed" \
    --jobs "$jobs" "${flags[@]}" --json |
    python3 -c '
import json, sys
r = json.load(sys.stdin)
e = r["decision_ms"]["expert"]
label = sys.argv[1] if sys.argv[1] != "own" else "its own counts"
print("| %s | %+.2f ± %.2f | %+.2f ± %.2f | %.0f ms | %.0f ms | %.0f |" % (
    label, r["tricks_per_board"], r["tricks_per_board_se"], r["points_per_board"],
    r["points_per_board_se"], e["card_by_trick"][0]["p95"], e["card"]["p95"], r["seconds"]))
' "$n"
done
