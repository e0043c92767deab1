#!/usr/bin/env bash
# Builds optimised, runs the benchmarks (bench/, Google Benchmark, JSON output) and prints a
# short table: decisions per second per strategy, whole games per second in fast and in scene
# mode, what a frame costs (a synthetic table, and the real game table waiting for the human's
# card and while a set plays), the time to the first drawn frame, and the peak resident memory
# of one whole game at the real table.
#
#   scripts/bench.sh              configures and builds the release preset (build/release)
#   scripts/bench.sh BUILD_DIR    uses an optimised build folder configured already, for example
#                                 one made with: cmake -S . -B BUILD_DIR -G Ninja
#                                 -DCMAKE_BUILD_TYPE=Release -DTARNEEB_TESTS=OFF
#
# Needs python3 (standard library only) and GNU time (/usr/bin/time, Debian's "time" package).
# The figures are of this machine, under its load of the moment: compare runs on one machine.
set -euo pipefail

cd "$(dirname "$0")/.."

if [ $# -gt 1 ]; then
  echo "usage: scripts/bench.sh [BUILD_DIR]" >&2
  exit 2
fi
if [ $# -eq 1 ]; then
  build=$1
  if [ ! -f "$build/CMakeCache.txt" ]; then
    echo "bench.sh: $build is not a configured build folder" >&2
    exit 2
  fi
  cmake --build "$build" --target tarneeb-bench tarneeb-sim >&2
else
  build=build/release
  cmake --preset release >&2
  cmake --build --preset release --target tarneeb-bench tarneeb-sim >&2
fi
if ! grep -qE '^CMAKE_BUILD_TYPE:STRING=(Release|RelWithDebInfo)$' "$build/CMakeCache.txt" ||
   grep -q '^TARNEEB_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt"; then
  echo "bench.sh: warning: $build is not an optimised build without sanitizers; the figures mean little" >&2
fi

bench=$build/bench/tarneeb-bench
sim=$build/tools/tarneeb-sim
for tool in python3 /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "bench.sh: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The cold start-up first and alone: the art is painted once a process (bench/StartUpBench.cpp).
echo "bench.sh: start-up, cold" >&2
"$bench" --benchmark_filter='^BM_FirstFrameCold/' --benchmark_format=json >"$out/cold.json"
echo "bench.sh: the other benchmarks (a few minutes)" >&2
"$bench" --benchmark_filter='-^BM_FirstFrameCold/' --benchmark_format=json >"$out/rest.json"
echo "bench.sh: one whole game at the real table, for its peak memory" >&2
/usr/bin/time -v -o "$out/time.txt" \
  "$sim" --deals tests/tools/deals/thirty-rounds.txt --difficulty 1 --mode scene --trace >"$out/trace.txt"

python3 - "$out" "$build" <<'PY'
import json
import os
import re
import sys

out, build = sys.argv[1], sys.argv[2]
runs = {}
context = {}
for name in ("cold.json", "rest.json"):
    with open(os.path.join(out, name)) as f:
        data = json.load(f)
    context = context or data.get("context", {})
    for b in data["benchmarks"]:
        if b.get("run_type", "iteration") == "iteration":
            runs[b["name"]] = b

def find(pattern):
    for name, b in runs.items():
        if re.fullmatch(pattern, name):
            return b
    return None

def in_ms(b):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["real_time"] * scale

def num(value, digits=0):
    return "-" if value is None else f"{value:,.{digits}f}"

def counter(pattern, key):
    b = find(pattern)
    return None if b is None or b.get("error_occurred") else b.get(key)

rss_kib = None
with open(os.path.join(out, "time.txt")) as f:
    for line in f:
        if "Maximum resident set size" in line:
            rss_kib = int(line.rsplit(":", 1)[1])
with open(os.path.join(out, "trace.txt")) as f:
    trace = f.read().split("\n")
rounds = sum(1 for line in trace if line.startswith("round "))

strategies = ["Easy", "Hard", "SuperHard", "Impossible"]
print(f"Tarneeb benchmarks: {build}, {context.get('date', '?')}, {context.get('num_cpus', '?')} CPUs "
      f"at {context.get('mhz_per_cpu', '?')} MHz, load {', '.join(f'{x:.1f}' for x in context.get('load_avg', []))}")
print()
print("Computer players, decisions per second (one core)")
print(f"  {'strategy':<12}{'card, mid-round':>18}{'card, leading':>16}{'bid':>14}")
for s in strategies:
    mixed = counter(rf"BM_PickCard<AIAgent{s}>/onTable:-1", "decisions/s")
    lead = counter(rf"BM_PickCard<AIAgent{s}>/onTable:0", "decisions/s")
    bid = counter(rf"BM_MakeBid<AIAgent{s}>", "decisions/s")
    print(f"  {s:<12}{num(mixed):>18}{num(lead):>16}{num(bid):>14}")
print()
print("Whole games per second (one core; scene mode: the real table headless, nothing drawn)")
print(f"  {'difficulty':<16}{'fast mode':>12}{'scene mode':>12}{'rounds a game':>15}")
for d, s in enumerate(strategies):
    fast = counter(rf"BM_FastModeGame/{d}", "games/s")
    scene = counter(rf"BM_SceneModeGame/{d}", "games/s")
    per = counter(rf"BM_FastModeGame/{d}", "rounds/game")
    print(f"  {f'{d} {s}':<16}{num(fast, 1):>12}{num(scene, 2):>12}{num(per, 1):>15}")
print()
print("Frame cost, headless 1280 x 720, software renderer (ms a frame)")
for label, pattern in [("waiting table (nothing drawn)", r"BM_FrameIdle"),
                       ("60 moving cards: update", r"BM_FrameTableUpdate"),
                       ("60 cards: drawing", r"BM_FrameTableDraw"),
                       ("60 moving cards: whole frame", r"BM_FrameTableWhole")]:
    b = find(pattern)
    print(f"  {label:<34}{num(in_ms(b) if b else None, 3):>10}")
print()
print("Frame cost of the real game table, headless 1280 x 720, software renderer (ms a frame;")
print("while a set plays, only the frames in which something on screen changed are timed)")
changed = counter(r"BM_GameFrameSetsUpdate/manual_time", "changed/frame")
for label, pattern, note in [
        ("waiting for the card: update", r"BM_GameFrameWaitUpdate", ""),
        ("waiting for the card: whole frame", r"BM_GameFrameWaitWhole",
         f"  ({num(counter(r'BM_GameFrameWaitWhole', 'drawn/frame'), 4)} frames drawn a frame)"),
        ("a set in play: update", r"BM_GameFrameSetsUpdate/manual_time",
         f"  ({num(changed, 2)} of the sets' frames changed)"),
        ("a set in play: whole frame", r"BM_GameFrameSetsWhole/manual_time", "")]:
    b = find(pattern)
    print(f"  {label:<34}{num(in_ms(b) if b else None, 3):>10}{note if b else ''}")
print()
print("Start-up to the first drawn frame of the game table, headless 1920 x 1080 (ms)")
cold, warm = find(r"BM_FirstFrameCold/.*"), find(r"BM_FirstFrame/.*")
print(f"  {'first in the process (art painted)':<34}{num(in_ms(cold) if cold else None, 1):>10}")
print(f"  {'again (art already painted)':<34}{num(in_ms(warm) if warm else None, 1):>10}")
print()
print("Peak resident memory of one whole game at the real table, headless")
print(f"  {'thirty-rounds.txt, difficulty 1, ' + str(rounds) + ' rounds':<34}"
      f"{num(rss_kib / 1024 if rss_kib else None, 1):>10} MiB")
PY
