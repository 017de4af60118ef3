#!/bin/sh
# The game's files as the page gets them: GAME_DIR's data/ and sound/ copied
# to OUT, except the long sounds (the music, 4 MiB and more as WAV), which
# are encoded as Ogg Vorbis beside their names for the browser to decode.
#   web/pack_game_files.sh GAME_DIR OUT
set -eu
game=$1
out=$2
quality=${GW_WEB_MUSIC_QUALITY:-3}
rm -rf "$out"
mkdir -p "$out/data" "$out/sound"
cp -Rp "$game"/data/. "$out/data/"
for wav in "$game"/sound/*; do
    name=$(basename "$wav")
    if [ "$(stat -c %s "$wav")" -ge 4194304 ]; then
        oggenc --quiet -q "$quality" -o "$out/sound/${name%.*}.ogg" "$wav"
    else
        cp -p "$wav" "$out/sound/"
    fi
done
