#!/bin/sh
# A game played in a real window (Xvfb, keys sent by xdotool, the real clock
# with its jitter) is recorded, and its run verifies: played back by the
# headless runner it reaches the same score and digest. The one game goes
# through what the window does to play: the focus lost to another program,
# Alt+Enter (the engine restarts in full screen), the Keep Key there (the
# game hides and comes back), F11 back to a window, "Exit To Menu?" answered
# No, and at last Yes. Then the window shows the run again, played fast, and
# ends by itself at its end.
#   run_verify.sh GAME_DIR RUN_EVENTS
set -u
GAME_DIR=$(readlink -f "$1")
RUN_EVENTS=$(readlink -f "$2")

. "$(dirname "$0")/../support/xvfb.sh"
work=$(mktemp -d)
xvfb=""
game=""
other=""
trap '[ -n "$game" ] && kill $game 2>/dev/null; [ -n "$other" ] && kill $other 2>/dev/null; [ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb "$work" || exit 1
copy_game "$GAME_DIR" "$work"

# A failure says whether the game still runs, and what it (or the replay)
# last wrote.
fail() {
    echo "FAIL: $*"
    if [ -n "$game" ]; then
        kill -0 "$game" 2>/dev/null && echo "the game is still running" || echo "the game has ended"
    fi
    for log in "$work/stderr.txt" "$work/replay.txt"; do
        [ -f "$log" ] && echo "$(basename "$log"):" && tail -n 20 "$log"
    done
    exit 1
}
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0
mode_byte() { od -An -tu1 -N1 "$work/data/settings.dat" | tr -d ' '; }
shown() { xdotool search --onlyvisible --name '^Gravewake$' 2>/dev/null | head -n 1; }
# The game's window, shown and other than the one given (a restart makes a
# new one); the keys then go to it.
await_window() {  # step [old window]
    for i in $(seq 150); do
        window=$(shown)
        [ -n "$window" ] && [ "$window" != "${2:-}" ] && break
        sleep 0.1
    done
    [ -n "$window" ] && [ "$window" != "${2:-}" ] || fail "no new Gravewake window $1"
    xdotool mousemove --window "$window" 400 300 windowfocus --sync "$window"
}
play() {  # seconds: walk right, jumping, striking and throwing
    xdotool keydown Right
    for i in $(seq "$1"); do
        sleep 0.4
        xdotool key Up
        sleep 0.3
        xdotool key Control_L
        sleep 0.3
        xdotool key space
    done
    xdotool keyup Right
}

cd "$work" || exit 1
# The game starts level 1 of the first difficulty once the menus are in, and
# writes every finished game's run to runs/.
GRAVEWAKE_START="1 1" GRAVEWAKE_KEEP_RUNS="$work/runs" ./gravewake 2>"$work/stderr.txt" &
game=$!
await_window "at the start"
for i in $(seq 100); do grep -q "started type 1 level 1" "$work/stderr.txt" && break; sleep 0.2; done
grep -q "started type 1 level 1" "$work/stderr.txt" || fail "the level did not start"
sleep 2  # the level's light fades in
play 2

# Another program takes the focus (play pauses), gives it back; P plays on.
xmessage -geometry +0+0 other >/dev/null 2>&1 &
other=$!
for i in $(seq 50); do
    focus=$(xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -n 1)
    [ -n "$focus" ] && break
    sleep 0.1
done
[ -n "$focus" ] || fail "no other window to take the focus"
xdotool windowfocus --sync "$focus"
sleep 1
xdotool windowfocus --sync "$window"
sleep 0.5
xdotool key p
play 1

# Alt+Enter: the engine restarts in full screen, and that is saved.
old=$window
xdotool key alt+Return
await_window "after Alt+Enter" "$old"
[ "$(mode_byte)" = 0 ] || fail "Alt+Enter did not switch to full screen"
play 1

# The Keep Key (F12 here) hides the full-screen game; pressed again it brings it back.
old=$window
xdotool key F12
for i in $(seq 100); do [ -z "$(shown)" ] && break; sleep 0.1; done
[ -z "$(shown)" ] || fail "the Keep Key did not hide the game"
sleep 1
xdotool key F12
await_window "after the Keep Key's second press" "$old"
play 1

# F11: back to a window.
old=$window
xdotool key F11
await_window "after F11" "$old"
[ "$(mode_byte)" = 1 ] || fail "F11 did not switch back to a window"
play 1

# "Exit To Menu?" No (Escape), the game goes on; then Yes: it ends and its run is written.
xdotool key Escape
sleep 1
xdotool key Escape
sleep 0.5
play 1
xdotool key Escape
sleep 1
xdotool key Return
for i in $(seq 50); do [ -s "$work/runs/run-1.gwrun" ] && break; sleep 0.2; done
[ -s "$work/runs/run-1.gwrun" ] || { cat "$work/stderr.txt"; fail "no run was written"; }
kill "$game" 2>/dev/null
wait "$game" 2>/dev/null
game=""
run="$work/runs/run-1.gwrun"
[ -n "${RUN_COPY:-}" ] && cp "$run" "$RUN_COPY"

# The run holds what was done to it, inside the game: the focus lost, Alt+Enter,
# the Keep Key's hot key, and three Escapes (the first question answered No).
"$RUN_EVENTS" "$run" >"$work/events.txt" || fail "the run cannot be read"
count() { grep -c "$1" "$work/events.txt"; }
echo "recorded: $(head -n 1 "$work/events.txt"), focus lost $(count 'message 1 0$'),"\
    "Alt+Enter $(count 'message 6 '), Keep Key $(count 'message 4 200$'), Escape $(count 'press 1$')"
grep -q '^end 2 ' "$work/events.txt" || fail "the run did not end by Exit To Menu Yes"
[ "$(count 'message 1 0$')" -ge 1 ] || fail "the run has no focus loss"
[ "$(count 'message 6 ')" -ge 1 ] || fail "the run has no Alt+Enter"
[ "$(count 'message 4 200$')" -ge 1 ] || fail "the run has no Keep Key"
[ "$(count 'press 1$')" -ge 3 ] || fail "the run has fewer than three Escapes"

answer=$("$GAME_DIR/gravewake-headless" --game-dir "$work" --verify "$run" 2>/dev/null)
status=$?
echo "run of $(stat -c %s "$run") bytes: $answer"
[ $status -eq 0 ] || fail "the run does not verify (exit status $status)"
echo "$answer" | grep -q '"verified":true' || fail "the run does not verify"
echo "$answer" | grep -q '"frames":[1-9][0-9][0-9]' || fail "the run is too short to prove anything"

# The run in the window again, F held: it plays fast and ends by itself, whole.
./gravewake --replay "$run" 2>"$work/replay.txt" &
game=$!
await_window "for the replay"
xdotool keydown f
started=$(date +%s)
for i in $(seq 600); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
xdotool keyup f
kill -0 "$game" 2>/dev/null && fail "the replay did not end within a minute"
wait "$game"
status=$?
game=""
echo "replayed in $(($(date +%s) - started)) s, exit status $status"
[ $status -eq 0 ] || fail "the replay did not play to its end: $(cat "$work/replay.txt")"
echo PASS
