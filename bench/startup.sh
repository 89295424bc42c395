#!/usr/bin/env bash
# Time from process start to the window shown and the event loop idle, for the real program
# and for a bare Qt window of the same size with Hebrew labels and a Hebrew tree (a program of
# its own that links Qt's widgets alone), started the same way: wall-clock time and processor
# time (every thread, the dynamic loader included).
# The two are started in turn, so that whatever else the machine does weighs on both alike;
# medians, minima and the ratios of the medians.
# Usage: bench/startup.sh BUILD_BIN_DIR [RUNS]   (needs a display; run it under xvfb-run -a)
set -euo pipefail
bin=${1:?usage: startup.sh BIN_DIR [RUNS]}
runs=${2:-21}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work
# once KIND: appends "wall_us cpu_us [cpu_until_store_us]" for one start to $work/KIND.
once() {
  local t0 out
  t0=$(date +%s%N)
  local program=bench_startup
  [ "$1" = bare ] && program=bench_bare_window
  out=$("$bin/$program")
  awk -v t0="$t0" '{ printf "%d %d", ($1 - t0) / 1000, $2 / 1000; if (NF > 2) printf " %d", $3 / 1000; printf "\n" }' \
    <<<"$out" >>"$work/$1"
}
once bare; once app # warm the caches
: >"$work/bare"; : >"$work/app"
for _ in $(seq "$runs"); do
  once bare
  once app
done
# median COLUMN FILE
median() { cut -d' ' -f"$1" "$2" | sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
minimum() { cut -d' ' -f"$1" "$2" | sort -n | head -1; }
bw=$(median 1 "$work/bare"); bc=$(median 2 "$work/bare")
aw=$(median 1 "$work/app"); ac=$(median 2 "$work/app"); as=$(median 3 "$work/app")
printf '%-44s %10s %10s\n' "start to the window shown and idle, $runs runs" "wall" "processor"
printf '%-44s %7d us %7d us   (min %d / %d)\n' "bare Hebrew window with a 30-row tree" "$bw" "$bc" \
  "$(minimum 1 "$work/bare")" "$(minimum 2 "$work/bare")"
printf '%-44s %7d us %7d us   (min %d / %d)\n' "kvrdesk, guide shown" "$aw" "$ac" \
  "$(minimum 1 "$work/app")" "$(minimum 2 "$work/app")"
awk -v aw="$aw" -v bw="$bw" -v ac="$ac" -v bc="$bc" \
  'BEGIN { printf "%-44s %8.2fx %9.2fx   (goal <= 1.5x)\n", "kvrdesk / bare, ratio of the medians", aw / bw, ac / bc }'
printf '%-44s %21d us\n' "kvrdesk processor time until its store is open" "$as"
