#!/bin/sh
# The short form of the check on three CPUs: the autoplay player's games of
# two seeds recorded now by this build, and the runs in the folders given
# (the property test's), checked natively, on aarch64 and in WebAssembly.
#
#   pinned_runs.sh HEADLESS GAME_DIR NATIVE AARCH64 WASM_JS [RUN_FOLDER...]
set -eu
[ $# -ge 5 ] || { echo "usage: $0 HEADLESS GAME_DIR NATIVE AARCH64 WASM_JS [RUN_FOLDER...]" >&2; exit 2; }
headless=$1 game=$2 native=$3 aarch64=$4 wasm=$5
shift 5
work=$(mktemp -d "${TMPDIR:-/tmp}/gravewake-portable.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The recording game writes its settings into its folder; the checkers read
# a folder of their own, as a server does.
for folder in play check; do
    mkdir "$work/$folder"
    cp -r "$game/data" "$game/sound" "$work/$folder/"
    rm -f "$work/$folder/data/settings.dat" "$work/$folder/data/records.dat"
done
for seed in 11 12; do
    GRAVEWAKE_SCORE_SERVER_URL=http://127.0.0.1:1 "$headless" --game-dir "$work/play" --autoplay $seed \
        --frames 6000 --no-memory-check --dump /dev/null --record-dir "$work/runs-$seed" 2>/dev/null
done
folders=""
for f in "$@"; do [ -d "$f" ] && folders="$folders $f"; done
# shellcheck disable=SC2086
exec "$(dirname "$0")/check_on_three.sh" "$work/check" "$native" "$aarch64" "$wasm" "$work"/runs-* $folders
