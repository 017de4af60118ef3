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
