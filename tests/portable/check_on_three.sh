#!/bin/sh
# Runs recorded by this machine's build, checked by the checker built for
# three CPUs: natively, for aarch64 under qemu-user and for WebAssembly under
# node. All three must print the same JSON line (score, frames, digest and
# all) with the same exit status, and the native one must say "verified".
#
#   check_on_three.sh GAME_DIR NATIVE AARCH64 WASM_JS RUN_OR_FOLDER...
#
# NATIVE and AARCH64 are gravewake-verify builds, WASM_JS the WebAssembly
# one's gravewake-verify.js (its .wasm beside it). A folder stands for every
# run in it.
set -u
[ $# -ge 5 ] || { echo "usage: $0 GAME_DIR NATIVE AARCH64 WASM_JS RUN_OR_FOLDER..." >&2; exit 2; }
game=$1 native=$2 aarch64=$3 wasm=$4
shift 4
for program in "$native" "$aarch64" "$wasm"; do
    [ -f "$program" ] || { echo "FAIL: no checker at $program (make portable-build makes them)"; exit 1; }
done
command -v qemu-aarch64 >/dev/null || { echo "FAIL: no qemu-aarch64 (Debian's qemu-user)"; exit 1; }
command -v node >/dev/null || { echo "FAIL: no node (Debian's nodejs)"; exit 1; }
export NODE_PATH=/usr/share/nodejs

runs=$(mktemp)
trap 'rm -f "$runs"' EXIT
for given in "$@"; do
    if [ -d "$given" ]; then find "$given" -name '*.gwrun' | sort; else echo "$given"; fi
done >"$runs"
total=$(wc -l <"$runs")
[ "$total" -gt 0 ] || { echo "FAIL: no run to check"; exit 1; }

# One checker's answer and exit status as one line.
check() {  # name file
    case $1 in
    native) answer=$("$native" --game-dir "$game" --verify "$2" 2>/dev/null) ;;
    aarch64) answer=$(qemu-aarch64 -L /usr/aarch64-linux-gnu "$aarch64" --game-dir "$game" --verify "$2" 2>/dev/null) ;;
    wasm) answer=$(node --no-experimental-fetch "$wasm" --game-dir "$game" --verify "$2" 2>/dev/null) ;;
    esac
    echo "status $? $answer"
}

same=0 bad=0
seconds_native=0 seconds_aarch64=0 seconds_wasm=0
while IFS= read -r run; do
    start=$(date +%s)
    expected=$(check native "$run")
    seconds_native=$((seconds_native + $(date +%s) - start))
    agree=yes
    case $expected in
    "status 0 {\"verified\":true,"*) ;;
    *) echo "$run does not verify natively: $expected"; agree=no ;;
    esac
    for cpu in aarch64 wasm; do
        start=$(date +%s)
        answer=$(check $cpu "$run")
        eval "seconds_$cpu=\$((seconds_$cpu + $(date +%s) - start))"
        if [ "$answer" != "$expected" ]; then
            echo "$run: $cpu differs"
            echo "  x86-64:  $expected"
            echo "  $cpu: $answer"
            agree=no
        fi
    done
    if [ $agree = yes ]; then same=$((same + 1)); else bad=$((bad + 1)); fi
done <"$runs"
echo "runs: $total, the same on all three: $same, differing or unverified: $bad" \
    "(checked in $seconds_native s natively, $seconds_aarch64 s on aarch64 under qemu, $seconds_wasm s in WebAssembly)"
[ "$bad" -eq 0 ] || { echo FAIL; exit 1; }
echo PASS
