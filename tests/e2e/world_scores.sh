#!/bin/sh
# End to end, the world high scores for real: a gravewake-scores on
# 127.0.0.1, the game played headless from launch to a result with a place
# (any points place: the local table is empty), a name typed, the result
# sent, the game back on the local table; then the world page, opened in a
# real browser, shows the name and the score on the first difficulty's tab.
#   world_scores.sh GAME_DIR SERVER_BINARY [SHOT]
set -u
GAME_DIR=$(readlink -f "$1")
SERVER=$(readlink -f "$2")
SHOT=${3:-}
work=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill $server 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

head -c 32 /dev/urandom >"$work/secret"
"$SERVER" --listen 127.0.0.1:0 --db "$work/scores.db" --secret-file "$work/secret" >"$work/server.out" 2>&1 &
server=$!
for i in $(seq 100); do grep -q 'listening on' "$work/server.out" && break; sleep 0.05; done
address=$(sed -n 's/.*listening on \([0-9.:]*\).*/\1/p' "$work/server.out" | head -n 1)
[ -n "$address" ] || fail "the server did not start: $(cat "$work/server.out")"
base="http://$address"
echo "server at $base"

mkdir -p "$work/game"
cp -r "$GAME_DIR/data" "$work/game/data"
ln -s "$GAME_DIR/sound" "$work/game/sound"
# Empty local tables: a result with any points earns a place.
head -c 480 /dev/zero >"$work/game/data/records.dat"
# Windowed, sound and music on, country "Wales", Keep Key F12.
printf '\001\001\001\005Wales\000\000\000\000\000\130\000\000\000' >"$work/game/data/settings.dat"

# Start Game, Play!, then walk right, jumping, striking and throwing, as a
# newcomer might; Escape, Yes; Shift+A, N, N, Enter; Down, Down to OK, Enter;
# Yes to sending.
python3 - "$work/play.txt" <<'PY'
import sys
lines = ["170 press 28", "175 press 28", "180 down 205"]
for f in range(181, 1700):
    k = f - 180
    if k % 60 == 0: lines.append(f"{f} press 200")
    elif k % 60 == 30: lines.append(f"{f} press 29")
    elif k % 200 == 15: lines.append(f"{f} press 57")
lines += ["1700 up 205", "1710 press 1", "1720 press 28",
          "1730 down 42", "1732 press 30", "1734 up 42", "1736 press 49", "1738 press 49", "1740 press 28",
          "1742 press 208", "1744 press 208", "1746 press 28", "1750 press 28"]
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
PY
GRAVEWAKE_SCORE_SERVER_URL="$base" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$GAME_DIR/gravewake-headless" --game-dir "$work/game" --frames 2400 --script "$work/play.txt" \
    --dump "$work/dump.json" || fail "the headless run failed"
python3 - "$work/dump.json" <<'PY' || fail "the game did not land on the local table with the result"
import json, sys
d = json.load(open(sys.argv[1]))
first = d["records"][0][0]
print("state", d["gameStateName"], "local best", first)
assert d["gameStateName"] == "gsRecords", d["gameStateName"]
assert first["name"] == "Ann" and first["score"] > 0, first
open(sys.argv[1] + ".score", "w").write(str(first["score"]))
PY
score=$(cat "$work/dump.json.score")

page="$base/cgi/version.pl?prg=Gravewake&show&type=0"
chrome() {
    timeout 60 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --user-data-dir="$work/chrome" "$@" 2>/dev/null
}
chrome --dump-dom "$page" >"$work/page.html" || fail "the browser could not open $page"
grep -q 'Ann' "$work/page.html" || fail "the world page does not show the name"
grep -q "$score" "$work/page.html" || fail "the world page does not show the score $score"
grep -q 'Wales' "$work/page.html" || fail "the world page does not show the country"
if [ -n "$SHOT" ]; then chrome --screenshot="$SHOT" --window-size=412,800 "$page" >/dev/null; fi
echo "the world page shows Ann, Wales, $score"
echo PASS
