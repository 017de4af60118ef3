# Sourced by the tests that need an X server of their own.
#   start_xvfb DIR   starts Xvfb (1024 x 768), sets DISPLAY and xvfb (its pid),
#                    and returns once clients can connect; DIR holds its note.
# Xvfb picks a free display itself, so servers started at the same moment by
# other tests, or one still shutting down, never share a number.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$1/xvfb-display" >/dev/null 2>&1 &
    xvfb=$!
    for i in $(seq 100); do [ -s "$1/xvfb-display" ] && break; sleep 0.1; done
    [ -s "$1/xvfb-display" ] || { echo "FAIL: Xvfb did not start"; return 1; }
    DISPLAY=:$(cat "$1/xvfb-display")
    export DISPLAY
    for i in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
    echo "FAIL: no X server on $DISPLAY"
    return 1
}

#   copy_game GAME_DIR DIR   a game folder of its own in DIR (the binary, a copy
#                    of data/, sound/ linked), with the player's files kept there
#                    too, starting windowed with sound and music on, no country
#                    and the Keep Key F12; so the files a run writes are its own.
copy_game() {
    cp "$1/gravewake" "$2/"
    mkdir "$2/data" && cp -r "$1/data/." "$2/data/"
    ln -s "$1/sound" "$2/sound"
    rm -f "$2/data/settings.dat" "$2/data/records.dat"
    GRAVEWAKE_USER_DIR="$2/data"
    export GRAVEWAKE_USER_DIR
    printf '\001\001\001\000\000\000\000\000\000\000\000\000\000\000\130\000\000\000' >"$2/data/settings.dat"
}
