#!/usr/bin/env bash
# Shows that two builds behave the same: the simulator's traces (fast and scene mode, every
# difficulty, several seeds), tournaments, duplicate matches and the pictures of the start,
# menu and game scenes, each run by both builds and compared.
#   scripts/same-as-before.sh BASE_BUILD_DIR NEW_BUILD_DIR [--jobs N] [--keep DIR]
# Each build dir is a configured and built tree (shell/tarneeb and tools/tarneeb-sim in it),
# for example a worktree of the starting commit built with the release preset.
# Prints one line per check: "same" or "DIFFERENT" with the first difference; exits 0 when
# everything is the same, 1 when anything differs or failed to run, 2 on bad arguments.
# Figures that measure time (games per second, seconds, decision times in ms) are left out
# of the comparison; everything else must match byte for byte (pictures pixel for pixel).
set -uo pipefail

usage() {
  sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

[ $# -ge 2 ] || usage
base=$(cd "$1" 2>/dev/null && pwd) || { echo "same-as-before: no folder $1" >&2; exit 2; }
new=$(cd "$2" 2>/dev/null && pwd) || { echo "same-as-before: no folder $2" >&2; exit 2; }
shift 2
jobs=4
keep=""
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs) jobs=${2:?--jobs needs a number}; shift 2 ;;
    --keep) keep=${2:?--keep needs a folder}; shift 2 ;;
    *) usage ;;
  esac
done
for b in "$base" "$new"; do
  for exe in shell/tarneeb tools/tarneeb-sim; do
    [ -x "$b/$exe" ] || { echo "same-as-before: $b/$exe is missing (build it first)" >&2; exit 2; }
  done
done

if [ -n "$keep" ]; then
  mkdir -p "$keep" && work=$(cd "$keep" && pwd)
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/same-as-before.XXXXXX")
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work/base" "$work/new" "$work/deals"

# --- Deals: one round a line, 52 card strings, shuffled by a fixed generator of our own -----
make_deals() {  # make_deals SEED ROUNDS > FILE
  awk -v seed="$1" -v rounds="$2" 'BEGIN {
    split("h d c s", suit, " ")
    x = seed * 7919 + 1
    for (r = 0; r < rounds; r++) {
      n = 0
      for (s = 1; s <= 4; s++) for (k = 2; k <= 14; k++) card[n++] = suit[s] k
      for (i = 51; i > 0; i--) {
        x = (x * 1103515245 + 12345) % 2147483648
        j = int(x / 65536) % (i + 1)
        t = card[i]; card[i] = card[j]; card[j] = t
      }
      line = card[0]
      for (i = 1; i < 52; i++) line = line " " card[i]
      print line
    }
  }'
}
for s in 1 2 3; do
  make_deals "$s" 60 > "$work/deals/deals$s.txt"
  # Expert thinks for seconds a round: two rounds of its game, then the deals run out.
  head -n 2 "$work/deals/deals$s.txt" > "$work/deals/short$s.txt"
done

# --- A fixed deal for the headless game's pictures: builds before the fair deals seed their
# shuffle from the millisecond of the local time, later ones from the system's entropy; the
# shim holds both (the entropy reads as that same millisecond, a seed below 2^32, which
# deals as the old clock did). ------------------------------------------------------------
shim=""
if command -v cc >/dev/null 2>&1; then
  cat > "$work/fixedclock.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <time.h>
/* The wall clock stands still at FIXED_CLOCK_MS milliseconds past a whole second; every
   other clock (the frame timing's steady clock) runs as usual. */
int clock_gettime(clockid_t id, struct timespec* ts) {
    static int (*real)(clockid_t, struct timespec*);
    if (id == CLOCK_REALTIME || id == CLOCK_REALTIME_COARSE) {
        const char* ms = getenv("FIXED_CLOCK_MS");
        ts->tv_sec = 1767225600;
        ts->tv_nsec = (ms ? atol(ms) % 1000 : 0) * 1000000L;
        return 0;
    }
    if (!real) real = (int (*)(clockid_t, struct timespec*))dlsym(RTLD_NEXT, "clock_gettime");
    return real(id, ts);
}
/* The system's entropy reads as the same millisecond: zeros, then its value in the last
   bytes (the game reads the bytes most significant first). */
int getentropy(void* buffer, size_t length) {
    const char* ms = getenv("FIXED_CLOCK_MS");
    unsigned long long value = ms ? (unsigned long long)(atol(ms) % 1000) : 0;
    unsigned char* out = (unsigned char*)buffer;
    for (size_t i = 0; i < length; ++i) {
        size_t fromEnd = length - 1 - i;
        out[i] = fromEnd < 8 ? (unsigned char)(value >> (8 * fromEnd)) : 0;
    }
    return 0;
}
EOF
  cc -O2 -shared -fPIC -o "$work/fixedclock.so" "$work/fixedclock.c" -ldl 2>/dev/null && shim="$work/fixedclock.so"
fi

# --- The checks: a name and a command line; {B} stands for the build dir, {O} for the
# check's own output folder. ---------------------------------------------------------------
checks=()
add() { checks+=("$1|$2"); }
humans=(hard easy impossible)
for s in 1 2 3; do
  human=${humans[$((s - 1))]}
  for d in 0 1 2 3 4; do
    deals="$work/deals/deals$s.txt" worlds=""
    [ "$d" = 4 ] && deals="$work/deals/short$s.txt" worlds="--expert-worlds 2"
    for m in fast scene; do
      add "trace-d$d-seed$s-$m" "{B}/tools/tarneeb-sim --deals $deals --difficulty $d --human $human --mode $m --seed $s $worlds --trace"
    done
  done
done
for d in 0 1 2 3; do
  add "tournament-d$d" "{B}/tools/tarneeb-sim --games 300 --difficulty $d --seed $((40 + d))"
done
add "tournament-d1-superhard-json" "{B}/tools/tarneeb-sim --games 200 --difficulty 1 --human superhard --seed 9 --json"
add "tournament-d2-jobs" "{B}/tools/tarneeb-sim --games 200 --difficulty 2 --seed 10 --jobs 2"
add "tournament-d1-scene" "{B}/tools/tarneeb-sim --games 10 --difficulty 1 --mode scene --seed 12"
add "duplicate-hard-superhard" "{B}/tools/tarneeb-sim --duplicate --boards 6 --team-a hard --team-b superhard --seed 11 --jobs 1 --trace"
add "duplicate-impossible-easy" "{B}/tools/tarneeb-sim --duplicate --boards 40 --team-a impossible --team-b easy --seed 13 --jobs 2"
add "duplicate-expert-hard" "{B}/tools/tarneeb-sim --duplicate --boards 1 --team-a expert --team-b hard --expert-worlds 2 --seed 14 --jobs 1 --trace"
add "pictures-sim-scene" "{B}/tools/tarneeb-sim --deals $work/deals/deals2.txt --difficulty 1 --mode scene --seed 2 --trace --screenshots {O}"
for size in 1280x720 640x360; do
  add "picture-start-$size" "{B}/shell/tarneeb --headless --quiet --scene start --seconds 1 --size $size --screenshot {O}/start.png"
  add "picture-menu-$size" "{B}/shell/tarneeb --headless --quiet --scene menu --seconds 2 --size $size --screenshot {O}/menu.png"
  if [ -n "$shim" ]; then
    add "picture-game-first-frame-$size" "env LD_PRELOAD=$shim FIXED_CLOCK_MS=417 {B}/shell/tarneeb --headless --quiet --scene game --frames 1 --size $size --screenshot {O}/game.png"
    add "picture-game-12s-$size" "env LD_PRELOAD=$shim FIXED_CLOCK_MS=417 {B}/shell/tarneeb --headless --quiet --scene game --seconds 12 --size $size --screenshot {O}/game.png"
    add "picture-game-30s-$size" "env LD_PRELOAD=$shim FIXED_CLOCK_MS=88 {B}/shell/tarneeb --headless --quiet --scene game --seconds 30 --size $size --screenshot {O}/game.png"
  fi
done

# Time figures out: they differ from run to run.
untimed() {
  awk '
    /^games per second:/ || /^seconds: / { next }
    /^decision time of / { timing = 1; print; next }
    timing && /^$/ { timing = 0 }
    timing { n = split($0, f, " "); label = $0; sub(/[ ]+[0-9.]+[ ]+[0-9.]+[ ]+[0-9.]+[ ]+[0-9]+[ ]*$/, "", label); print label " count " f[n]; next }
    { gsub(/"gamesPerSecond": [0-9.]+/, "\"gamesPerSecond\": -"); print }'
}

run_one() {  # run_one WHICH(base|new) DIR INDEX
  local which=$1 dir=$2 entry=${checks[$3]}
  local name=${entry%%|*} cmd=${entry#*|}
  local out="$work/$which/$name"
  mkdir -p "$out"
  cmd=${cmd//\{B\}/$dir}
  cmd=${cmd//\{O\}/$out}
  (cd "$out" && eval "$cmd" > "$out/stdout.raw" 2> "$out/stderr")
  echo $? > "$out/status"
  untimed < "$out/stdout.raw" > "$out/stdout"
}

running=0
for i in "${!checks[@]}"; do
  for which in base new; do
    dir=$base
    [ "$which" = new ] && dir=$new
    run_one "$which" "$dir" "$i" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
  done
done
wait

# --- Compare ------------------------------------------------------------------------------
same_picture() {  # same_picture A B: prints nothing when the pixels agree, else why not
  if command -v compare >/dev/null 2>&1; then
    local n
    n=$(compare -metric AE "$1" "$2" null: 2>&1) || true
    [ "$n" = 0 ] || echo "$n pixels differ"
  else
    cmp -s "$1" "$2" || echo "the files differ"
  fi
}

different=0
for entry in "${checks[@]}"; do
  name=${entry%%|*}
  a="$work/base/$name" b="$work/new/$name"
  why=""
  if ! cmp -s "$a/status" "$b/status"; then
    why="exit status $(cat "$a/status") before, $(cat "$b/status") now"
  elif ! cmp -s "$a/stdout" "$b/stdout"; then
    line=$(cmp "$a/stdout" "$b/stdout" 2>&1 | sed -n 's/.* line \([0-9]*\).*/\1/p')
    [ -n "$line" ] || line=$(( $(wc -l < "$a/stdout") + 1 ))
    why="output differs from line $line: before \"$(sed -n "${line}p" "$a/stdout")\", now \"$(sed -n "${line}p" "$b/stdout")\""
  else
    for p in "$a"/*.png; do
      [ -e "$p" ] || continue
      f=$(basename "$p")
      if [ ! -e "$b/$f" ]; then why="$f is missing now"; break; fi
      d=$(same_picture "$p" "$b/$f")
      if [ -n "$d" ]; then why="$f: $d"; break; fi
    done
    if [ -z "$why" ]; then
      for p in "$b"/*.png; do
        [ -e "$p" ] || continue
        [ -e "$a/$(basename "$p")" ] || { why="$(basename "$p") is new"; break; }
      done
    fi
  fi
  status=$(cat "$a/status")
  if [ -n "$why" ]; then
    different=1
    printf '%-34s DIFFERENT: %s\n' "$name" "$why"
  elif [ "$status" != 0 ] && [ "$status" != 3 ]; then
    # Both failed the same way: that proves nothing.
    different=1
    printf '%-34s FAILED in both (exit %s): %s\n' "$name" "$status" "$(head -c 200 "$a/stderr" | tr '\n' ' ')"
  else
    pics=$(ls "$a"/*.png 2>/dev/null | wc -l)
    extra=""
    [ "$pics" -gt 0 ] && extra=", $pics picture(s)"
    printf '%-34s same (%s lines%s)\n' "$name" "$(wc -l < "$a/stdout")" "$extra"
  fi
done
[ -n "$shim" ] || { echo "no C compiler: the headless game pictures were left out"; different=1; }
[ -n "$keep" ] && echo "outputs kept in $work"
if [ "$different" = 0 ]; then echo "ALL THE SAME"; else echo "NOT THE SAME"; fi
exit "$different"
