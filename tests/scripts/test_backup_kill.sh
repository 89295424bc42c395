#!/usr/bin/env bash
# Kills real backups and restores at random moments, many times: after each kill the store
# passes the integrity check with its contents whole (old or, for a restore, the backup's), and
# every finished backup still opens whole; no half-written file ever takes a backup's name.
set -euo pipefail
bin=${1:?usage: test_backup_kill.sh BIN_DIR VERSION}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=offscreen
rounds=${KVR_KILL_ROUNDS:-25}
store="$work/price.mdb"
sql() { printf "PRAGMA key='580947';\n%s\n" "$2" | sqlcipher "$1"; }
check() { # FILE, allowed counts...
  local file=$1; shift
  # One run of the shell: the key is derived once for both questions.
  local out n
  out=$(sql "$file" 'PRAGMA integrity_check; SELECT count(*) FROM stations;') || fail "$file cannot be read"
  [ "$(head -n1 <<<"$out")" = ok ] || fail "$file fails the integrity check"
  n=$(tail -n1 <<<"$out")
  for want in "$@"; do [ "$n" = "$want" ] && return 0; done
  fail "$file holds $n extensions, not one of: $*"
}

"$bin/kvr-mkstore" "$store" >/dev/null
sql "$store" "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<20000)
  INSERT INTO stations SELECT i, printf('extension %d with a long name', i), 'group' FROM n;" >/dev/null
"$bin/kvrdesk" --store "$store" backup >"$work/made" || fail "the first backup"
backup=$(cat "$work/made")
check "$backup" 20000
sql "$store" "INSERT INTO stations VALUES ('x', 'after the backup', '');" >/dev/null
check "$store" 20001

# How long a whole run takes, to kill within it.
start=$(date +%s%N)
"$bin/kvrdesk" --store "$store" backup >/dev/null
span=$(( ($(date +%s%N) - start) / 1000000 ))
cp "$backup" "$work/saved.mdb"
saved="$work/saved.mdb"

midway=0
for round in $(seq 1 "$rounds"); do
  for what in backup restore; do
    if [ "$what" = backup ]; then
      "$bin/kvrdesk" --store "$store" backup >/dev/null 2>&1 &
    else
      "$bin/kvrdesk" --store "$store" restore "$saved" >/dev/null 2>&1 &
    fi
    pid=$!
    sleep "$(awk -v s="$span" -v r="$RANDOM" 'BEGIN { printf "%.3f", s * 1.3 * r / 32767 / 1000 }')"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # A copy cut short shows as its partial file: proof the kill fell inside the copy.
    if compgen -G "$work/backups/*.partial" >/dev/null || compgen -G "$work/*.restoring*" >/dev/null; then
      midway=$((midway + 1))
    fi
    rm -f "$work"/backups/*.partial* "$work"/*.restoring*
    # The store is whole: its own contents, or the restored backup's.
    check "$store" 20000 20001
    for b in "$work"/backups/price-????-??-??.mdb; do
      check "$b" 20000 20001
    done
  done
  # Put the store back to its own contents for the next round's restore to change it.
  sql "$store" "DELETE FROM stations WHERE data_number='x'; INSERT INTO stations VALUES ('x', 'after the backup', '');" >/dev/null
done
[ "$midway" -gt 0 ] || fail "no kill fell inside a copy"
"$bin/kvrdesk" --store "$store" restore >"$work/list" || fail "listing the backups"
grep -q 'שלוחות, 0 קווים, 0 רשומות בספר הטלפונים' "$work/list" || fail "the list lacks counts: $(cat "$work/list")"
echo "$rounds rounds of killed backups and restores (runs of about ${span} ms) ($midway inside a copy) left every file whole"
