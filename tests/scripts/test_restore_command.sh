#!/usr/bin/env bash
# "kvrdesk restore FILE" on a store whose folder has no backups yet (a backup brought on a
# stick): the folder is made, private, and the store as it was kept there. What a killed
# backup or restore left beside the store is removed by the next command, unless a backup or
# restore is under way meanwhile.
set -euo pipefail
bin=${1:?usage: test_restore_command.sh BIN_DIR VERSION}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work"
sql() { printf "PRAGMA key='580947';\n%s\n" "$2" | sqlcipher "$1"; }
count() { sql "$1" "SELECT count(*) FROM stations;"; }

mkdir "$work/stick" "$work/desk"
stick="$work/stick/price-2026-03-01.mdb"
store="$work/desk/price.mdb"
"$bin/kvr-mkstore" "$stick" >/dev/null
sql "$stick" "INSERT INTO stations VALUES ('10', 'מהגיבוי', 'כללי');" >/dev/null
"$bin/kvr-mkstore" "$store" >/dev/null
sql "$store" "INSERT INTO stations VALUES ('1', 'א', 'כללי'); INSERT INTO stations VALUES ('2', 'ב', 'כללי');" >/dev/null
before=$(sha256sum <"$store")

"$bin/kvrdesk" --store "$store" restore "$stick" >"$work/out" 2>"$work/err" ||
  fail "restore into a folder without backups: $(cat "$work/err")"
[ "$(count "$store")" = 1 ] || fail "the store does not hold the backup's records"
[ -d "$work/desk/backups" ] || fail "no backups folder was made"
[ "$(stat -c %a "$work/desk/backups")" = 700 ] || fail "the backups folder is readable by others: $(stat -c %a "$work/desk/backups")"
kept=$(ls "$work/desk/backups"/price-before-restore-*.mdb)
[ "$(sha256sum <"$kept")" = "$before" ] || fail "the kept store is not the store as it was"
grep -qF "$kept" "$work/out" || fail "the kept file is not named: $(cat "$work/out")"

# The kept copy is listed with its time and counts, and restoring it undoes the restore.
"$bin/kvrdesk" --store "$store" restore >"$work/list" || fail "listing the backups"
grep -qE "^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}  $kept  2 שלוחות, 0 קווים, 0 רשומות בספר הטלפונים  \(הנתונים כפי שהיו לפני שחזור\)$" \
  "$work/list" || fail "the kept copy is not listed with its time and counts: $(cat "$work/list")"
"$bin/kvrdesk" --store "$store" restore "$kept" >/dev/null || fail "restoring the kept copy"
[ "$(count "$store")" = 2 ] || fail "restoring the kept copy did not bring the store back"
rm -f "$work/desk/backups"/price-before-restore-*.mdb

# Leftovers of a killed restore and a killed backup.
leftovers=("$store.restoring" "$store.restoring.partial" "$work/desk/backups/price-2026-03-02.mdb.partial")
plant() { for f in "${leftovers[@]}"; do printf 'half a copy' >"$f"; done; }
plant
# While a backup or restore holds the store's folder, nothing is taken away under it.
flock -s "$work/desk" "$bin/kvrdesk" --store "$store" export extensions "$work/list.csv" >/dev/null ||
  fail "export while a backup is under way"
for f in "${leftovers[@]}"; do [ -e "$f" ] || fail "$(basename "$f") was removed while a copy was under way"; done
"$bin/kvrdesk" --store "$store" export extensions "$work/list.csv" >/dev/null || fail "export"
for f in "${leftovers[@]}"; do [ ! -e "$f" ] || fail "$(basename "$f") was left after the next command"; done
"$bin/kvrdesk" --store "$store" restore >"$work/list" || fail "listing the backups"
grep -q 'partial\|restoring' "$work/list" && fail "a leftover is listed as a backup: $(cat "$work/list")"
echo "restore from a stick made a private backups folder; leftovers removed by the next command"
