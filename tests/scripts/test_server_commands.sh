#!/usr/bin/env bash
# The program on a real PostgreSQL server of its own (Unix socket only): a store file moved to
# the server and back with copy-store gives the same lists, a copy over records is refused
# unless --replace, use-store keeps no password and makes the server the store of every start,
# staff roles can read or also write, no password is taken on the command line, and a server
# that cannot be reached is named with a non-zero exit.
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

# staff roles: the administrator's script makes a readers' and an editors' group (twice: no
# harm); a reader lists but cannot import, an editor imports
"$k" server-roles >"$work/roles.sql"
for _ in 1 2; do
  psql -h "$server" -U postgres -d office -q -v ON_ERROR_STOP=1 -f "$work/roles.sql" >/dev/null 2>&1 ||
    fail "the roles script failed: $(psql -h "$server" -U postgres -d office -v ON_ERROR_STOP=1 -f "$work/roles.sql" 2>&1)"
done
psql -h "$server" -U postgres -d office -qc \
  "CREATE ROLE guard LOGIN IN ROLE kvrdesk_readers; CREATE ROLE reception LOGIN IN ROLE kvrdesk_editors"
"$k" --store "postgresql://guard@/office?host=$server" export extensions "$work/guard.csv" >/dev/null ||
  fail "a reader cannot list"
cmp -s "$work/file-extensions.csv" "$work/guard.csv" || fail "a reader sees another list"
printf 'number,name,department\r\n555,חדש,קבלה\r\n' >"$work/new.csv"
set +e
"$k" --store "postgresql://guard@/office?host=$server" import extensions "$work/new.csv" >"$work/out" 2>"$work/err"
status=$?
set -e
[ "$status" -eq 1 ] || fail "a reader's import ended with $status"
grep -q 'לקריאה בלבד' "$work/err" || fail "a reader's import said: $(cat "$work/err")"
"$k" --store "postgresql://reception@/office?host=$server" import extensions "$work/new.csv" >/dev/null ||
  fail "an editor cannot import"
[ "$(psql -h "$server" -U postgres -d office -tAc "SELECT count(*) FROM stations WHERE data_number = '555'")" = 1 ] ||
  fail "the editor's import is not there"
psql -h "$server" -U reception -d office -qc 'DROP TABLE stations' >/dev/null 2>&1 &&
  fail "an editor dropped a table"
psql -h "$server" -U postgres -d office -qc "DELETE FROM stations WHERE data_number = '555'"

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

# a password on the command line is refused before anything is opened (any user could read it
# in the process list), for a window's start, a command and copy-store alike
for args in "--store postgresql://postgres:Secret99@/office?host=$server export extensions $work/x.csv" \
    "--store=postgresql://postgres:Secret99@/office?host=$server" \
    "copy-store $work/a.mdb postgresql://postgres:Secret99@/office?host=$server" \
    "copy-store postgresql://postgres@/office?host=$server&password=Secret99 $work/c.mdb"; do
  set +e
  # shellcheck disable=SC2086 # the words of one case
  "$k" $args >"$work/out" 2>"$work/err"
  status=$?
  set -e
  [ "$status" -eq 2 ] || fail "a password on the command line ($args) ended with $status"
  grep -q '~/.pgpass' "$work/err" || fail "the refusal does not say where the password goes: $(cat "$work/err")"
  grep -q Secret99 "$work/err" "$work/out" && fail "the password was shown"
done
[ ! -e "$work/x.csv" ] && [ ! -e "$work/c.mdb" ] || fail "a refused command wrote a file"

# no server at the address: named, status 1
set +e
"$k" --store "postgresql://office@/office?host=$work/nobody" export extensions "$work/x.csv" \
  >"$work/out" 2>"$work/err"
status=$?
set -e
[ "$status" -eq 1 ] || fail "an unreachable server ended with $status"
grep -q "$work/nobody" "$work/err" || fail "the server is not named: $(cat "$work/err")"
echo "server commands: ok"
