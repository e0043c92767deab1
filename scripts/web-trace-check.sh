#!/usr/bin/env bash
# Checks that the computer players decide in the browser's build exactly as in the native one:
# plays the same games from the same deals and seeds with the native simulator
# (tarneeb-sim --deals ... --trace, fast mode) and with the browser's WebAssembly build under
# node (tools/webtrace), for every difficulty the browser offers and every strategy in the
# human's seat, and compares the traces line for line. Exit status 0 when all are the same.
#   scripts/web-trace-check.sh [DEALS]     (default tests/tools/deals/thirty-rounds.txt)
set -euo pipefail
cd "$(dirname "$0")/.."
deals="${1:-tests/tools/deals/thirty-rounds.txt}"
jobs="${JOBS:-4}"
export NODE_PATH=/usr/share/nodejs
scripts/install-deps.sh --web
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target tarneeb-sim >/dev/null
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs" --target tarneeb_webtrace >/dev/null
native=build/release/tools/tarneeb-sim
web=build/web-cmake/tools/webtrace/tarneeb-webtrace.js
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
games=0 differ=0
for difficulty in 0 1 2 3; do
  for human in easy hard superhard impossible; do
    for seed in 1 2 3; do
      "$native" --deals "$deals" --difficulty "$difficulty" --human "$human" --seed "$seed" --trace > "$out/native"
      node --no-experimental-fetch "$web" "$deals" "$difficulty" "$human" "$seed" > "$out/web"
      games=$((games + 1))
      if ! cmp -s "$out/native" "$out/web"; then
        differ=$((differ + 1))
        echo "differs: difficulty $difficulty, human $human, seed $seed; first difference:"
        diff "$out/native" "$out/web" | head -4
      fi
    done
  done
done
echo "$games games, $differ with a different trace"
[ "$differ" -eq 0 ]
