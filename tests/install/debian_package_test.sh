#!/bin/sh
# `cpack -G DEB` builds the game's .deb; its dependencies come from the
# shared libraries the game links, and it holds the install's layout.
#   debian_package_test.sh BUILD_DIR
set -u
BUILD=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v dpkg-shlibdeps >/dev/null || fail "dpkg-shlibdeps is missing (Debian package dpkg-dev)"

(cd "$BUILD" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/gravewake_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { ls "$work"; fail "no gravewake_*.deb"; }
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libcurl4 libc6; do
    echo "$depends" | grep -q "$lib" || fail "$lib is not among the dependencies"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section $(dpkg-deb -f "$deb" Section)"
dpkg-deb -c "$deb" >"$work/contents.txt"
for f in ./usr/bin/gravewake ./usr/share/gravewake/data/Hero.dat ./usr/share/man/man6/gravewake.6.gz \
    ./usr/share/applications/ ./usr/share/metainfo/ ./usr/share/icons/hicolor/256x256/apps/; do
    grep -q " $f" "$work/contents.txt" || fail "$f is not in the package"
done
# The autoplay player and the headless runner's test hooks stay out of
# every package.
for deb in "$work"/*.deb; do
    if dpkg-deb -c "$deb" | grep -q "gravewake-headless"; then fail "$deb ships the headless runner"; fi
done
# The score server's package: its verifier beside it, and the game's
# package for the data the verifier plays runs with.
server=$(ls "$work"/gravewake-scores_*.deb 2>/dev/null | head -n 1)
if [ -n "$server" ]; then
    dpkg-deb -c "$server" >"$work/server.txt"
    for f in ./usr/bin/gravewake-scores ./usr/bin/gravewake-verify; do
        grep -q " $f\$" "$work/server.txt" || fail "$f is not in the server's package"
    done
    dpkg-deb -f "$server" Depends | grep -q "gravewake (= " || fail "the server's package does not depend on the game's"
    # Its unit, and the user its run checker's children run as when started as root.
    grep -q " ./usr/lib/systemd/system/gravewake-scores.service\$" "$work/server.txt" ||
        fail "the unit is not in the server's package"
    dpkg-deb -I "$server" postinst | grep -q "adduser --system .*gravewake-verify" ||
        fail "the server's package makes no gravewake-verify user"
fi
echo PASS
