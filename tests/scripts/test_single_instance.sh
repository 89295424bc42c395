#!/usr/bin/env bash
# Starts the real program twice: the second copy must end at once with status 0, without
# opening the store, and the first must run on unchanged.
set -euo pipefail
bin=${1:?usage: test_single_instance.sh BIN_DIR}
work=$(mktemp -d)
trap 'kill "$first" 2>/dev/null || true; wait "$first" 2>/dev/null || true; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A private copy of the program with its own store beside it.
cp "$bin/kvrdesk" "$work/"
"$bin/kvr-mkstore" "$work/price.mdb" >/dev/null
before=$(sha256sum "$work/price.mdb")

"$work/kvrdesk" & first=$!
# Polls for the lock file and for the process id written into it (the lock is taken once
# QLockFile has written it), for at most 10 seconds.
for _ in $(seq 1 200); do
  [ -s "$XDG_RUNTIME_DIR/kvrdesk.lock" ] && break
  kill -0 "$first" 2>/dev/null || break
  sleep 0.05
done
[ -s "$XDG_RUNTIME_DIR/kvrdesk.lock" ] || { echo "FAIL: the first copy did not take the lock"; exit 1; }
[ "$(head -n 1 "$XDG_RUNTIME_DIR/kvrdesk.lock")" = "$first" ] ||
  { echo "FAIL: the lock is not held by the first copy"; exit 1; }
kill -0 "$first" || { echo "FAIL: the first copy did not keep running"; exit 1; }

start=$(date +%s%N)
set +e
# LeakSanitizer cannot run under ptrace; the traced copy runs without it.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  strace -f -qq -e trace=openat,open -o "$work/second.trace" timeout 10 "$work/kvrdesk"
status=$?
set -e
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$status" -eq 0 ] || { echo "FAIL: the second copy ended with status $status"; exit 1; }
if grep -q 'price.mdb' "$work/second.trace"; then
  echo "FAIL: the second copy opened the store:"; grep 'price.mdb' "$work/second.trace"; exit 1
fi
kill -0 "$first" || { echo "FAIL: the first copy ended when the second started"; exit 1; }
[ "$(sha256sum "$work/price.mdb")" = "$before" ] || { echo "FAIL: the store changed"; exit 1; }
echo "second copy ended with status 0 after ${elapsed_ms} ms without opening the store"

# Once the first copy is gone, a new one runs (a lock left by an ended process is stale).
kill "$first"; wait "$first" 2>/dev/null || true
"$work/kvrdesk" & first=$!
sleep 1.5
kill -0 "$first" || { echo "FAIL: a new copy did not start after the first ended"; exit 1; }
echo "PASS"
