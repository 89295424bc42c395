#!/usr/bin/env bash
# pg-test-server.sh start|stop FOLDER
# A PostgreSQL server for the tests, all of it in FOLDER: the cluster in FOLDER/data and the
# socket in FOLDER itself. It listens on that Unix socket only, never on a network address,
# and trusts local connections (it is reachable only through the folder). The server refuses
# to run as root, so as root it runs as the postgres user.
set -euo pipefail
action=${1:?start or stop}
folder=${2:?folder}
bindir=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)

as_server() {
  if [ "$(id -u)" = 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

case $action in
start)
  if [ -f "$folder/data/postmaster.pid" ]; then
    as_server "$bindir/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$folder"
  mkdir -p "$folder"
  [ "$(id -u)" = 0 ] && chown postgres: "$folder"
  chmod 700 "$folder"
  as_server "$bindir/initdb" -D "$folder/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 --no-sync \
    >"$folder/initdb.log" 2>&1 || { cat "$folder/initdb.log" >&2; exit 1; }
  as_server "$bindir/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 \
    -o "-c listen_addresses='' -c unix_socket_directories='$folder' -c fsync=off -c max_connections=200" \
    start >/dev/null || { cat "$folder/server.log" >&2; exit 1; }
  ;;
stop)
  if [ -f "$folder/data/postmaster.pid" ]; then
    as_server "$bindir/pg_ctl" -D "$folder/data" -m fast -w -t 60 stop >/dev/null || true
  fi
  rm -rf "$folder"
  rmdir "$(dirname "$folder")" 2>/dev/null || true # the parent too, once nothing else is in it
  ;;
*)
  echo "usage: $0 start|stop FOLDER" >&2
  exit 2
  ;;
esac
