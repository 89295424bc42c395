#!/usr/bin/env bash
# Installs into a temporary prefix: the program, the menu entry, the icons and the AppStream
# description in their places, both validators content; then starts the installed program as a
# new user (a fresh home) and checks that it makes its store in the user's data folder.
set -euo pipefail
bin=${1:?usage: test_install.sh BIN_DIR VERSION}
version=${2:?usage: test_install.sh BIN_DIR VERSION}
build=$(cd "$bin/.." && pwd)
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"
id=example.kvr_phones.kvrdesk

[ -x "$prefix/bin/kvrdesk" ] || fail "no program in bin"
desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
[ -f "$desktop" ] || fail "no menu entry"
[ -f "$metainfo" ] || fail "no AppStream description"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no SVG icon"
for size in 16 22 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  # The PNG header holds the width and height as big-endian numbers at bytes 16..23.
  dims=$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ')
  [ "$dims" = " 0 0 0 $size 0 0 0 $size" ] && continue
  [ "$size" -ge 256 ] && [ "$dims" = " 0 0 1 0 0 0 1 0" ] && continue
  fail "the ${size}x${size} icon is $dims"
done

desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -q '^Name\[he\]=' "$desktop" || fail "no Hebrew name"
grep -q '^Comment\[he\]=' "$desktop" || fail "no Hebrew comment"
grep -q '^Categories=.*Office;' "$desktop" || fail "not in the Office category"
grep -q "^Icon=$id\$" "$desktop" || fail "the entry does not name the icon"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the description does not carry version $version"
grep -q '<screenshot' "$metainfo" || fail "no screenshot"
grep -q "<launchable type=\"desktop-id\">$id.desktop<" "$metainfo" || fail "no launchable"

# The installed program as a new user: nothing beside it, so the store is made in the data folder.
[ "$("$prefix/bin/kvrdesk" --version)" = "kvrdesk $version" ] || fail "--version of the installed program"
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/config"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=offscreen "$prefix/bin/kvrdesk" >"$work/out" 2>&1 &
pid=$!
store=
for _ in $(seq 1 300); do
  store=$(find "$XDG_DATA_HOME" -name price.mdb 2>/dev/null | head -n1 || true)
  [ -n "$store" ] && break
  kill -0 "$pid" 2>/dev/null || { cat "$work/out"; fail "the installed program ended by itself"; }
  sleep 0.1
done
[ -n "$store" ] || fail "no store was made under $XDG_DATA_HOME"
kill -0 "$pid" 2>/dev/null || fail "the program did not stay up"
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=
[ "$(stat -c %a "$(dirname "$store")")" = 700 ] || fail "the store's folder is not private"
[ ! -e "$prefix/bin/price.mdb" ] || fail "a store was made beside the installed program"
if grep -q 'SQLite format 3' <<<"$(head -c 16 "$store" | tr -d '\0')"; then fail "the store is not encrypted"; fi
echo "installed and validated; the installed program made $store"
