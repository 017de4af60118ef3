#!/bin/sh
# The install as a player gets it: `cmake --install` into a temporary
# DESTDIR, the desktop entry and the AppStream file validated, and the
# installed game started under Xvfb with an empty HOME. It must find its data
# (no missing file reported, a picture that is not blank), open its window,
# leave its settings in $HOME/.config/gravewake and write nothing in the
# install.
#   install_test.sh BUILD_DIR X_CLOSE APP_ID
set -u
BUILD=$(readlink -f "$1")
X_CLOSE=$(readlink -f "$2")
APP_ID=$3

. "$(dirname "$(readlink -f "$0")")/../support/xvfb.sh"
work=$(mktemp -d)
game=""
xvfb=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
need() { command -v "$1" >/dev/null || fail "$1 is missing (Debian package $2; make test installs it)"; }
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need Xvfb xvfb
need xdotool xdotool

DESTDIR="$work/root" cmake --install "$BUILD" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install"; }
usr="$work/root/usr"
echo "installed $(find "$work/root" -type f | wc -l) files, $(du -sk "$work/root" | cut -f1) KiB"

for f in bin/gravewake share/gravewake/data/Hero.dat share/gravewake/data/sprite.x share/gravewake/sound \
    "share/applications/$APP_ID.desktop" "share/metainfo/$APP_ID.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$APP_ID.svg" share/man/man6/gravewake.6.gz; do
    [ -e "$usr/$f" ] || fail "not installed: $f"
done
for size in 48 64 128 256; do
    icon="$usr/share/icons/hicolor/${size}x$size/apps/$APP_ID.png"
    [ -f "$icon" ] || fail "no $size px icon"
    [ "$(identify -format %wx%h "$icon")" = "${size}x$size" ] || fail "$icon is $(identify -format %wx%h "$icon")"
done
for f in settings.dat records.dat boss.dat; do
    [ ! -e "$usr/share/gravewake/data/$f" ] || fail "a player's $f was installed"
done

desktop-file-validate "$usr/share/applications/$APP_ID.desktop" || fail "desktop-file-validate"
# A recorded game opens in the replay: its type is known by name and by its
# first bytes, and the hidden entry that takes it starts gravewake --replay.
replay="$usr/share/applications/$APP_ID.Replay.desktop"
desktop-file-validate "$replay" || fail "desktop-file-validate (replay)"
grep -q '^MimeType=application/x-gravewake-run;$' "$replay" || fail "the replay entry takes no runs"
grep -q '^Exec=gravewake --replay %f$' "$replay" || fail "the replay entry does not start --replay"
if command -v update-mime-database >/dev/null; then
    cp -r "$usr/share/mime" "$work/mime"
    update-mime-database "$work/mime" || fail "update-mime-database"
    grep -q 'application/x-gravewake-run:\*\.gwrun' "$work/mime/globs" || fail "*.gwrun is not a run"
    grep -q 'application/x-gravewake-run' "$work/mime/magic" || fail "a run is not known by its first bytes"
else
    grep -q '<glob pattern="\*\.gwrun"/>' "$usr/share/mime/packages/$APP_ID.xml" || fail "no .gwrun type installed"
fi
appstreamcli validate --no-net "$usr/share/metainfo/$APP_ID.metainfo.xml" || fail "appstreamcli validate"
zcat "$usr/share/man/man6/gravewake.6.gz" | grep -q '^\.TH GRAVEWAKE 6' || fail "the man page"
"$usr/bin/gravewake" --version | grep -q '^gravewake [0-9]' || fail "--version"
"$usr/bin/gravewake" --help | grep -q "$usr/share/gravewake" || fail "--help does not name the installed data"

(cd "$work/root" && find . -type f -exec md5sum {} + | sort) >"$work/before.txt"

start_xvfb "$work" || exit 1

mkdir "$work/home"
# From another folder, with only what a desktop session would give it.
cd /
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u GRAVEWAKE_USER_DIR -u GRAVEWAKE_DATA_DIR \
    HOME="$work/home" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0 "$usr/bin/gravewake" 2>"$work/stderr.txt" &
game=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Gravewake$' | head -n 1)
[ -n "$window" ] || fail "no window named Gravewake"
sleep 4
import -window "$window" "$work/shot.png" || fail "no screenshot"
spread=$(convert "$work/shot.png" -colorspace Gray -format '%[fx:standard_deviation]' info:)
echo "window $window, grey spread $spread"
awk -v s="$spread" 'BEGIN { exit !(s > 0.02) }' || fail "the window shows a blank picture"

"$X_CLOSE" "$window"
for i in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "the game did not end"
wait "$game"
status=$?
game=""
[ $status -eq 0 ] || fail "exit status $status"
if grep -q "cannot open\|no game data" "$work/stderr.txt"; then cat "$work/stderr.txt"; fail "data not found"; fi

settings="$work/home/.config/gravewake/settings.dat"
records="$work/home/.local/share/gravewake/records.dat"
[ "$(stat -c %s "$settings" 2>/dev/null)" = 18 ] || fail "no 18-byte $settings"
[ "$(stat -c %s "$records" 2>/dev/null)" = 480 ] || fail "no 480-byte $records"
[ "$(stat -c %a "$work/home/.config/gravewake")" = 700 ] || fail "the settings folder is not the player's alone"
(cd "$work/root" && find . -type f -exec md5sum {} + | sort) >"$work/after.txt"
cmp -s "$work/before.txt" "$work/after.txt" || { diff "$work/before.txt" "$work/after.txt"; fail "the install changed"; }
echo PASS
