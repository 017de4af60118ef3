#!/bin/sh
# The soak: the headless game played by the autoplay player for FRAMES
# frames, in a fresh copy of the game folder (no settings, no records), so a
# run never touches the build's files and always starts the same.
#
#   run_soak.sh HEADLESS GAME_DIR FRAMES SEED [headless options...]
#
# The score server is a closed port unless the caller names one: a result the
# player sends fails at once, as with no server running.
# Every game played is recorded as a run, and every run must verify: played
# back by --verify, it reaches the same score, level and digest. With
# SOAK_VERIFY=no the runs are recorded and counted but not played back; with
# SOAK_KEEP_RUNS=DIR they are copied there.
set -eu
[ $# -ge 4 ] || { echo "usage: $0 HEADLESS GAME_DIR FRAMES SEED [options]" >&2; exit 2; }
headless=$1 game=$2 frames=$3 seed=$4
shift 4
work=$(mktemp -d "${TMPDIR:-/tmp}/gravewake-soak.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r "$game/data" "$game/sound" "$work/"
rm -f "$work/data/settings.dat" "$work/data/records.dat"
: "${GRAVEWAKE_SCORE_SERVER_URL:=http://127.0.0.1:1}"
export GRAVEWAKE_SCORE_SERVER_URL
start=$(date +%s)
status=0
"$headless" --game-dir "$work" --frames "$frames" --autoplay "$seed" --dump "$work/dump.json" \
    --record-dir "$work/runs" "$@" || status=$?
echo "soak: $frames frames in $(($(date +%s) - start)) s, exit status $status"

mkdir -p "$work/runs" && touch "$work/runs/runs.jsonl"
if [ -n "${SOAK_KEEP_RUNS:-}" ]; then
    mkdir -p "$SOAK_KEEP_RUNS"
    cp "$work"/runs/* "$SOAK_KEEP_RUNS/"
fi
# What a line says of the game, from "version" to the end.
result() { sed -n 's/.*\("version".*\)}$/\1/p'; }
start=$(date +%s)
runs=0 bad=0 bytes=0 played=0
while IFS= read -r line; do
    file=$(echo "$line" | sed -n 's/.*"file":"\([^"]*\)".*/\1/p')
    runs=$((runs + 1))
    bytes=$((bytes + $(echo "$line" | sed -n 's/.*"bytes":\([0-9]*\).*/\1/p')))
    played=$((played + $(echo "$line" | sed -n 's/.*"frames":\([0-9]*\).*/\1/p')))
    [ "${SOAK_VERIFY:-yes}" = no ] && continue
    answer=$("$headless" --game-dir "$work" --verify "$work/runs/$file" 2>/dev/null) || true
    if [ "$(echo "$answer" | result)" != "$(echo "$line" | result)" ] || ! echo "$answer" | grep -q '"verified":true'; then
        echo "run $file does not verify:"; echo "  recorded: $line"; echo "  verified: $answer"
        bad=$((bad + 1))
    fi
done <"$work/runs/runs.jsonl"
took=$(($(date +%s) - start))
[ "$played" -gt 0 ] || played=1
checked="$bad failed to verify (in $took s)"
[ "${SOAK_VERIFY:-yes}" = no ] && checked="not played back"
echo "runs: $runs recorded, $checked; $bytes bytes for $played frames" \
    "($((bytes * 4500 / played)) bytes a minute of play)"
[ "$runs" -gt 0 ] || { echo "no game was recorded"; status=1; }
[ "$bad" -eq 0 ] || status=1
exit $status
