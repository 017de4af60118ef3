#!/bin/sh
# A game played in a real window (Xvfb, keys sent by xdotool, the real clock
# with its jitter) is recorded, and its run verifies: played back by the
# headless runner it reaches the same score and digest.
#   run_verify.sh GAME_DIR
set -u
GAME_DIR=$(readlink -f "$1")

. "$(dirname "$0")/../support/xvfb.sh"
work=$(mktemp -d)
xvfb=""
game=""
trap '[ -n "$game" ] && kill $game 2>/dev/null; [ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb "$work" || exit 1
copy_game "$GAME_DIR" "$work"

fail() { echo "FAIL: $*"; exit 1; }
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
cd "$work" || exit 1
# The game starts level 1 of the first difficulty once the menus are in, and
# writes every finished game's run to runs/.
GRAVEWAKE_START="1 1" GRAVEWAKE_KEEP_RUNS="$work/runs" SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0 \
    ./gravewake 2>"$work/stderr.txt" &
game=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Gravewake$' | head -n 1)
[ -n "$window" ] || fail "no window named Gravewake"
xdotool mousemove --window "$window" 400 300
for i in $(seq 100); do grep -q "started type 1 level 1" "$work/stderr.txt" && break; sleep 0.2; done
grep -q "started type 1 level 1" "$work/stderr.txt" || fail "the level did not start"
sleep 2  # the level's light fades in

# Walk right, jump, strike and throw, pause and go on, for about ten seconds.
xdotool keydown Right
for i in 1 2 3 4; do
    sleep 1
    xdotool key Up
    sleep 0.5
    xdotool key Control_L
    sleep 0.3
    xdotool key space
done
xdotool keyup Right
xdotool key p
sleep 1
xdotool key p
sleep 1
# "Exit To Menu?" Yes: the game ends and its run is written.
xdotool key Escape
sleep 1
xdotool key Return
for i in $(seq 50); do [ -s "$work/runs/run-1.gwrun" ] && break; sleep 0.2; done
[ -s "$work/runs/run-1.gwrun" ] || { cat "$work/stderr.txt"; fail "no run was written"; }
kill "$game" 2>/dev/null
wait "$game" 2>/dev/null
[ -n "${RUN_COPY:-}" ] && cp "$work/runs/run-1.gwrun" "$RUN_COPY"
game=""

answer=$("$GAME_DIR/gravewake-headless" --game-dir "$work" --verify "$work/runs/run-1.gwrun" 2>/dev/null)
status=$?
echo "run of $(stat -c %s "$work/runs/run-1.gwrun") bytes: $answer"
[ $status -eq 0 ] || fail "the run does not verify (exit status $status)"
echo "$answer" | grep -q '"verified":true' || fail "the run does not verify"
echo "$answer" | grep -q '"frames":[1-9][0-9][0-9]' || fail "the run is too short to prove anything"
