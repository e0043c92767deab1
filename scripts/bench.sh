#!/usr/bin/env bash
# Builds optimised, measures each figure several times and prints the bench table: min / median
# / max per row, with the floor rows (plain programs doing the least the row's work needs)
# beside the rows they bound and the ratio of the medians.
#
#   scripts/bench.sh [BUILD_DIR] [--runs N] [--quick]
#     BUILD_DIR   an optimised build folder configured already (default: configures and
#                 builds the release preset, build/release)
#     --runs N    runs of every figure (default 5)
#     --quick     only the figures of the start-up, the games and the window
#
# The rows: exec to the first visible frame in a window and headless to exit (beside the
# trivial SDL program of bench/floor/TrivialStart.cpp), fast-mode games a second at Hard on one
# core (beside the same rules and strategies in a plain loop, bench/PlainLoopBench.cpp),
# scene-mode games a second, allocations per fast-mode game, the shuffle, the share of a core
# while sets animate in a window (beside bench/floor/PlainSprites.cpp), the peak memory in a
# window (beside the trivial program's window), then the strategies' decisions and the frame
# costs. A benchmark the build does not have shows "-" (an older build).
# The window rows run on a private Xvfb; without Xvfb they show "-".
#
# Needs python3 (standard library only) and GNU time (/usr/bin/time, Debian's "time" package).
# The figures are of this machine, under its load of the moment: compare runs on one machine.
set -euo pipefail

cd "$(dirname "$0")/.."

build="" runs=5 quick=0
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=${2:?--runs needs a number}; shift 2 ;;
    --quick) quick=1; shift ;;
    -*) echo "usage: scripts/bench.sh [BUILD_DIR] [--runs N] [--quick]" >&2; exit 2 ;;
    *) [ -z "$build" ] || { echo "usage: scripts/bench.sh [BUILD_DIR] [--runs N] [--quick]" >&2; exit 2; }
       build=$1; shift ;;
  esac
done
targets=(tarneeb tarneeb-bench tarneeb-sim tarneeb-window-sets tarneeb-floor-start tarneeb-floor-sprites
         tarneeb-first-frame-probe)
if [ -n "$build" ]; then
  if [ ! -f "$build/CMakeCache.txt" ]; then
    echo "bench.sh: $build is not a configured build folder" >&2
    exit 2
  fi
  # An older build may lack some of the targets: build those it has.
  for t in "${targets[@]}"; do cmake --build "$build" --target "$t" >/dev/null 2>&1 || true; done
else
  build=build/release
  cmake --preset release >&2
  cmake --build --preset release --target "${targets[@]}" >&2
fi
if ! grep -qE '^CMAKE_BUILD_TYPE:STRING=(Release|RelWithDebInfo)$' "$build/CMakeCache.txt" ||
   grep -q '^TARNEEB_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt"; then
  echo "bench.sh: warning: $build is not an optimised build without sanitizers; the figures mean little" >&2
fi
for tool in python3 /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "bench.sh: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

game=$build/shell/tarneeb
bench=$build/bench/tarneeb-bench
sets=$build/bench/tarneeb-window-sets
floor_start=$build/bench/floor/tarneeb-floor-start
floor_sprites=$build/bench/floor/tarneeb-floor-sprites
probe=$build/bench/floor/libtarneeb-first-frame-probe.so

out=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$out"
}
trap cleanup EXIT

# Every figure goes into one file, a line each: ROW VALUE (a missing program writes nothing).
figures=$out/figures.txt
: > "$figures"
record() { echo "$1 $2" >> "$figures"; }
have() { [ -x "$1" ] || [ -f "$1" ]; }

# Milliseconds from exec to exit of a command.
exec_ms() {
  local t0 t1
  t0=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || return 1
  t1=$EPOCHREALTIME
  python3 -c "print(f'{($t1 - $t0) * 1000:.1f}')"
}

echo "bench.sh: headless start-up, $runs runs" >&2
for _ in $(seq "$runs"); do
  have "$game" && record headless_frames1 "$(exec_ms "$game" --headless --quiet --frames 1)"
  have "$floor_start" && record floor_headless "$(exec_ms "$floor_start" --headless)"
done

if command -v Xvfb >/dev/null; then
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$out/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$out/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$out/display")"
  export SDL_AUDIODRIVER=dummy
  first_frame() {  # first_frame ROW COMMAND...: the probe's time to the first visible frame
    local row=$1 said
    shift
    said=$(FIRST_FRAME_T0=$EPOCHREALTIME LD_PRELOAD=$probe timeout 60 "$@" 2>&1 >/dev/null | \
           sed -n 's/^first visible frame after \([0-9.]*\) ms$/\1/p' | head -n 1) || true
    [ -n "$said" ] && record "$row" "$said"
  }
  peak_mib() {  # peak_mib ROW SECONDS COMMAND...: the peak resident memory of a run cut off after SECONDS
    local row=$1 seconds=$2
    shift 2
    /usr/bin/time -f '%M' -o "$out/rss" timeout -s TERM "$seconds" "$@" >/dev/null 2>&1 || true
    local kib
    kib=$(tail -n 1 "$out/rss")
    [[ $kib =~ ^[0-9]+$ ]] && record "$row" "$(python3 -c "print(f'{$kib / 1024:.1f}')")"
  }
  echo "bench.sh: window start-up, $runs runs" >&2
  if have "$probe"; then
    for _ in $(seq "$runs"); do
      have "$game" && first_frame window_first_frame "$game" --windowed --size 1280x720
      have "$floor_start" && first_frame floor_window_first_frame "$floor_start"
    done
  fi
  echo "bench.sh: processor time while sets animate and peak memory in a window, $runs runs" >&2
  for _ in $(seq "$runs"); do
    if have "$sets"; then
      v=$(timeout 200 "$sets" --seconds 8 2>/dev/null | sed -n 's/^cpu \([0-9.]*\) %.*/\1/p') || true
      [ -n "$v" ] && record window_sets_cpu "$v"
    fi
    if have "$floor_sprites"; then
      v=$("$floor_sprites" --seconds 8 2>/dev/null | sed -n 's/^cpu \([0-9.]*\) %.*/\1/p') || true
      [ -n "$v" ] && record floor_sprites_cpu "$v"
    fi
    have "$game" && peak_mib window_peak 12 "$game" --windowed --size 1280x720 --scene game
    have "$floor_start" && peak_mib floor_window_peak 12 "$floor_start" --seconds 30
  done
else
  echo "bench.sh: no Xvfb (Debian package xvfb): the window rows are left out" >&2
fi

if have "$bench"; then
  # The cold start-up alone in its process: the art is painted once a process.
  echo "bench.sh: start-up in the process, cold, $runs runs" >&2
  for _ in $(seq "$runs"); do
    "$bench" --benchmark_filter='^BM_FirstFrameCold/' --benchmark_format=json >"$out/cold-$RANDOM.json" 2>/dev/null || true
  done
  games='^(BM_FastModeGame/1|BM_SceneModeGame/1|BM_PlainLoopGame|BM_AllocationsFastModeGame(/.*)?|BM_Shuffle|BM_ShuffleAndDeal)$'
  rest='^(BM_PickCard<.*>/onTable:(-1|0)|BM_MakeBid<.*>|BM_FastModeGame/[023]|BM_SceneModeGame/[023]|BM_Frame.*|BM_GameFrame.*|BM_FirstFrame/.*)$'
  echo "bench.sh: games, allocations and the shuffle, $runs repetitions" >&2
  "$bench" --benchmark_filter="$games" --benchmark_repetitions="$runs" --benchmark_format=json >"$out/games.json" 2>/dev/null || true
  if [ "$quick" = 0 ]; then
    echo "bench.sh: decisions, the other difficulties and frames, $runs repetitions (several minutes)" >&2
    "$bench" --benchmark_filter="$rest" --benchmark_repetitions="$runs" --benchmark_format=json >"$out/rest.json" 2>/dev/null || true
  fi
fi
if [ "$quick" = 0 ] && have "$build/tools/tarneeb-sim"; then
  echo "bench.sh: one whole game at the real table headless, for its peak memory, $runs runs" >&2
  for _ in $(seq "$runs"); do
    /usr/bin/time -f '%M' -o "$out/rss" "$build/tools/tarneeb-sim" --deals tests/tools/deals/thirty-rounds.txt \
      --difficulty 1 --mode scene --trace >/dev/null 2>&1 || true
    kib=$(tail -n 1 "$out/rss")
    [[ $kib =~ ^[0-9]+$ ]] && record sim_game_peak "$(python3 -c "print(f'{$kib / 1024:.1f}')")"
  done
fi

python3 - "$out" "$build" "$runs" "$quick" <<'PY'
import glob
import json
import os
import re
import statistics
import sys

out, build, runs, quick = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4] == "1"
rows = {}
with open(os.path.join(out, "figures.txt")) as f:
    for line in f:
        parts = line.split()
        if len(parts) == 2:
            try:
                rows.setdefault(parts[0], []).append(float(parts[1]))
            except ValueError:
                pass

# Every repetition of every benchmark, by name (aggregates left out).
bench = {}
context = {}
for path in sorted(glob.glob(os.path.join(out, "*.json"))):
    try:
        with open(path) as f:
            data = json.load(f)
    except (OSError, ValueError):
        continue
    context = context or data.get("context", {})
    for b in data.get("benchmarks", []):
        if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
            continue
        name = b.get("run_name", b["name"])
        bench.setdefault(name, []).append(b)

def in_ms(b, clock="real_time"):
    return b[clock] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]

def from_bench(pattern, key=None, time=False, scale=1.0, clock="real_time"):
    for name, reps in bench.items():
        if re.fullmatch(pattern, name):
            values = [in_ms(b, clock) * scale if time else b.get(key) for b in reps]
            return [v for v in values if v is not None]
    return []

def spread(values, digits):
    if not values:
        return ["-", "-", "-"]
    fmt = lambda v: f"{v:,.{digits}f}"
    return [fmt(min(values)), fmt(statistics.median(values)), fmt(max(values))]

def ratio(values, floor, higher_is_better):
    if not values or not floor:
        return ""
    a, b = statistics.median(values), statistics.median(floor)
    if a == 0 or b == 0:
        return ""
    return f"{(b / a if higher_is_better else a / b):.2f}x"

print(f"Tarneeb bench table: {build}, {context.get('date', '?')}, {context.get('num_cpus', '?')} CPUs, "
      f"load {', '.join(f'{x:.1f}' for x in context.get('load_avg', [])) or '?'}; {runs} runs a row")
print()
print("| figure | min | median | max | runs | of its floor |")
print("|---|---|---|---|---|---|")

def row(label, values, digits, floor=None, higher_is_better=False, is_floor=False):
    cells = spread(values, digits)
    note = "floor" if is_floor else ratio(values, floor, higher_is_better)
    print(f"| {label} | {cells[0]} | {cells[1]} | {cells[2]} | {len(values)} | {note} |")

ff = rows.get("window_first_frame", [])
row("exec to the first visible frame, window 1280x720 (ms)", ff, 0, rows.get("floor_window_first_frame"))
row("&nbsp;&nbsp;floor: trivial SDL program, one textured frame (ms)", rows.get("floor_window_first_frame", []), 0, is_floor=True)
row("`tarneeb --headless --frames 1`, exec to exit (ms)", rows.get("headless_frames1", []), 0, rows.get("floor_headless"))
row("&nbsp;&nbsp;floor: trivial SDL program headless, exec to exit (ms)", rows.get("floor_headless", []), 0, is_floor=True)
row("first drawn frame in the process, cold, 1920x1080 (ms)", from_bench(r"BM_FirstFrameCold/.*", time=True), 0)
fast = from_bench(r"BM_FastModeGame/1", "games/s")
plain = from_bench(r"BM_PlainLoopGame", "games/s")
row("fast-mode games a second, Hard, one core", fast, 0, plain, higher_is_better=True)
row("&nbsp;&nbsp;floor: the rules and strategies in a plain loop", plain, 0, is_floor=True)
row("scene-mode games a second, Hard, one core", from_bench(r"BM_SceneModeGame/1", "games/s"), 1)
row("allocations per fast-mode game, Hard", from_bench(r"BM_AllocationsFastModeGame(/.*)?", "allocs/game"), 0)
row("shuffle, processor time (ns)", from_bench(r"BM_Shuffle", time=True, scale=1e6, clock="cpu_time"), 0)
row("shuffle and deal to four seats, processor time (ns)", from_bench(r"BM_ShuffleAndDeal", time=True, scale=1e6, clock="cpu_time"), 0)
cpu = rows.get("window_sets_cpu", [])
row("CPU while sets animate in a window (% of a core)", cpu, 1, rows.get("floor_sprites_cpu"))
row("&nbsp;&nbsp;floor: plain SDL program, felt and 24 moving sprites (% of a core)", rows.get("floor_sprites_cpu", []), 1, is_floor=True)
row("peak memory in a window, the game table (MiB)", rows.get("window_peak", []), 1, rows.get("floor_window_peak"))
row("&nbsp;&nbsp;floor: trivial SDL window, the same flags (MiB)", rows.get("floor_window_peak", []), 1, is_floor=True)

if not quick:
    print()
    print("| more figures | min | median | max | runs |")
    print("|---|---|---|---|---|")
    def plain_row(label, values, digits):
        cells = spread(values, digits)
        print(f"| {label} | {cells[0]} | {cells[1]} | {cells[2]} | {len(values)} |")
    for s in ["Easy", "Hard", "SuperHard", "Impossible"]:
        plain_row(f"{s}: card decisions a second, mid-round", from_bench(rf"BM_PickCard<AIAgent{s}>/onTable:-1", "decisions/s"), 0)
        plain_row(f"{s}: bids a second", from_bench(rf"BM_MakeBid<AIAgent{s}>", "decisions/s"), 0)
    for d, s in enumerate(["Easy", "Hard", "SuperHard", "Impossible"]):
        plain_row(f"fast-mode games a second, {s}", from_bench(rf"BM_FastModeGame/{d}", "games/s"), 0)
        plain_row(f"scene-mode games a second, {s}", from_bench(rf"BM_SceneModeGame/{d}", "games/s"), 1)
    for label, pattern in [("frame, waiting table, nothing drawn (ms)", r"BM_FrameIdle"),
                           ("frame, 60 moving cards, whole (ms)", r"BM_FrameTableWhole"),
                           ("frame of the real table waiting for the card, whole (ms)", r"BM_GameFrameWaitWhole"),
                           ("frame of the real table while a set plays, whole (ms)", r"BM_GameFrameSetsWhole/manual_time"),
                           ("first drawn frame again in the process, art painted (ms)", r"BM_FirstFrame/.*")]:
        plain_row(label, from_bench(pattern, time=True), 3)
    plain_row("peak memory, one whole game at the real table headless (MiB)", rows.get("sim_game_peak", []), 1)
PY
