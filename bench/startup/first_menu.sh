#!/bin/sh
# Start-up of the real game in Xvfb: from exec to the first main-menu frame,
# less the loading screen's fixed one-second hold. The game prints the wall
# clock at that frame (GRAVEWAKE_MARK_MENU); the clock is read here just
# before exec, so the figure includes the dynamic loader, SDL's video and
# audio start, the window, the renderer and every picture and sound loaded.
#   first_menu.sh [GAME_DIR] [RUNS]
# Prints each run, the median, and PASS when the median is at most 400 ms.
set -u
here=$(dirname "$(readlink -f "$0")")
GAME_DIR=$(readlink -f "${1:-$here/../../build/release/game}")
RUNS=${2:-9}
HOLD_MS=1000
LIMIT_MS=400

. "$here/../../tests/support/xvfb.sh"
work=$(mktemp -d)
xvfb=""
game=""
trap '[ -n "$game" ] && kill $game 2>/dev/null; [ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb "$work" || exit 1

# Windowed, sound and music on: the menu's music is loaded before its first frame.
copy_game "$GAME_DIR" "$work"
cd "$work" || exit 1

# One run first, unmeasured, so every measured run finds the files in the page cache.
: >"$work/times"
for run in $(seq 0 "$RUNS"); do
    : >"$work/stderr"
    GRAVEWAKE_MARK_MENU=1 SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0 \
        sh -c 'date +%s%N >"$1/t0"; exec ./gravewake' sh "$work" 2>"$work/stderr" &
    game=$!
    for i in $(seq 200); do grep -q 'first menu frame' "$work/stderr" && break; sleep 0.05; done
    kill $game 2>/dev/null
    wait $game 2>/dev/null
    game=""
    line=$(grep 'first menu frame' "$work/stderr") || { echo "FAIL: no first menu frame"; cat "$work/stderr"; exit 1; }
    t1=${line##* }
    ms=$(awk -v a="$(cat "$work/t0")" -v b="$t1" -v h=$HOLD_MS 'BEGIN { printf "%.1f", (b - a) / 1e6 - h }')
    if [ "$run" -gt 0 ]; then
        echo "run $run: $ms ms"
        echo "$ms" >>"$work/times"
    fi
done
median=$(sort -n "$work/times" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
echo "start-up to the first menu frame, less the ${HOLD_MS} ms hold: median $median ms of $RUNS runs; goal $LIMIT_MS ms"
awk -v m="$median" -v l=$LIMIT_MS 'BEGIN { exit !(m <= l) }' || { echo "FAIL: start-up over $LIMIT_MS ms"; exit 1; }
echo PASS
