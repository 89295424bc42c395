#!/usr/bin/env bash
# Checks the Debian package as a user gets it from scripts/package.sh (a Release build without
# sanitizers, which the test command makes before it runs the tests; this test builds nothing):
# that it is no sanitizer build, that its dependencies were computed from the program's
# libraries and that it carries every installed file; then installs it with apt-get (as root;
# otherwise unpacks it) and starts the installed program offscreen as a new user: it must come
# up and make its store. A package installed here is removed again afterwards.
# The package is looked for in KVR_PACKAGE_DIR (default: build-package beside the sources).
set -euo pipefail
bin=${1:?usage: test_package.sh BIN_DIR VERSION}
version=${2:?usage: test_package.sh BIN_DIR VERSION}
here=$(cd "$(dirname "$0")/../.." && pwd)
packages=${KVR_PACKAGE_DIR:-$here/build-package}
work=$(mktemp -d)
pid=
installed=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$installed" ] && apt-get remove -y kvrdesk >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

if ! compgen -G "$packages/kvrdesk_${version}_*.deb" >/dev/null; then
  echo "SKIP: no kvrdesk_${version}_*.deb in $packages: make it with scripts/package.sh"
  exit 77
fi
deb=$(ls -t "$packages"/kvrdesk_"$version"_*.deb | head -n1)
[ -f "$deb" ] || fail "no package kvrdesk_${version}_*.deb"
depends=$(dpkg-deb -f "$deb" Depends)
# The libraries loaded on first use are dependencies too, though the program is not linked to them.
for lib in libqt6core6 libqt6widgets6 libsqlcipher0 libzip4 libc6 libpq5 libqpdf libxlsxwriter libcsv libpoppler-qt6 qt6-translations-l10n; do
  grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib: $depends"
done
if grep -Eq 'libasan|libubsan' <<<"$depends"; then fail "the package is a sanitizer build: $depends"; fi
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package is not version $version"
contents=$(dpkg-deb -c "$deb")
id=example.kvr_phones.kvrdesk
for f in ./usr/bin/kvrdesk ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
         ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/icons/hicolor/48x48/apps/$id.png; do
  grep -q " $f\$" <<<"$contents" || fail "the package lacks $f"
done

# Outputs are read whole before they are searched: under pipefail a "grep -q" that stops at its
# first match can fail the pipe by leaving the writer a closed pipe.
status=$(dpkg-query -W -f='${Status}' kvrdesk 2>/dev/null || true)
if [ "$(id -u)" -eq 0 ] && ! grep -q 'install ok installed' <<<"$status"; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$deb" >"$work/apt.log" 2>&1 \
    || { cat "$work/apt.log"; fail "apt-get install of the package"; }
  installed=yes
  program=/usr/bin/kvrdesk
else
  program="$work/root/usr/bin/kvrdesk"
fi
dpkg-deb -x "$deb" "$work/root"
if readelf -d "$work/root/usr/bin/kvrdesk" | grep -Eq 'NEEDED.*(asan|ubsan)'; then
  fail "the packaged program needs a sanitizer library"
fi

export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/config"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
[ "$("$program" --version)" = "kvrdesk $version" ] || fail "--version of the packaged program"
QT_QPA_PLATFORM=offscreen "$program" >"$work/out" 2>&1 &
pid=$!
store=
for _ in $(seq 1 300); do
  store=$(find "$XDG_DATA_HOME" -name price.mdb 2>/dev/null | head -n1 || true)
  [ -n "$store" ] && break
  kill -0 "$pid" 2>/dev/null || { cat "$work/out"; fail "the packaged program ended by itself"; }
  sleep 0.1
done
[ -n "$store" ] || fail "the packaged program made no store under $XDG_DATA_HOME"
kill -0 "$pid" 2>/dev/null || fail "the packaged program did not stay up"
# A booklet saved as PDF gets its bookmarks from the installed plugin.
"$program" report guide --pdf "$work/booklet.pdf" >"$work/report.log" 2>&1 \
  || { cat "$work/report.log"; fail "the packaged program's booklet"; }
outlines=$(qpdf --json --json-key=outlines "$work/booklet.pdf")
grep -q '"title"' <<<"$outlines" \
  || { cat "$work/report.log"; head -c 2000 <<<"$outlines"; fail "the packaged program's booklet has no bookmarks"; }
echo "package $(basename "$deb") (Depends: $depends) installs and its program made $store"
