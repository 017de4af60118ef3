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

display=""
for n in $(seq 141 190); do
    if [ ! -e /tmp/.X$n-lock ] && [ ! -e /tmp/.X11-unix/X$n ]; then display=:$n; break; fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }
work=$(mktemp -d)
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
for i in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# A game folder of its own, so the files it writes are this test's.
cp "$GAME_DIR/gravewake" "$work/"
cp -r "$GAME_DIR/data" "$work/data"
ln -s "$GAME_DIR/sound" "$work/sound"
rm -f "$work/data/settings.dat" "$work/data/records.dat"
# Windowed, sound and music on, no country, Keep Key F12.
printf '\001\001\001\000\000\000\000\000\000\000\000\000\000\000\130\000\000\000' >"$work/data/settings.dat"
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
key() { xdotool key "$1"; sleep 0.4; }
click() {  # x y in the game's picture
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.2
    xdotool click 1
    sleep 0.4
}

cd "$work" || exit 1
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0 ./gravewake &
game=$!
window=$(timeout 20 xdotool search --sync --name '^Gravewake$' | head -n 1)
[ -n "$window" ] || fail "no window named Gravewake"
# Without a window manager the keyboard goes to the window under the pointer.
xdotool mousemove --window "$window" 400 300

# The loading screen holds for a second, then the menu fades in.
sleep 5
shot menu

if [ "$MODE" = keys ]; then
    key Return  # Start Game
    shot start
    key Return  # Play!, the first difficulty
else
    click 617 220  # Start Game
    shot start
    click 235 320  # Damned
    click 235 450  # Play!
fi
sleep 3
shot level
hud=$(differs menu level 300x70+0+0)
echo "HUD area differs from the menu by $hud"
awk -v d="$hud" 'BEGIN { exit !(d > 0.05) }' || fail "no level on the screen"

key Escape
shot question
if [ "$MODE" = keys ]; then key Return; else click 300 350; fi
sleep 1
shot back
back=$(differs menu back 300x300+480+180)
echo "the menu column differs from the first menu by $back"
awk -v d="$back" 'BEGIN { exit !(d < 0.05) }' || fail "the main menu did not come back"

if [ "$MODE" = keys ]; then
    key Escape
    shot exit
    key Return
else
    click 617 545  # Exit
    shot exit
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
