#!/usr/bin/env bash
# Time from process start to the window shown and the event loop idle, for the real program
# and for a bare Qt window of the same size, started the same way. The two are started in
# turn, so that whatever else the machine does weighs on both alike; medians and minima.
# Usage: bench/startup.sh BUILD_BIN_DIR [RUNS]   (needs a display; run it under xvfb-run -a)
set -euo pipefail
bin=${1:?usage: startup.sh BIN_DIR [RUNS]}
runs=${2:-21}
export XDG_RUNTIME_DIR=$(mktemp -d)
stats() { sort -n | awk '{a[NR]=$1} END {printf "median %d us, min %d us", (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2), a[1]}'; }
once() {
  local t0 t1
  t0=$(date +%s%N)
  t1=$("$bin/bench_startup" "$1")
  echo $(( (t1 - t0) / 1000 ))
}
once bare >/dev/null; once app >/dev/null # warm the caches
: >"$XDG_RUNTIME_DIR/bare"; : >"$XDG_RUNTIME_DIR/app"
for _ in $(seq "$runs"); do
  once bare >>"$XDG_RUNTIME_DIR/bare"
  once app >>"$XDG_RUNTIME_DIR/app"
done
bare=$(stats <"$XDG_RUNTIME_DIR/bare")
app=$(stats <"$XDG_RUNTIME_DIR/app")
echo "bare window: $bare over $runs runs"
echo "kvrdesk:     $app over $runs runs"
b=$(sort -n "$XDG_RUNTIME_DIR/bare" | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}')
a=$(sort -n "$XDG_RUNTIME_DIR/app" | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}')
awk -v a="$a" -v b="$b" 'BEGIN { printf "ratio of medians: %.2f (goal <= 1.5)\n", a / b }'
