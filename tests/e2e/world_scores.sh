#!/bin/sh
# End to end, the world high scores for real: a gravewake-scores on
# 127.0.0.1, the game played headless from launch to a result with a place
# (any points place: the local table is empty), a name typed, the result
# sent with its run, the game back on the local table; the server plays the
# run again and the world page, opened in a real browser, shows the name and
# the score on the first difficulty's tab as proved, with a "watch" link
# whose file the game's verifier accepts.
# With "https", all of it goes through nginx with the shipped site config, on
# a certificate made here that the game and the browser are told to trust.
# Given RUN_EVENTS (tests/e2e/run_events), the real game is played instead,
# from its launch in Xvfb, by keys sent with xdotool and on the real clock.
# Played in the window, GAME_SPEED runs the game's clock at that many times
# real time (under Debian's faketime), PAUSE_SECONDS holds a pause that long
# in the middle of the game, and EXPECT=rejected asks for a result the server
# refuses to prove (and keeps off the default page) instead of a proved one.
# PLAY_ROUNDS lengthens the game (rounds of a second of play; 10 by default),
# TYPE_DELAY slows the typing (a slowed game takes fewer keys a second).
# WEB_DIR has the server serve the browser game from there; WATCH_CHECK is
# then run with the server's address and the checker's answer on the run.
#   world_scores.sh GAME_DIR SERVER_BINARY [http|https] [RUN_EVENTS] [SHOT]
set -u
GAME_SPEED=${GAME_SPEED:-}
PAUSE_SECONDS=${PAUSE_SECONDS:-0}
PLAY_ROUNDS=${PLAY_ROUNDS:-10}  # of a second each
TYPE_DELAY=${TYPE_DELAY:-40}    # milliseconds between typed keys
EXPECT=${EXPECT:-verified}
WEB_DIR=${WEB_DIR:-}
WATCH_CHECK=${WATCH_CHECK:-}
GAME_DIR=$(readlink -f "$1")
SERVER=$(readlink -f "$2")
MODE=${3:-http}
RUN_EVENTS=${4:+$(readlink -f "$4")}
SHOT=${5:-}
HERE=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d)
# The server checks runs as another user (nobody, when it runs as root): the
# verifier's game folder must be open to it. The key stays the owner's alone.
chmod 755 "$work"
server=""
nginx=""
game=""
xvfb=""
trap '[ -n "$game" ] && kill $game 2>/dev/null; [ -n "$xvfb" ] && kill $xvfb 2>/dev/null; [ -n "$server" ] && kill $server 2>/dev/null; [ -n "$nginx" ] && kill $nginx 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

head -c 32 /dev/urandom >"$work/secret"
chmod 600 "$work/secret"
proxy=""
[ "$MODE" = https ] && proxy="--trusted-proxy 127.0.0.1"
# shellcheck disable=SC2086
# The verifier plays runs in a game folder of its own.
mkdir -p "$work/verifier"
cp -r "$GAME_DIR/data" "$work/verifier/data"
ln -s "$GAME_DIR/sound" "$work/verifier/sound"
rm -f "$work/verifier/data/settings.dat" "$work/verifier/data/records.dat"
"$SERVER" --listen 127.0.0.1:0 --db "$work/scores.db" --secret-file "$work/secret" $proxy \
    --verifier "$GAME_DIR/gravewake-verify" --game-dir "$work/verifier" ${WEB_DIR:+--web-dir "$WEB_DIR"} \
    >"$work/server.out" 2>&1 &
server=$!
for i in $(seq 100); do grep -q 'listening on' "$work/server.out" && break; sleep 0.05; done
address=$(sed -n 's/.*listening on \([0-9.:]*\).*/\1/p' "$work/server.out" | head -n 1)
[ -n "$address" ] || fail "the server did not start: $(cat "$work/server.out")"
base="http://$address"
echo "server at $base"

trust=""
if [ "$MODE" = https ]; then
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 \
        -addext "subjectAltName=IP:127.0.0.1" -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null ||
        fail "openssl could not make a certificate"
    tls_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    # The shipped site, on this port, this certificate and this server.
    mkdir -p "$work/nginx/tmp"
    python3 - "$HERE/../../server/gravewake-scores.nginx.conf" "$work" "$tls_port" "${address#*:}" <<'PY'
import sys
conf, work, tls_port, port = open(sys.argv[1]).read(), sys.argv[2], sys.argv[3], sys.argv[4]
redirect = conf.index("server {")
conf = conf[:redirect] + conf[conf.index("}\n", redirect) + 2:]  # no plain port 80 here
lines = [l for l in conf.splitlines() if "[::]" not in l]
conf = "\n".join(lines) + "\n"
for old, new in [("listen 443 ssl", "listen 127.0.0.1:%s ssl" % tls_port),
                 ("server 127.0.0.1:8642;", "server 127.0.0.1:%s;" % port),
                 ("/etc/letsencrypt/live/scores.example.net/fullchain.pem", work + "/cert.pem"),
                 ("/etc/letsencrypt/live/scores.example.net/privkey.pem", work + "/key.pem")]:
    assert old in conf, old
    conf = conf.replace(old, new)
open(work + "/nginx/site.conf", "w").write(conf)
t = work + "/nginx/tmp"
open(work + "/nginx/nginx.conf", "w").write(f"""daemon off;
master_process off;
worker_processes 1;
pid {work}/nginx/nginx.pid;
error_log {work}/nginx/error.log warn;
events {{ worker_connections 256; }}
http {{
    access_log off;
    client_body_temp_path {t}/body;
    proxy_temp_path {t}/proxy;
    fastcgi_temp_path {t}/fastcgi;
    uwsgi_temp_path {t}/uwsgi;
    scgi_temp_path {t}/scgi;
    include {work}/nginx/site.conf;
}}
""")
PY
    nginx -t -q -p "$work/nginx" -e "$work/nginx/error.log" -c "$work/nginx/nginx.conf" ||
        fail "nginx refuses the site config: $(cat "$work/nginx/error.log")"
    nginx -p "$work/nginx" -e "$work/nginx/error.log" -c "$work/nginx/nginx.conf" &
    nginx=$!
    base="https://127.0.0.1:$tls_port"
    for i in $(seq 100); do
        curl -sf --cacert "$work/cert.pem" "$base/cgi/version.pl?version&prg=Gravewake" | grep -q '^OK|' && break
        sleep 0.05
    done
    curl -sf --cacert "$work/cert.pem" "$base/cgi/version.pl?version&prg=Gravewake" | grep -q '^OK|' ||
        fail "nginx does not pass the version request on: $(cat "$work/nginx/error.log")"
    # The game trusts the certificate through GRAVEWAKE_CA_FILE; the browser by its key's hash.
    export GRAVEWAKE_CA_FILE="$work/cert.pem"
    spki=$(openssl x509 -in "$work/cert.pem" -pubkey -noout | openssl pkey -pubin -outform der |
        openssl dgst -sha256 -binary | base64)
    trust="--ignore-certificate-errors-spki-list=$spki"
    echo "nginx at $base"
fi

# Empty local tables: a result with any points earns a place.
# Windowed, sound and music on, country "Wales", Keep Key F12.
player_files() {  # DIR
    head -c 480 /dev/zero >"$1/records.dat"
    printf '\001\001\001\005Wales\000\000\000\000\000\130\000\000\000' >"$1/settings.dat"
}
export GRAVEWAKE_SCORE_SERVER_URL="$base"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

play_headless() {
    # Start Game, a second on its menu while the attempt comes, Play!, then
    # walk right and back left by turns, jumping, striking and throwing, as
    # a newcomer might; Escape, Yes; Shift+A, N, N, Enter; Down, Down to OK,
    # Enter; Yes to sending. On the real clock, as the game online: the
    # server proves only a game played in real time from its own attempt.
    python3 - "$work/play.txt" <<'PY'
import sys
right, left = 205, 203
lines = ["170 press 28", "250 press 28", f"255 down {right}"]
walking = right
for f in range(256, 1775):
    k = f - 255
    if k % 250 == 0:
        walking = left if walking == right else right
        lines += [f"{f} up {left + right - walking}", f"{f} down {walking}"]
    if k % 60 == 0: lines.append(f"{f} press 200")
    elif k % 12 == 6: lines.append(f"{f} press 29")
    elif k % 100 == 15: lines.append(f"{f} press 57")
lines += [f"1775 up {walking}", "1785 press 1", "1795 press 28",
          "1805 down 42", "1807 press 30", "1809 up 42", "1811 press 49", "1813 press 49", "1815 press 28",
          "1817 press 208", "1819 press 208", "1821 press 28", "1825 press 28"]
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
PY
    # The level comes from the attempt's seed, and on a few levels this
    # play scores nothing: such a game earns no place, and another is played
    # on a new attempt.
    for try in 1 2 3; do
        rm -rf "$work/game"
        mkdir -p "$work/game"
        cp -r "$GAME_DIR/data" "$work/game/data"
        ln -s "$GAME_DIR/sound" "$work/game/sound"
        player_files "$work/game/data"
        "$GAME_DIR/gravewake-headless" --game-dir "$work/game" --frames 2475 --script "$work/play.txt" \
            --online --real-time --record-dir "$work/runs" --dump "$work/dump.json" || fail "the headless run failed"
        python3 - "$work/dump.json" <<'PY' && break
import json, sys
d = json.load(open(sys.argv[1]))
first = d["records"][0][0]
print("state", d["gameStateName"], "local best", first)
assert d["gameStateName"] == "gsRecords", d["gameStateName"]
assert first["name"] == "Ann" and first["score"] > 0, first
open(sys.argv[1] + ".score", "w").write(str(first["score"]))
PY
        echo "game $try earned no place"
    done
    [ -s "$work/dump.json.score" ] || fail "three games without a place on the local table"
    score=$(cat "$work/dump.json.score")
}

# Start Game, Play! once the menus have faded in, then a game: walk right and back,
# striking, throwing and jumping, and Escape, Yes. A game without points
# earns no place and leaves the main menu up: another is played then.
play_in_window() {
    . "$HERE/../support/xvfb.sh"
    start_xvfb "$work" || exit 1
    mkdir -p "$work/window"
    copy_game "$GAME_DIR" "$work/window"
    player_files "$work/window/data"
    cd "$work/window" || exit 1
    export GRAVEWAKE_MARK_MENU=1 GRAVEWAKE_KEEP_RUNS="$work/window/runs" SDL_AUDIODRIVER=dummy \
        SDL_FRAMEBUFFER_ACCELERATION=0
    if [ -n "$GAME_SPEED" ]; then
        faketime -f "+0 x$GAME_SPEED" ./gravewake 2>"$work/window/stderr.txt" &
    else
        ./gravewake 2>"$work/window/stderr.txt" &
    fi
    game=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Gravewake$' | head -n 1)
    [ -n "$window" ] || fail "no window named Gravewake: $(cat "$work/window/stderr.txt")"
    # Without a window manager the keyboard goes to the window under the pointer.
    xdotool mousemove --window "$window" 400 300
    for i in $(seq 100); do grep -q 'first menu frame' "$work/window/stderr.txt" && break; sleep 0.2; done
    grep -q 'first menu frame' "$work/window/stderr.txt" || fail "no main menu: $(cat "$work/window/stderr.txt")"
    for try in 1 2 3; do
        sleep 3  # the menus fade in
        xdotool key Return
        sleep 1
        xdotool key Return
        sleep 3  # the level is built and its light fades in
        # Right, and back left for the second half: some levels hide
        # their zombies behind the hero.
        walk=Right
        xdotool keydown $walk
        for i in $(seq "$PLAY_ROUNDS"); do
            if [ "$i" = 5 ] && [ "$PAUSE_SECONDS" -gt 0 ]; then
                xdotool keyup $walk key p
                sleep "$PAUSE_SECONDS"
                xdotool key p keydown $walk
            fi
            if [ "$i" = $((PLAY_ROUNDS / 2 + 1)) ]; then
                xdotool keyup $walk
                walk=Left
                xdotool keydown $walk
            fi
            xdotool key Control_L
            sleep 0.25
            xdotool key space
            sleep 0.25
            xdotool key Control_L
            sleep 0.25
            xdotool key Up
            sleep 0.25
        done
        xdotool keyup $walk
        xdotool key Escape
        sleep 1
        xdotool key Return
        run="$work/window/runs/run-$try.gwrun"
        for i in $(seq 50); do [ -s "$run" ] && break; sleep 0.2; done
        [ -s "$run" ] || fail "game $try left no run: $(cat "$work/window/stderr.txt")"
        score=$("$RUN_EVENTS" "$run" | sed -n 's/^end 2 score \([0-9]*\)$/\1/p')
        echo "game $try: score ${score:-unknown}"
        [ -n "$score" ] || fail "game $try did not end by Exit To Menu"
        [ "$score" -gt 0 ] && break
    done
    [ "$score" -gt 0 ] || fail "three games without a point"
    # The name entry, typed as a quick typist does: Shift and the capital's
    # letter go down together. Down to the country, the saved one rubbed
    # out and another typed; Down to OK, Enter; Yes to sending.
    sleep 1
    xdotool type --delay "$TYPE_DELAY" "$NAME"
    xdotool key Down
    for i in 1 2 3 4 5; do xdotool key --delay 40 BackSpace; done
    xdotool type --delay "$TYPE_DELAY" "$COUNTRY"
    sleep 0.3
    xdotool key Down
    sleep 0.3
    xdotool key Return
    sleep 1
    xdotool key Return
    # The result is entered on the local table, and sent meanwhile.
    for i in $(seq 50); do grep -aq "$NAME" "$work/window/data/records.dat" && break; sleep 0.2; done
    grep -aq "$NAME" "$work/window/data/records.dat" ||
        fail "the local table has no $NAME: $(strings "$work/window/data/records.dat" | head -n 3)"
}

if [ -n "$RUN_EVENTS" ]; then
    NAME=ZoeMaxNyx COUNTRY=Norway
    play_in_window
else
    NAME=Ann COUNTRY=Wales
    play_headless
fi

page="$base/cgi/version.pl?prg=Gravewake&show&type=0"
cacert=""
[ "$MODE" = https ] && cacert="--cacert $work/cert.pem"
# The result may still be on its way from the window's game. Its run comes in
# a request of its own after the result is stored (until then the row reads
# "unverified"), and is checked in the background: wait for the verdict.
early=0
for i in $(seq 300); do
    # shellcheck disable=SC2086
    curl -sf $cacert "$page&format=json&all" >"$work/all.json" || true
    grep -q "$NAME" "$work/all.json" && grep -Eq '"state":"(verified|rejected)"' "$work/all.json" && break
    grep -q '"state":"unverified"' "$work/all.json" && early=$((early + 1))
    sleep 0.2
done
[ "$early" -gt 0 ] && echo "$early polls found the result stored before its run came"
if [ "$EXPECT" = rejected ]; then
    grep -q '"state":"rejected"' "$work/all.json" || fail "the result was not rejected: $(cat "$work/all.json")"
    # shellcheck disable=SC2086
    curl -sf $cacert "$page&format=json" | grep -q "$NAME" && fail "the default page shows the rejected $NAME"
    echo "rejected as it should be: $(sed -n 's/.*run of row [0-9]* rejected: //p' "$work/server.out" | head -n 1)"
    echo PASS
    exit 0
fi
grep -q '"verified":true' "$work/all.json" ||
    fail "the result was not proved: $(cat "$work/all.json") $(cat "$work/server.out")" \
        "$(tail -n 5 "$work/window/stderr.txt" 2>/dev/null)"
# The window's game has sent all it had: the browser gets the machine to itself.
[ -n "$game" ] && kill "$game" && wait "$game" 2>/dev/null
game=""
chrome() {
    # shellcheck disable=SC2086
    timeout 60 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --user-data-dir="$work/chrome" $trust "$@" 2>/dev/null
}
chrome --dump-dom "$page" >"$work/page.html" || fail "the browser could not open $page"
grep -q "$NAME" "$work/page.html" || fail "the world page does not show the name $NAME"
grep -q "$score" "$work/page.html" || fail "the world page does not show the score $score"
grep -q "$COUNTRY" "$work/page.html" || fail "the world page does not show the country $COUNTRY"
# The run's own file: the watch link, or beside it when the server has a page to watch it on.
watch=$(sed -n 's/.*<a href="\([^"]*version\.pl?watch[^"]*\)"[^>]*>[a-z ]*<.*/\1/p' "$work/page.html" |
    head -n 1 | sed 's/&amp;/\&/g')
[ -n "$watch" ] || fail "the world page has no watch link"
# shellcheck disable=SC2086
curl -sf $cacert -o "$work/watched.gwrun" -w '%{content_type}\n' "$base$watch" >"$work/watched.type" ||
    fail "the watch link $watch does not download"
grep -q 'application/x-gravewake-run' "$work/watched.type" || fail "the run comes as $(cat "$work/watched.type")"
"$GAME_DIR/gravewake-headless" --game-dir "$work/verifier" --verify "$work/watched.gwrun" >"$work/verify.json" ||
    fail "the watched run does not verify: $(cat "$work/verify.json")"
grep -q "\"score\":$score," "$work/verify.json" || fail "the watched run is of another score: $(cat "$work/verify.json")"
echo "the watch link gives the run, and it verifies: $(cat "$work/verify.json")"
if [ -n "$WATCH_CHECK" ]; then $WATCH_CHECK "$base" "$work/verify.json" || fail "the watch page failed"; fi
if [ -n "$SHOT" ]; then chrome --screenshot="$SHOT" --window-size=412,800 "$page" >/dev/null; fi
echo "the world page shows $NAME, $COUNTRY, $score"
echo PASS
