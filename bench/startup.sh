#!/usr/bin/env bash
# Median time from process start to the window shown and the event loop idle, for the real
# program and for a bare Qt window of the same size, started the same way.
# Usage: bench/startup.sh BUILD_BIN_DIR [RUNS]   (needs a display; run it under xvfb-run -a)
set -euo pipefail
bin=${1:?usage: startup.sh BIN_DIR [RUNS]}
runs=${2:-15}
export XDG_RUNTIME_DIR=$(mktemp -d)
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
measure() {
  for _ in $(seq "$runs"); do
    t0=$(date +%s%N)
    t1=$("$bin/bench_startup" "$1")
    echo $(( (t1 - t0) / 1000 ))
  done
}
"$bin/bench_startup" bare >/dev/null; "$bin/bench_startup" app >/dev/null  # warm the caches
bare=$(measure bare | median)
app=$(measure app | median)
echo "bare window: median ${bare} us over ${runs} runs"
echo "kvrdesk:     median ${app} us over ${runs} runs"
awk -v a="$app" -v b="$bare" 'BEGIN { printf "ratio: %.2f (goal <= 1.5)\n", a / b }'
