#!/bin/sh
# The soak: the headless game played by the autoplay player for FRAMES
# frames, in a fresh copy of the game folder (no settings, no records), so a
# run never touches the build's files and always starts the same.
#
#   run_soak.sh HEADLESS GAME_DIR FRAMES SEED [headless options...]
#
# The score server is a closed port unless the caller names one: a result the
# player sends fails at once, as with no server running.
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
"$headless" --game-dir "$work" --frames "$frames" --autoplay "$seed" --dump "$work/dump.json" "$@" || status=$?
echo "soak: $frames frames in $(($(date +%s) - start)) s, exit status $status"
exit $status
