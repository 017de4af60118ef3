#!/bin/sh
# Peak resident memory of the real game playing level 30 (difficulty type 3)
# in Xvfb: the game starts that level once its menus are up
# (GRAVEWAKE_START), xdotool plays a fixed hand (walk right, jump, strike,
# throw), and VmHWM is read from /proc at the end. Sound and music are on
# (SDL's dummy audio driver still decodes and mixes everything).
#   level30_peak.sh [GAME_DIR] [SECONDS] [SHOT_DIR]
# Prints the peak in MB and PASS when it is at most 110 MB.
set -u
here=$(dirname "$(readlink -f "$0")")
GAME_DIR=$(readlink -f "${1:-$here/../../build/release/game}")
SECONDS_OF_PLAY=${2:-60}
SHOTS=${3:-}
LIMIT_KB=$((110 * 1024))

. "$here/../../tests/support/xvfb.sh"
work=$(mktemp -d)
xvfb=""
game=""
trap '[ -n "$game" ] && kill $game 2>/dev/null; [ -n "$xvfb" ] && kill $xvfb 2>/dev/null; xdotool keyup Right 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb "$work" || exit 1

copy_game "$GAME_DIR" "$work"

fail() { echo "FAIL: $*"; exit 1; }
kb() { sed -n "s/^$1:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$game/status"; }

cd "$work" || exit 1
GRAVEWAKE_START="3 30" SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0 ./gravewake 2>"$work/stderr" &
game=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Gravewake$' | head -n 1)
[ -n "$window" ] || fail "no window named Gravewake"
# Without a window manager the keyboard goes to the window under the pointer.
xdotool mousemove --window "$window" 400 300
# The loading hold (1 s), the menus' fade-in (2 s), the level's loading screen.
sleep 6
kill -0 $game 2>/dev/null || fail "the game ended: $(cat "$work/stderr")"
[ -n "$SHOTS" ] && import -window "$window" "$SHOTS/level30-start.png"

# The hand: always right; jump, strike and throw in turn, about once a second each.
xdotool keydown Right
end=$(($(date +%s) + SECONDS_OF_PLAY))
turn=0
peak_rss=0
while [ "$(date +%s)" -lt $end ]; do
    kill -0 $game 2>/dev/null || fail "the game ended during play: $(cat "$work/stderr")"
    case $((turn % 3)) in
        0) xdotool key Up ;;
        1) xdotool key ctrl ;;
        2) xdotool key space ;;
    esac
    turn=$((turn + 1))
    rss=$(kb VmRSS)
    [ "$rss" -gt "$peak_rss" ] && peak_rss=$rss
    sleep 0.33
done
xdotool keyup Right
[ -n "$SHOTS" ] && import -window "$window" "$SHOTS/level30-end.png"
hwm=$(kb VmHWM)
rss=$(kb VmRSS)
kill $game
wait $game 2>/dev/null
game=""
[ -s "$work/stderr" ] && { echo "the game said:"; cat "$work/stderr"; }
grep -q "started type 3 level 30" "$work/stderr" || fail "the level did not start (a game without the GRAVEWAKE_START hook?)"
echo "level 30, type 3, ${SECONDS_OF_PLAY} s of play: VmHWM $((hwm / 1024)) MB ($hwm kB), VmRSS at the end $((rss / 1024)) MB, highest RSS sampled $((peak_rss / 1024)) MB; goal 110 MB"
[ "$hwm" -le $LIMIT_KB ] || fail "peak resident memory over 110 MB"
echo PASS
