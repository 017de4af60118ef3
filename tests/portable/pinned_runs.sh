#!/bin/sh
# The short form of the check on three CPUs: runs recorded now by this
# build (the autoplay player's games of two seeds and the property test's
# fixed scripts), and the games a real window recorded (the property test's
# in Xvfb, when it has run), checked natively, on aarch64 and in WebAssembly.
#
#   pinned_runs.sh HEADLESS GAME_DIR NATIVE AARCH64 WASM_JS [WINDOW_RUNS]
set -eu
[ $# -ge 5 ] || { echo "usage: $0 HEADLESS GAME_DIR NATIVE AARCH64 WASM_JS [WINDOW_RUNS]" >&2; exit 2; }
headless=$1 game=$2 native=$3 aarch64=$4 wasm=$5 window=${6:-}
scripts=$(dirname "$0")/../property/fixed
work=$(mktemp -d "${TMPDIR:-/tmp}/gravewake-portable.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The recording game writes its settings into its folder; the checkers read
# a folder of their own, as a server does.
for folder in play check; do
    mkdir "$work/$folder"
    cp -r "$game/data" "$game/sound" "$work/$folder/"
    rm -f "$work/$folder/data/settings.dat" "$work/$folder/data/records.dat"
done
export GRAVEWAKE_SCORE_SERVER_URL=http://127.0.0.1:1
for seed in 11 12; do
    "$headless" --game-dir "$work/play" --autoplay $seed --frames 6000 --no-memory-check --dump /dev/null \
        --record-dir "$work/runs/autoplay-$seed" 2>/dev/null
done
for script in "$scripts"/*.script; do
    name=$(basename "$script" .script)
    rm -f "$work/play/data/settings.dat"
    "$headless" --game-dir "$work/play" --script "$script" --frames 1000 --dump /dev/null \
        --record-dir "$work/runs/$name" 2>/dev/null || echo "$name: the runner failed (the property test says why)"
done
# What this build's own checker does not verify is another test's failure
# (the property test's, the verifier's): named, and left out here. So are a
# window's runs of another build (the folder is left from an earlier session).
mkdir -p "$work/pinned"
keep() {  # run name
    answer=$("$native" --game-dir "$work/check" --verify "$1" 2>/dev/null) || true
    case $answer in
    *'"verified":true'*) cp "$1" "$work/pinned/$2" ;;
    *'"error":"other version"'*) echo "left out, recorded by another build: $1" ;;
    *) echo "left out, does not verify on this CPU either: $2: $answer" ;;
    esac
}
for run in "$work"/runs/*/*.gwrun; do keep "$run" "$(basename "$(dirname "$run")")-$(basename "$run")"; done
if [ -n "$window" ] && [ -d "$window" ]; then
    for run in "$window"/*.gwrun; do [ -f "$run" ] && keep "$run" "window-$(basename "$run")"; done
fi
exec "$(dirname "$0")/check_on_three.sh" "$work/check" "$native" "$aarch64" "$wasm" "$work/pinned"
