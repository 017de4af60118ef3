#!/bin/sh
# End to end: the real game in a real X server. xdotool finds the window
# "Gravewake", its client area is 800 x 600, a screenshot is not blank, and
# closing it ends the process with status 0.
set -u
GAME_DIR=$(readlink -f "$1")
X_CLOSE=$(readlink -f "$2")
SHOT=${3:-}

. "$(dirname "$0")/../support/xvfb.sh"
work=$(mktemp -d)
xvfb=""
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb "$work" || exit 1

cd "$GAME_DIR" || exit 1
# Under the sanitizers, D-Bus (opened by SDL) keeps allocations past exit;
# leaks are the unit tests' business, this test is about the window.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0 ./gravewake &
game=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Gravewake$' | head -n 1)
[ -n "$window" ] || { echo "FAIL: no window named Gravewake"; kill $game; exit 1; }
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
echo "window $window geometry $geometry"
[ "$geometry" = "800x600" ] || { echo "FAIL: client area is $geometry"; kill $game; exit 1; }

# Let the loading screen and the first menu frames run, then look at it.
sleep 4
if [ -n "$SHOT" ]; then
    import -window "$window" "$SHOT" || { echo "FAIL: no screenshot"; kill $game; exit 1; }
    spread=$(convert "$SHOT" -colorspace Gray -format '%[fx:standard_deviation]' info:)
    echo "screenshot $SHOT, grey spread $spread"
    awk -v s="$spread" 'BEGIN { exit !(s > 0.02) }' || { echo "FAIL: the window shows a blank picture"; kill $game; exit 1; }
fi

"$X_CLOSE" "$window"
for i in $(seq 100); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
if kill -0 $game 2>/dev/null; then echo "FAIL: the game did not end"; kill -9 $game; exit 1; fi
wait $game
status=$?
echo "exit status $status"
[ $status -eq 0 ] || { echo "FAIL: exit status $status"; exit 1; }
echo PASS
