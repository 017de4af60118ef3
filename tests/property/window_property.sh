#!/bin/sh
# Every honest input verifies, in a real window: the game in Xvfb is fed
# random input for SECONDS (keys held and pressed, the pointer and its clicks,
# pause, the dialogs, F11 and Alt+Enter, the Keep Key, the focus lost to
# another program), the same actions for the same SEED but at the real
# clock's moments. Then the game is left by Exit To Menu? Yes, and every run
# it wrote must verify.
#   window_property.sh GAME_DIR SEED SECONDS [KEEP_RUNS_DIR]
set -u
GAME_DIR=$(readlink -f "$1")
SEED=$2
SECONDS_OF_PLAY=$3
KEEP=${4:-}

[ -n "$KEEP" ] && rm -rf "$KEEP"
. "$(dirname "$0")/../support/xvfb.sh"
work=$(mktemp -d)
xvfb="" game="" other=""
trap '[ -n "$game" ] && kill $game 2>/dev/null; [ -n "$other" ] && kill $other 2>/dev/null; [ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb "$work" || exit 1
copy_game "$GAME_DIR" "$work"
fail() {
    echo "FAIL: $*"
    [ -f "$work/stderr.txt" ] && echo "stderr:" && tail -n 20 "$work/stderr.txt"
    exit 1
}
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0
shown() { xdotool search --onlyvisible --name '^Gravewake$' 2>/dev/null | head -n 1; }
# The game's window, found again after a restart, with the focus; a game
# hidden by the Keep Key (full screen) is called back by it, a minimised
# window (the Keep Key in a window) is restored. False when the game has ended.
focus_game() {
    for i in $(seq 50); do
        kill -0 "$game" 2>/dev/null || return 1
        window=$(shown)
        [ -n "$window" ] && break
        if [ $((i % 10)) = 5 ]; then
            xdotool key F12
            hidden=$(xdotool search --name '^Gravewake$' 2>/dev/null | tail -n 1)
            [ -n "$hidden" ] && xdotool windowmap "$hidden" windowactivate "$hidden" 2>/dev/null
        fi
        sleep 0.1
    done
    [ -n "$window" ] || fail "the game's window is gone"
    xdotool windowfocus --sync "$window" 2>/dev/null
}

cd "$work" || exit 1
GRAVEWAKE_START="1 1" GRAVEWAKE_KEEP_RUNS="$work/runs" ./gravewake 2>"$work/stderr.txt" &
game=$!
for i in $(seq 100); do grep -q "started type 1 level 1" "$work/stderr.txt" && break; sleep 0.2; done
grep -q "started type 1 level 1" "$work/stderr.txt" || fail "the level did not start"
focus_game || fail "the game ended at once"

# The actions, drawn from the seed by the same generator as the headless
# property test's, each line "<pause in ms> <xdotool words...>".
python3 - "$SEED" "$SECONDS_OF_PLAY" >"$work/actions" <<'PY'
import random, sys
rng = random.Random(int(sys.argv[1]))
keys = ["Left", "Right", "Up", "Down", "space", "Control_L", "Return", "p", "y", "n"]
held, spent = set(), 0
while spent < int(sys.argv[2]) * 1000:
    pause = rng.choice([20, 50, 100, 200, 400])
    spent += pause
    roll = rng.random()
    if roll < 0.45:
        key = rng.choice(keys)
        if key in held:
            held.discard(key); print(pause, "keyup", key)
        elif rng.random() < 0.4:
            held.add(key); print(pause, "keydown", key)
        else:
            print(pause, "key", key)
    elif roll < 0.60:
        print(pause, "mousemove_window", rng.randint(0, 799), rng.randint(0, 599))
    elif roll < 0.68:
        print(pause, "click", 1)
    elif roll < 0.72:
        print(pause, "key", "F11")
    elif roll < 0.76:
        print(pause, "key", "alt+Return")
    elif roll < 0.79:
        print(pause, "key", "F12")
    elif roll < 0.83:
        print(pause, "focus_other", "")
    elif roll < 0.92:
        print(pause, "key", "Escape")
        print(rng.choice([100, 300, 600]), "key", rng.choice(["Escape", "Return", "y", "n"]))
    else:
        print(pause, "key", "p")
for key in held:
    print(0, "keyup", key)
PY
ms() { sleep "$(echo "$1" | awk '{ printf "%.3f", $1 / 1000 }')"; }
switches=0
while read -r pause action a b; do
    ms "$pause"
    # Random keys may end the game by its own menus: its runs are written.
    kill -0 "$game" 2>/dev/null || break
    case $action in
    key)
        xdotool key "$a"
        case $a in F11 | alt+Return | F12) switches=$((switches + 1)); sleep 0.5; focus_game || break ;; esac ;;
    keydown | keyup) xdotool "$action" "$a" ;;
    mousemove_window) xdotool mousemove --window "$window" "$a" "$b" 2>/dev/null ;;
    click) xdotool click 1 ;;
    focus_other)
        xmessage -geometry +0+0 other >/dev/null 2>&1 &
        other=$!
        sleep 0.5
        focus=$(xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -n 1)
        [ -n "$focus" ] && xdotool windowfocus --sync "$focus" 2>/dev/null
        sleep 0.3
        kill "$other" 2>/dev/null
        other=""
        focus_game || break ;;
    esac
done <"$work/actions"

# Leave the game: play goes on if paused, then Exit To Menu? Yes, until a run is written.
for i in 1 2 3 4 5; do
    [ -n "$(ls "$work/runs" 2>/dev/null)" ] && break
    focus_game || break
    xdotool key Escape
    sleep 1
    xdotool key Return
    sleep 1
done
kill "$game" 2>/dev/null
wait "$game" 2>/dev/null
game=""
runs=$(ls "$work"/runs/*.gwrun 2>/dev/null)
[ -n "$runs" ] || fail "no run was written ($switches display switches)"
bad=0
for run in $runs; do
    # Checked as a server checks: with the game folder as built.
    answer=$("$GAME_DIR/gravewake-headless" --game-dir "$GAME_DIR" --verify "$run" 2>/dev/null)
    status=$?
    echo "$(basename "$run"): $answer"
    if [ $status -ne 0 ] || ! echo "$answer" | grep -q '"verified":true'; then bad=$((bad + 1)); fi
    [ -n "$KEEP" ] && mkdir -p "$KEEP" && cp "$run" "$KEEP/window-$SEED-$(basename "$run")"
done
echo "seed $SEED: $(echo "$runs" | wc -w) runs, $bad do not verify, $switches display switches asked for"
[ $bad -eq 0 ] || fail "a run recorded in the window does not verify"
echo PASS
