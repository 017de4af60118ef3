#!/bin/sh
# End to end, as a newcomer plays: launch, the main menu, Start Game, a
# difficulty, the level runs with its HUD, Escape, "Exit To Menu?" Yes, the
# main menu again, Exit, Yes: the process ends with status 0 and settings.dat
# is byte for byte what it was. MODE "keys" plays with the keyboard alone,
# "mouse" with clicks on the buttons (Escape is the one key a level offers).
#   play_through.sh GAME_DIR keys|mouse [SHOT_DIR]
set -u
GAME_DIR=$(readlink -f "$1")
MODE=$2
SHOTS=${3:-}

. "$(dirname "$0")/../support/xvfb.sh"
work=$(mktemp -d)
xvfb=""
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb "$work" || exit 1

copy_game "$GAME_DIR" "$work"
cp "$work/data/settings.dat" "$work/settings.before"

fail() { echo "FAIL: $*"; kill "$game" 2>/dev/null; exit 1; }
shot() {  # name
    f="$work/$1.png"
    import -window "$window" "$f" || fail "no screenshot $1"
    [ -n "$SHOTS" ] && cp "$f" "$SHOTS/$MODE-$1.png"
    :
}
# Mean grey difference, 0..1, between two screenshots inside a rectangle.
differs() {  # a b geometry
    compare -metric MAE "$work/$1.png[$3]" "$work/$2.png[$3]" null: 2>&1 | sed -n 's/.*(\(.*\))/\1/p'
}
key() { xdotool key "$1"; }
click() {  # x y in the game's picture
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.2
    xdotool click 1
}
# Takes shots until one differs from (or, with "same", matches) a reference
# inside a rectangle; a slow build only waits longer. 30 s at the most.
await() {  # name reference geometry differs|same
    for i in $(seq 60); do
        shot "$1"
        d=$(differs "$2" "$1" "$3")
        if [ "$4" = differs ]; then awk -v d="$d" 'BEGIN { exit !(d > 0.05) }' && { echo "$1: $d"; return 0; }
        else awk -v d="$d" 'BEGIN { exit !(d < 0.02) }' && { echo "$1: $d"; return 0; }; fi
        sleep 0.5
    done
    fail "$1: the picture in $3 never $4 from $2 (last $d)"
}

# Under the sanitizers, D-Bus (opened by SDL) keeps allocations past exit;
# leaks are the unit tests' business.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# What the main menu at rest and a level's HUD look like, drawn by the
# headless runner from the same build, to know when each is on the screen.
printf '170 press 28\n175 press 28\n' >"$work/to-level.txt"
"$GAME_DIR/gravewake-headless" --game-dir "$work" --frames 300 --shot 300:"$work/ref-menu.png" >/dev/null &&
    "$GAME_DIR/gravewake-headless" --game-dir "$work" --frames 300 --script "$work/to-level.txt" \
        --shot 300:"$work/ref-level.png" >/dev/null || { echo "FAIL: no reference pictures"; exit 1; }
cp "$work/settings.before" "$work/data/settings.dat"
rm -f "$work/data/records.dat"

cd "$work" || exit 1
SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0 ./gravewake &
game=$!
# The window is made hidden and shown once the engine runs; only a shown
# window can be photographed.
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Gravewake$' | head -n 1)
[ -n "$window" ] || fail "no window named Gravewake"
# Without a window manager the keyboard goes to the window under the pointer.
xdotool mousemove --window "$window" 400 300

column=320x420+480+180
# The loading screen holds for a second, then the menu fades in: wait until
# the button column looks as the headless runner draws it at rest.
await menu ref-menu $column same
if [ "$MODE" = keys ]; then
    key Return  # Start Game
    await start menu 440x380+0+120 differs
    key Return  # Play!, the first difficulty
else
    click 617 220  # Start Game
    await start menu 440x380+0+120 differs
    click 235 320  # Damned
    click 235 450  # Play!
fi
await level ref-level 300x70+0+0 same

key Escape
await question level 300x100+250+250 differs
if [ "$MODE" = keys ]; then key Return; else click 300 350; fi
await back menu $column same

if [ "$MODE" = keys ]; then
    key Escape
    await exit back 300x100+250+250 differs
    key Return
else
    click 617 545  # Exit
    await exit back 300x100+250+250 differs
    click 300 350  # Yes
fi

for i in $(seq 100); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
kill -0 $game 2>/dev/null && { kill -9 $game; fail "the game did not end"; }
wait $game
status=$?
echo "exit status $status"
[ $status -eq 0 ] || fail "exit status $status"
cmp "$work/settings.before" "$work/data/settings.dat" || fail "settings.dat changed"
echo PASS
