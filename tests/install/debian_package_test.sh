#!/bin/sh
# `cpack -G DEB` builds the game's .deb; its dependencies come from the
# shared libraries the game links, and it holds the install's layout. The
# score server's package carries the browser game's site when WEB_SITE (make
# web) has one, where the server finds it with no --web-dir.
#   debian_package_test.sh BUILD_DIR [WEB_SITE]
set -u
BUILD=$(readlink -f "$1")
SITE=${2:-}
work=$(mktemp -d)
server_pid=""
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v dpkg-shlibdeps >/dev/null || fail "dpkg-shlibdeps is missing (Debian package dpkg-dev)"

(cd "$BUILD" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/gravewake_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { ls "$work"; fail "no gravewake_*.deb"; }
game_deb=$deb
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
# The site in the server's package, file for file, or none without a web
# build; installed (both packages unpacked into one root), the server started
# as its unit starts it, bar the paths, serves the play page and its program.
check_site() {
    sed -n 's|.* \./usr/share/gravewake/web/\([^/]\{1,\}\)$|\1|p' "$work/server.txt" | sort >"$work/packaged-site.txt"
    if [ -z "$SITE" ] || [ ! -f "$SITE/play.html" ]; then
        [ ! -s "$work/packaged-site.txt" ] || fail "no web build, yet the package has a site: $(cat "$work/packaged-site.txt")"
        echo "no web build in ${SITE:-(none given)}: the server's package has no site, as it should"
        return
    fi
    (cd "$SITE" && ls -1) | sort >"$work/built-site.txt"
    cmp -s "$work/built-site.txt" "$work/packaged-site.txt" ||
        fail "the packaged site is not the built one: $(diff "$work/built-site.txt" "$work/packaged-site.txt")"
    root="$work/root"
    dpkg-deb -x "$game_deb" "$root" && dpkg-deb -x "$1" "$root" || fail "cannot unpack the packages"
    for f in $(cat "$work/built-site.txt"); do
        cmp -s "$SITE/$f" "$root/usr/share/gravewake/web/$f" || fail "the packaged $f differs from the built one"
    done
    head -c 32 /dev/urandom >"$work/secret"
    chmod 600 "$work/secret"
    "$root/usr/bin/gravewake-scores" --listen 127.0.0.1:0 --db "$work/scores.db" --secret-file "$work/secret" \
        --verifier "$root/usr/bin/gravewake-verify" --game-dir "$root/usr/share/gravewake" >"$work/server.out" 2>&1 &
    server_pid=$!
    for i in $(seq 200); do grep -q 'listening on' "$work/server.out" && break; sleep 0.05; done
    address=$(sed -n 's/.*listening on \([0-9.:]*\).*/\1/p' "$work/server.out" | head -n 1)
    [ -n "$address" ] || fail "the packaged server did not start: $(cat "$work/server.out")"
    wasm=$(grep -x 'gravewake\.[0-9a-f]*\.wasm' "$work/built-site.txt" | head -n 1)
    [ -n "$wasm" ] || fail "the site has no named .wasm"
    python3 - "http://$address" "$wasm" "$SITE" <<'PY' || fail "the packaged server does not serve the packaged site"
import sys, urllib.request
base, wasm, site = sys.argv[1:]
for name, kind in (("play.html", "text/html"), ("watch.html", "text/html"), (wasm, "application/wasm")):
    with urllib.request.urlopen(f"{base}/game/{name}", timeout=20) as r:
        body = r.read()
        assert r.status == 200, (name, r.status)
        assert r.headers["Content-Type"].startswith(kind), (name, r.headers["Content-Type"])
        assert body == open(f"{site}/{name}", "rb").read(), f"{name}: not the built bytes"
print("served from the package with no --web-dir: play.html, watch.html and", wasm)
PY
    kill "$server_pid"
    wait "$server_pid" 2>/dev/null
    server_pid=""
    echo "the server's package carries the site: $(wc -l <"$work/built-site.txt") files"
}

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
    check_site "$server"
fi
echo PASS
