#!/usr/bin/env bash
# bench/server.sh BIN_DIR: runs bench_server against a PostgreSQL server of its own, started in
# a temporary folder on a Unix socket only and stopped afterwards.
set -euo pipefail
bin=${1:?usage: server.sh BIN_DIR}
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
chmod 755 "$work"
trap 'bash "$here/tests/scripts/pg-test-server.sh" stop "$work/server"; rm -rf "$work"' EXIT
bash "$here/tests/scripts/pg-test-server.sh" start "$work/server"
psql -h "$work/server" -U postgres -d postgres -qc "CREATE DATABASE bench"
"$bin/bench_server" "host=$work/server user=postgres dbname=bench"
