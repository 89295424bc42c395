#!/usr/bin/env bash
# Every performance figure of the program beside the reference it is compared with, each pair
# measured in the same run: start-up against a bare Hebrew window, the directory's fill against
# the sqlcipher shell and against psql's \copy (the server started here, on a Unix socket in a
# temporary folder, and stopped again), the phone book, the CSV export against the shell, and
# how an import's time and memory grow with its file.
# Usage: bench/figures.sh BUILD_BIN_DIR [START_RUNS]   (a Release build with -DKVR_BUILD_BENCH=ON)
set -euo pipefail
bin=$(cd "${1:?usage: figures.sh BIN_DIR [START_RUNS]}" && pwd)
runs=${2:-15}
here=$(cd "$(dirname "$0")" && pwd)
section() { printf '\n== %s ==\n' "$1"; }

section "Start-up (median of $runs alternated starts each)"
if [ -n "${DISPLAY:-}" ]; then
  bash "$here/startup.sh" "$bin" "$runs"
else
  xvfb-run -a -s "-screen 0 1366x768x24" bash "$here/startup.sh" "$bin" "$runs"
fi
section "Directory fill on the file store, beside the sqlcipher shell; memory"
"$bin/bench_directory_fill"
section "Directory fill from a database server, beside psql's \\copy"
bash "$here/server.sh" "$bin"
section "Phone book of 10,000 entries"
QT_QPA_PLATFORM=offscreen "$bin/bench_phonebook"
section "CSV export beside the sqlcipher shell's .mode csv"
QT_QPA_PLATFORM=offscreen "$bin/bench_exchange"
section "Import of a contacts CSV and a QUOTED-PRINTABLE vCard at two sizes: time and peak memory"
QT_QPA_PLATFORM=offscreen "$bin/bench_import_scaling"
