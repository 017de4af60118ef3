#!/bin/sh
# The site as a server sends it: every file a page loads named by its
# content (gravewake.0123456789abcdef.wasm), so it may be cached for good,
# and the pages, which keep their names, pointing at those names.
#   web/name_by_content.sh PROGRAM_DIR PAGES_DIR SITE_DIR
# PROGRAM_DIR holds gravewake.js, .wasm and .data; PAGES_DIR the pages
# with their scripts and styles. SITE_DIR is made afresh.
set -eu
program=$1
pages=$2
site=$3
pages_loaded="play.js play.css watch.js watch.css"

# name FILE: its name with the first 16 hex digits of its SHA-256 before the ending.
named() {
    base=$(basename "$1")
    echo "${base%.*}.$(sha256sum "$1" | cut -c1-16).${base##*.}"
}

work=$(mktemp -d "${site%/}.XXXXXX")
trap 'rm -rf "$work"' EXIT
wasm=$(named "$program/gravewake.wasm")
data=$(named "$program/gravewake.data")
cp "$program/gravewake.wasm" "$work/$wasm"
cp "$program/gravewake.data" "$work/$data"
# The program asks for its two files by their names in quotes.
sed -e "s/\([\"']\)gravewake\.wasm\([\"']\)/\1$wasm\2/g" \
    -e "s/\([\"']\)gravewake\.data\([\"']\)/\1$data\2/g" "$program/gravewake.js" >"$work/gravewake.js"
grep -q "$wasm" "$work/gravewake.js" && grep -q "$data" "$work/gravewake.js" || {
    echo "name_by_content.sh: gravewake.js does not name gravewake.wasm and gravewake.data in quotes" >&2
    exit 1
}
js=$(named "$work/gravewake.js")
mv "$work/gravewake.js" "$work/$js"

rewrite="-e s/\"gravewake\.js\"/\"$js\"/g"
for file in $pages_loaded; do
    hashed=$(named "$pages/$file")
    cp "$pages/$file" "$work/$hashed"
    rewrite="$rewrite -e s/\"$(echo "$file" | sed 's/\./\\./g')\"/\"$hashed\"/g"
done
for page in play.html watch.html; do
    # shellcheck disable=SC2086
    sed $rewrite "$pages/$page" >"$work/$page"
done

rm -rf "$site"
mv "$work" "$site"
chmod 755 "$site"
trap - EXIT
