#!/usr/bin/env bash
# The processor time the game takes while the table waits for the human, in a real window on a
# private virtual X server (Xvfb). The game opens at the table; once the deal is over the table
# waits for the human's bid; after a pass (or, for a dealer who may not pass, a bid of 7 and
# hearts as the trump) it waits, once the others have played up to the human, for the human's
# card. With IDLE_SHOTS_DIR set, a picture of each wait is saved there (bid.png, card.png). Each wait is sampled for a few seconds
# from /proc: the share of one core the process used, and the frames it drew and skipped.
#
#   scripts/idle-cpu.sh [path/to/tarneeb]     (default: build/release/shell/tarneeb)
set -euo pipefail
cd "$(dirname "$0")/.."

game=${1:-build/release/shell/tarneeb}
sample=${IDLE_SAMPLE_SECONDS:-10}
if [[ ! -x $game ]]; then
    echo "idle-cpu: $game is not built (run: cmake --preset release && cmake --build --preset release)" >&2
    exit 2
fi
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "idle-cpu: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A free display: Xvfb writes the number it took once it is ready.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

"$game" --windowed --size 1280x720 --scene game 2>"$work/log" &
game_pid=$!

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }

# The share of one core used over the next $sample seconds, in per cent.
measure() {
    local before after
    before=$(cpu_ticks)
    sleep "$sample"
    after=$(cpu_ticks)
    awk -v d=$((after - before)) -v t="$ticks" -v s="$sample" 'BEGIN { printf "%.1f", 100 * d / t / s }'
}

sleep 14  # the deal (52 cards at 0.1 s) and the bids before the human's
bid=$(measure)
shot() { [[ -n ${IDLE_SHOTS_DIR:-} ]] && import -window root "$IDLE_SHOTS_DIR/$1" || true; }
shot bid.png
# The buttons stay where they are whichever are on show (a 1280x720 window at the top left of
# the screen): pass; then 7, which is only there for a dealer who may not pass; then hearts,
# only there for a human who won the bid.
xdotool mousemove 910 413 click 1
sleep 3
xdotool mousemove 370 413 click 1
sleep 3
xdotool mousemove 470 400 click 1
sleep 10  # the others' bids, the trump and the cards played up to the human
shot card.png
card=$(measure)
kill "$game_pid"  # SDL turns the signal into a quit: the game ends cleanly and logs its frames
wait "$game_pid" || true
game_pid=""

printf 'waiting for the human to bid:        %5s%% of one core\n' "$bid"
printf 'waiting for the human (after a bid):  %5s%% of one core\n' "$card"
grep "^window: " "$work/log" || true
