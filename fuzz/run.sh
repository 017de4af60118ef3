#!/bin/sh
# Runs every fuzz target for SECONDS each, one per core at a time, its
# corpus seeded from a built game folder (the generated pictures, fonts,
# sounds, packs and data files).
# A crash leaves its input in build/fuzz/findings/ and fails the run.
#   fuzz/run.sh BUILD_DIR GAME_DIR SECONDS
set -eu
BUILD=$(readlink -f "$1")
GAME=$(readlink -f "$2")
SECONDS_EACH=$3
corpus=$BUILD/corpus
findings=$BUILD/findings
mkdir -p "$findings"

seed() {  # target files...
    d=$corpus/$1
    shift
    mkdir -p "$d"
    for f in "$@"; do [ -f "$f" ] && cp "$f" "$d/"; done
    return 0
}
seed mesh "$GAME/data/sprite.x"
seed dds "$GAME"/data/*.dds
seed wav $(find "$GAME/sound" -name '*.wav' -size -200k)
seed font "$GAME"/data/_fontw/*.wid "$GAME"/data/_fontg/*.wid
seed image "$GAME"/data/*.png "$GAME"/data/*.jpg
seed records "$GAME"/data/settings.dat "$GAME"/data/records.dat
seed pack $(find "$GAME/data" -name '*.dat' -size -300k ! -name settings.dat ! -name records.dat)
mkdir -p "$corpus/script" "$corpus/answer" "$corpus/submission" "$corpus/run" "$corpus/verify"
# Runs of a short autoplayed session (the runner writes one per game).
if [ -x "$GAME/gravewake-headless" ] && [ -z "$(ls "$corpus/run")" ]; then
    "$GAME/gravewake-headless" --game-dir "$GAME" --autoplay 7 --no-memory-check --frames 6000 \
        --record-dir "$corpus/run" --dump /dev/null >/dev/null 2>&1 || true
    rm -f "$corpus/run/runs.jsonl"
fi
# Short runs for the whole check (it replays each input from start-up, so
# they are kept to a few hundred frames): autoplayed games left under way,
# and one quit to the menu.
if [ -x "$GAME/gravewake-headless" ] && [ -z "$(ls "$corpus/verify")" ]; then
    made=$(mktemp -d)
    printf '1 start 1 2\n60 down 205\n200 up 205\n250 press 1\n300 press 28\n' >"$made/quit.txt"
    "$GAME/gravewake-headless" --game-dir "$GAME" --script "$made/quit.txt" --frames 400 \
        --record-dir "$made/quit" --dump /dev/null >/dev/null 2>&1 || true
    for s in 1 2 3; do
        "$GAME/gravewake-headless" --game-dir "$GAME" --autoplay $s --no-memory-check --frames 500 \
            --record-dir "$made/auto$s" --dump /dev/null >/dev/null 2>&1 || true
    done
    for f in "$made"/*/run-*.gwrun; do [ -f "$f" ] && cp "$f" "$corpus/verify/$(basename "$(dirname "$f")").gwrun"; done
    rm -rf "$made"
fi
printf '# start, walk, strike\n1 start 1 3\n100 down 205\n150 move 0.5 0.25\n160 click\n300 press 29\n' \
    >"$corpus/script/walk.txt"
printf 'OK|Gravewake|1|scores|1a2b-3c4d-5e6f|' >"$corpus/answer/ok.txt"
printf 'ok' >"$corpus/answer/small.txt"
# type=0|name=Ann|score=1500|key=W|p=7|add=|z=0 packed
printf 'V54LKSZDFX6F48JP9363TYNVA5SGFYYE936NTPZHFX6FGSJSWBJL84XDFD6FTSM7WB6W3AZH' >"$corpus/submission/ann.txt"

# One target per core at a time: each runs for a fixed time, so they share
# the machine evenly.
JOBS=${FUZZ_JOBS:-$(nproc)}
# Each target has a temporary folder of its own (the whole check replays a
# game, whose files go there) that must be empty again at the end.
run_target() {
    tmp=$findings/tmp-$1
    rm -rf "$tmp" && mkdir -p "$tmp"
    if ! (cd "$findings" && TMPDIR=$tmp GW_GAME_DIR=$GAME "$BUILD/fuzz/fuzz_$1" -max_total_time="$SECONDS_EACH" \
            -max_len=65536 -print_final_stats=1 "$corpus/$1" 2>"$findings/$1.log"); then
        echo finding >"$findings/$1.status"
    elif [ -n "$(ls -A "$tmp")" ]; then
        echo "files left behind in $tmp" >"$findings/$1.status"
    else
        echo ok >"$findings/$1.status"
    fi
}
report() {  # target
    echo "fuzz_$1: $SECONDS_EACH s"
    if [ "$(cat "$findings/$1.status")" != ok ]; then
        echo "FINDING in fuzz_$1 ($(cat "$findings/$1.status")):"; tail -n 30 "$findings/$1.log"; status=1
    fi
    grep -E 'stat::number_of_executed_units|cov:' "$findings/$1.log" | tail -n 2 || true
}

status=0
batch=""
for target in mesh dds wav font image records script answer submission pack run verify; do
    run_target "$target" &
    batch="$batch $target"
    if [ "$(echo $batch | wc -w)" -ge "$JOBS" ]; then
        wait
        for t in $batch; do report "$t"; done
        batch=""
    fi
done
wait
for t in $batch; do report "$t"; done
exit $status
