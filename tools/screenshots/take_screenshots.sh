#!/bin/sh
# Every screen a player meets, drawn by the headless runner into PNG files,
# and a contact sheet of them all; four of them, small, for the README.
#
#   take_screenshots.sh HEADLESS GAME_DIR OUT_DIR [DOCS_DIR]
#
# Each screen is one short run of the real game from an input script (scan
# codes: Enter 28, Escape 1, Up 200, Down 208, Left 203, Right 205, P 25,
# Ctrl 29, Shift 42, Alt 56). The runner keeps the player's files in the game
# folder's data/, so every run plays in a fresh folder of links to the
# generated files; the score server is a closed port of this machine.
set -eu

headless=$1
game_dir=$2
out=$3
docs=${4:-}

mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export GRAVEWAKE_SCORE_SERVER_URL=http://127.0.0.1:9
game_dir=$(cd "$game_dir" && pwd)

# The menus fade in from dark during the first two seconds and take no keys
# before; the scripts below count their frames from then.
ready=150

# shot NAME FRAME: runs the script on stdin and keeps frame FRAME as NAME.png.
shot() {
    awk -v ready=$ready 'NF { $1 += ready } { print }' >"$work/$1.script"
    rm -rf "$work/game"
    mkdir -p "$work/game/data"
    ln -s "$game_dir"/data/* "$work/game/data/"
    rm -f "$work/game/data/settings.dat" "$work/game/data/records.dat" "$work/game/data/boss.dat"
    ln -s "$game_dir/sound" "$work/game/sound"
    frame=$(($2 + ready))
    "$headless" --game-dir "$work/game" --frames "$frame" --script "$work/$1.script" \
        --dump "$work/$1.json" --shot "$frame:$out/$1.png" >/dev/null
    echo "$out/$1.png"
}

# presses KEY FRAME COUNT: COUNT presses of KEY, 10 frames apart from FRAME.
presses() {
    i=0
    while [ $i -lt "$3" ]; do
        printf '%d press %d\n' $(($2 + 10 * i)) "$1"
        i=$((i + 1))
    done
}

shot 01-main-menu 10 </dev/null
printf '100 press 28\n' | shot 02-start-game 200
for page in 1 2 3 4 5; do
    # Right onto the next-page button, then a page a press.
    { printf '100 press 208\n110 press 28\n'; presses 205 170 "$page"; } | shot "03-help-page-$page" 260
done
printf '100 press 208\n110 press 208\n120 press 28\n' | shot 04-options 200
# The country field taking letters: Down three times onto it, Enter, P A R I S.
printf '100 press 208\n110 press 208\n120 press 28\n180 press 208\n190 press 208\n200 press 208\n210 press 28\n220 down 42\n221 press 25\n223 up 42\n230 press 30\n240 press 19\n250 press 23\n260 press 31\n' |
    shot 05-options-country 300
# Waiting for the new Keep Key while Ctrl and Shift are held.
printf '100 press 208\n110 press 208\n120 press 28\n180 press 200\n190 press 28\n200 down 29\n200 down 42\n' |
    shot 06-options-keep-key 240
for table in 1 2 3; do
    # Up onto the tabs, then a table a press.
    { printf '100 press 208\n110 press 208\n120 press 208\n130 press 28\n180 press 200\n'
      presses 205 190 $((table - 1)); } | shot "07-high-scores-$table" 260
done
printf '100 press 1\n' | shot 08-question-exit-game 200
printf '100 press 208\n110 press 208\n120 press 208\n130 press 28\n180 press 208\n190 press 28\n' |
    shot 09-question-clear-table 260
printf '10 start 1 1\n20 down 205\n400 up 205\n410 press 1\n' | shot 10-question-exit-to-menu 430
printf '10 start 1 1\n20 down 205\n400 up 205\n' | shot 11-play 420
printf '10 start 1 1\n20 down 205\n400 up 205\n410 press 25\n' | shot 12-pause 430
# Walking right through the first level: it ends at frame 3230.
printf '10 start 1 1\n20 down 205\n' | shot 13-level-complete 3270
# Standing still on the hardest last level until its time runs out (8350).
printf '10 start 3 30\n' | shot 14-time-over 8390
# Walking into the hardest last level's monsters: the third death at 1090.
printf '10 start 3 30\n20 down 205\n' | shot 15-game-over 1150
# A score of 430 earns a place; the player quits, types "Lilith", accepts,
# agrees to send and the closed port refuses.
name_entry='10 start 1 1
20 down 205
2850 up 205
2860 press 1
2870 press 28
2880 down 42
2881 press 38
2883 up 42
2890 press 23
2900 press 38
2910 press 23
2920 press 20
2930 press 35'
send="$name_entry
2940 press 28
2950 press 208
2960 press 208
2970 press 28"
sending="$send
3010 press 28"
echo "$name_entry" | shot 16-name-entry 2938
echo "$send" | shot 17-question-send-result 3000
echo "$sending" | shot 18-question-please-wait 3010
echo "$sending" | shot 19-question-cannot-connect 3040

# All of them on one sheet, named.
montage -label '%t' -pointsize 14 -fill '#dddddd' -background '#181420' -geometry 400x300+6+6 -tile 5x \
    "$out"/[0-9]*.png "$out/contact-sheet.png"
echo "$out/contact-sheet.png"

# The README's four, as small JPEGs.
if [ -n "$docs" ]; then
    mkdir -p "$docs"
    for name in 01-main-menu 11-play 07-high-scores-1 04-options; do
        convert "$out/$name.png" -strip -quality 85 -sampling-factor 4:2:0 "$docs/$name.jpg"
        echo "$docs/$name.jpg"
    done
fi
