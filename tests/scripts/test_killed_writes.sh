#!/usr/bin/env bash
# Kills the program while it writes over an existing file (a PDF report, an Excel, CSV or vCard
# export), at random moments and at the rename itself: the file is every time either the old
# one, untouched, or the whole new one, with the old one's private permissions; the folder holds
# nothing else once the next write has run.
set -euo pipefail
bin=${1:?usage: test_killed_writes.sh BIN_DIR VERSION}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work"
rounds=${KVR_KILL_ROUNDS:-20}
store="$work/price.mdb"
sql() { printf "PRAGMA key='580947';\n%s\n" "$2" | sqlcipher "$1" >/dev/null; }

"$bin/kvr-mkstore" "$store" >/dev/null
sql "$store" "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<1000)
  INSERT INTO stations SELECT i, printf('שלוחה %d', i), 'כללי' FROM n;
  WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<600)
  INSERT INTO my_phone SELECT printf('איש קשר %d', i), printf('03-%07d', i), '', 'רחוב', 'a@b.c', 'הערה' FROM n;"

# The command that writes FILE in FORMAT, into the array cmd (run as is, so that a kill of its
# process id reaches the program itself).
command_for() { # FORMAT FILE
  case $1 in
  pdf) cmd=("$bin/kvrdesk" --store "$store" report extensions --pdf "$2") ;;
  xlsx | csv) cmd=("$bin/kvrdesk" --store "$store" export extensions "$2") ;;
  vcf) cmd=("$bin/kvrdesk" --store "$store" export phonebook "$2") ;;
  esac
}
write() { # FORMAT FILE
  command_for "$1" "$2"
  "${cmd[@]}"
}
ref="$work/ref"
out="$work/out"
mkdir "$ref" "$out"
printf 'the old file, kept by the user\n' >"$work/old"

is_whole() { # FORMAT FILE: the whole new file
  case $1 in
  pdf) [ "$(pdfinfo "$2" 2>/dev/null | awk '/^Pages:/ { print $2 }')" = "$(pdfinfo "$ref/new.pdf" | awk '/^Pages:/ { print $2 }')" ] ;;
  xlsx) unzip -tq "$2" >/dev/null 2>&1 &&
    cmp -s <(unzip -p "$2" xl/worksheets/sheet1.xml) <(unzip -p "$ref/new.xlsx" xl/worksheets/sheet1.xml) ;;
  *) cmp -s "$2" "$ref/new.$1" ;;
  esac
}
# Nothing in the folder but the file itself, save (while allowed) the name a writer killed at
# its rename leaves for the next write to remove.
only_target() { # NAME [allow-leftover]
  local others
  others=$(ls -A "$out" | grep -vxF "$1" | { if [ -n "${2:-}" ]; then grep -vE '\.kvrdesk-[0-9]+-[0-9]+\.tmp$'; else cat; fi; } || true)
  [ -z "$others" ] || fail "left in the folder beside $1: $others"
}
fresh_old() { # TARGET
  cp "$work/old" "$1"
  chmod 600 "$1"
}

for fmt in pdf xlsx csv vcf; do
  start=$(date +%s%N)
  write "$fmt" "$ref/new.$fmt" || fail "writing a whole $fmt file"
  span=$((($(date +%s%N) - start) / 1000000))
  target="$out/list.$fmt"
  kept=0 replaced=0
  for round in $(seq 1 "$rounds"); do
    fresh_old "$target"
    command_for "$fmt" "$target"
    "${cmd[@]}" >/dev/null 2>&1 &
    pid=$!
    sleep "$(awk -v s="$span" -v r="$RANDOM" 'BEGIN { printf "%.3f", s * 1.2 * r / 32767 / 1000 }')"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if cmp -s "$target" "$work/old"; then
      kept=$((kept + 1))
    elif is_whole "$fmt" "$target"; then
      replaced=$((replaced + 1))
    else
      fail "$fmt round $round: the file is neither the old one nor a whole new one"
    fi
    [ "$(stat -c %a "$target")" = 600 ] || fail "$fmt round $round: the file's permissions became $(stat -c %a "$target")"
    only_target "list.$fmt" allow-leftover
  done
  [ "$kept" -gt 0 ] || fail "$fmt: no kill fell before the end of the write"

  # Killed at the rename: the old file is untouched.
  fresh_old "$target"
  set +e
  command_for "$fmt" "$target"
  KVR_KILL_AT_RENAME=1 LD_PRELOAD="$bin/kvr_kill_at_rename.so" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "${cmd[@]}" >/dev/null 2>&1
  status=$?
  set -e
  [ "$status" -eq 137 ] || fail "$fmt: the writer was not killed at its rename (status $status)"
  cmp -s "$target" "$work/old" || fail "$fmt: killed at the rename, the old file changed"

  # The next write puts the whole file in place, private still, and nothing else stays.
  write "$fmt" "$target" >/dev/null || fail "$fmt: writing after the kills"
  is_whole "$fmt" "$target" || fail "$fmt: the last write is not whole"
  [ "$(stat -c %a "$target")" = 600 ] || fail "$fmt: permissions after the last write: $(stat -c %a "$target")"
  only_target "list.$fmt"
  echo "$fmt: $rounds kills within runs of about $span ms: $kept left the old file, $replaced the new one"
  rm -f "$target"
done
