#!/usr/bin/env bash
# The program on a real PostgreSQL server of its own (Unix socket only): a store file moved to
# the server and back with copy-store gives the same lists, a copy over records is refused
# unless --replace, use-store keeps no password and makes the server the store of every start,
# and a server that cannot be reached is named, without the password, with a non-zero exit.
set -euo pipefail
bin=${1:?usage: test_server_commands.sh BIN_DIR VERSION}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
chmod 755 "$work" # the server runs as another user and needs to reach its folder
server="$work/server"
trap 'bash "$here/pg-test-server.sh" stop "$server"; rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY PGHOST PGPORT PGDATABASE PGUSER PGSERVICE
export QT_QPA_PLATFORM=offscreen
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$HOME" "$XDG_RUNTIME_DIR"
cp "$bin/kvrdesk" "$work/"
k="$work/kvrdesk"
fail() { echo "FAIL: $*"; exit 1; }

bash "$here/pg-test-server.sh" start "$server"
psql -h "$server" -U postgres -d postgres -qc "CREATE DATABASE office" >/dev/null
uri="postgresql://postgres@/office?host=$server"

help=$("$k" --help)
grep -q 'copy-store FROM TO \[--replace\]' <<<"$help" || fail "--help does not describe copy-store"
grep -q 'use-store URI|file' <<<"$help" || fail "--help does not describe use-store"
grep -q -- '--store postgresql://' <<<"$help" || fail "--help does not describe a server store"

"$bin/kvr-mkstore" "$work/a.mdb" >/dev/null
printf 'number,name,department\r\n0101,אבי,הנהלה\r\n102,"לוי, בני","מכירות\r\nצפון"\r\n' >"$work/ext.csv"
printf 'number,name,department\r\n9,קו ראשי,=SUM(1)\r\n' >"$work/lines.csv"
"$k" --store "$work/a.mdb" import extensions "$work/ext.csv" >/dev/null
"$k" --store "$work/a.mdb" import lines "$work/lines.csv" >/dev/null

# file → server: counts printed, lists the same on both
out=$("$k" copy-store "$work/a.mdb" "$uri")
grep -q '2 שלוחות, 1 קווים, 0 רשומות בספר הטלפונים' <<<"$out" || fail "copy-store said: $out"
# the target is named as it is: its socket folder percent-encoded, not mixed with the counts
grep -qF "הועתקו אל postgresql://postgres@$(sed 's|/|%2F|g' <<<"$server"):5432/office: " <<<"$out" ||
  fail "copy-store named the target wrongly: $out"
for list in extensions lines; do
  "$k" --store "$work/a.mdb" export $list "$work/file-$list.csv"
  "$k" --store "$uri" export $list "$work/server-$list.csv"
  cmp -s "$work/file-$list.csv" "$work/server-$list.csv" || fail "$list differ between file and server"
done

# a second copy over the records is refused and writes nothing; --replace does not double them
set +e
"$k" copy-store "$work/a.mdb" "$uri" >"$work/out" 2>"$work/err"
status=$?
set -e
[ "$status" -eq 1 ] || fail "a copy over records ended with $status"
grep -q 'already holds records' "$work/err" || fail "refusal said: $(cat "$work/err")"
[ "$(psql -h "$server" -U postgres -d office -tAc 'SELECT count(*) FROM stations')" = 2 ] ||
  fail "the refused copy wrote"
"$k" copy-store --replace "$work/a.mdb" "$uri" >/dev/null
[ "$(psql -h "$server" -U postgres -d office -tAc 'SELECT count(*) FROM stations')" = 2 ] ||
  fail "--replace doubled the records"

# server → a new file: the same lists again
"$k" copy-store "$uri" "$work/b.mdb" >/dev/null
"$k" --store "$work/b.mdb" export extensions "$work/back.csv"
cmp -s "$work/file-extensions.csv" "$work/back.csv" || fail "the list came back changed"

# use-store: refuses a password, keeps the URI, and every start then uses the server
set +e
"$k" use-store "postgresql://postgres:Secret42@/office?host=$server" >"$work/out" 2>"$work/err"
status=$?
set -e
[ "$status" -eq 2 ] || fail "use-store with a password ended with $status"
! grep -rq Secret42 "$XDG_CONFIG_HOME" 2>/dev/null || fail "a password was written to the settings"
"$k" use-store "$uri" >/dev/null
"$k" export extensions "$work/default.csv"
cmp -s "$work/file-extensions.csv" "$work/default.csv" || fail "the kept server is not used"
"$k" use-store file >/dev/null
"$k" export extensions "$work/own.csv" # the user's own (empty) store file again
cmp -s "$work/file-extensions.csv" "$work/own.csv" && fail "use-store file still uses the server"

# no server at the address: named, the password never shown, status 1
set +e
"$k" --store "postgresql://office:Secret99@/office?host=$work/nobody" export extensions "$work/x.csv" \
  >"$work/out" 2>"$work/err"
status=$?
set -e
[ "$status" -eq 1 ] || fail "an unreachable server ended with $status"
grep -q "$work/nobody" "$work/err" || fail "the server is not named: $(cat "$work/err")"
grep -q Secret99 "$work/err" "$work/out" && fail "the password was shown"
echo "server commands: ok"
