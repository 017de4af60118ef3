#!/bin/sh
# End to end in a real X server: the window can be resized, the picture keeps
# its aspect between black bars and the game's own pointer follows the mouse
# through the scaling; Alt+Enter switches to full screen and saves it, F11
# switches back and saves that. A small window manager (evilwm) does what a
# desktop's would with a full-screen window.
#   window_modes.sh GAME_DIR X_CLOSE [SHOT_DIR]
set -u
command -v evilwm >/dev/null || { echo "FAIL: evilwm is missing (Debian package evilwm; make test installs it)"; exit 1; }
GAME_DIR=$(readlink -f "$1")
X_CLOSE=$(readlink -f "$2")
SHOTS=${3:-}

work=$(mktemp -d)
game=""
wm=""
xvfb=""
trap '[ -n "$game" ] && kill "$game" 2>/dev/null; [ -n "$wm" ] && kill "$wm" 2>/dev/null; [ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
. "$(dirname "$0")/../support/xvfb.sh"
start_xvfb "$work" || exit 1
# SDL looks for a window manager once, when it starts: let this one be up.
# Without it nothing would honour the full-screen request, so a window
# manager that did not come up is started again, not silently done without.
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for attempt in 1 2 3; do
    evilwm >"$work/evilwm.txt" 2>&1 &
    wm=$!
    for i in $(seq 50); do wm_up && break; sleep 0.1; done
    wm_up && break
    kill "$wm" 2>/dev/null
    wm=""
done
wm_up || { echo "FAIL: no window manager: $(cat "$work/evilwm.txt")"; exit 1; }

fail() { echo "FAIL: $*"; exit 1; }
shot() {  # name
    import -window "$window" "$work/$1.png" || fail "no screenshot $1"
    [ -n "$SHOTS" ] && cp "$work/$1.png" "$SHOTS/modes-$1.png"
    :
}
# Mean grey level, 0..1, of a rectangle of a screenshot.
grey() {  # name geometry
    convert "$work/$1.png[$2]" -colorspace Gray -format '%[fx:mean]' info:
}
# The box of the game's golden pointer in a rectangle: "left top" or nothing.
pointer_at() {  # name geometry x0 y0
    convert "$work/$1.png[$2]" +repage txt:- | awk -F'[ ,:()]+' -v x0="$3" -v y0="$4" '
        NR > 1 && $3 > 180 && $4 > 130 && $3 - $5 > 70 {
            if (!n++ || $1 < l) l = $1
            if (n == 1 || $2 < t) t = $2
        }
        END { if (n > 20) print l + x0, t + y0 }'
}
geometry_of() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'; }
# The game's window, once it has the size given. A mode switch makes a new
# one; the old one may pass through that size on its way out.
await_window() {  # size [old window]
    for i in $(seq 300); do
        for w in $(xdotool search --name '^Gravewake$' 2>/dev/null); do
            [ "$w" != "${2:-}" ] && [ "$(geometry_of "$w")" = "$1" ] && { window=$w; return 0; }
        done
        sleep 0.1
    done
    fail "no $1 window (have: $(for w in $(xdotool search --name '^Gravewake$'); do geometry_of "$w"; done))"
}
mode_byte() { od -An -tu1 -N1 "$work/user/settings.dat" | tr -d ' '; }

cd "$GAME_DIR" || exit 1
GRAVEWAKE_USER_DIR="$work/user" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0 ./gravewake 2>"$work/stderr.txt" &
game=$!
await_window 800x600
[ "$(mode_byte)" = 1 ] || fail "a first start is not in a window"
sleep 3  # the menu fades in

# Wider than 4:3: a 667 x 500 picture between two bars 166 pixels wide.
xdotool windowsize "$window" 1000 500
await_window 1000x500
xdotool mousemove --window "$window" 250 420
# A busy machine may take a while to draw the new size: look a few times.
for i in $(seq 10); do
    sleep 1
    shot resized
    left=$(grey resized 150x500+0+0)
    right=$(grey resized 150x500+850+0)
    middle=$(grey resized 600x500+200+0)
    awk -v l="$left" -v r="$right" -v m="$middle" 'BEGIN { exit !(l < 0.01 && r < 0.01 && m > 0.05) }' && break
done
echo "resized 1000x500: bars $left $right, picture $middle"
awk -v l="$left" -v r="$right" -v m="$middle" 'BEGIN { exit !(l < 0.01 && r < 0.01 && m > 0.05) }' ||
    fail "the picture is not letterboxed"
# Two places over the night sky, left of the golden buttons and above the
# ghosts' flames: the game's pointer must be drawn under the mouse, not where
# a stretched picture would put it (more than 40 pixels off).
for at in "250 420" "450 300"; do
    set -- $at
    mx=$1 my=$2
    xdotool mousemove --window "$window" "$mx" "$my"
    for i in $(seq 10); do
        sleep 0.5
        shot "pointer-$mx-$my"
        found=$(pointer_at "pointer-$mx-$my" 360x460+170+0 170 0)
        [ -n "$found" ] && awk -v mx="$mx" -v my="$my" -v p="$found" 'BEGIN {
            split(p, a, " "); dx = a[1] - mx; dy = a[2] - my; exit !(dx * dx <= 64 && dy * dy <= 64) }' && break
    done
    echo "mouse at $mx,$my: the game's pointer at ${found:-nowhere}"
    [ -n "$found" ] || fail "no game pointer in the picture"
    awk -v mx="$mx" -v my="$my" -v p="$found" 'BEGIN {
        split(p, a, " "); dx = a[1] - mx; dy = a[2] - my; exit !(dx * dx <= 64 && dy * dy <= 64) }' ||
        fail "the game's pointer is not under the mouse"
done

# Alt+Enter: full screen, saved. The keys go to the focused window.
xdotool windowfocus --sync "$window"
xdotool key alt+Return
await_window 1024x768 "$window"
for i in $(seq 50); do [ "$(mode_byte)" = 0 ] && break; sleep 0.1; done
[ "$(mode_byte)" = 0 ] || fail "full screen was not saved (mode byte $(mode_byte))"
echo "Alt+Enter: full screen $(geometry_of "$window"), saved"
sleep 1
shot full-screen
awk -v m="$(grey full-screen 1024x768+0+0)" 'BEGIN { exit !(m > 0.05) }' || fail "full screen shows nothing"

# F11: back to an 800 x 600 window, saved.
xdotool mousemove 512 384 windowfocus --sync "$window" key F11
await_window 800x600 "$window"
for i in $(seq 50); do [ "$(mode_byte)" = 1 ] && break; sleep 0.1; done
[ "$(mode_byte)" = 1 ] || fail "the window was not saved (mode byte $(mode_byte))"
echo "F11: window $(geometry_of "$window"), saved"

# Closed as a player closes it: the game ends with status 0.
"$X_CLOSE" "$window"
for i in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "the game did not end"
wait "$game"
status=$?
game=""
[ $status -eq 0 ] || { cat "$work/stderr.txt"; fail "exit status $status"; }
echo PASS
