#!/usr/bin/env bash
# Starts or stops the throw-away PostgreSQL server of a test run.
#   pg-test-server.sh start DIR   writes DIR/conn (host port user) once the server answers
#   pg-test-server.sh stop DIR
set -euo pipefail
cmd=${1:?start or stop}
dir=${2:?state folder}
mkdir -p "$dir"

pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$pgbin/initdb" ] || { echo "PostgreSQL server binaries not found" >&2; exit 1; }

as_pg() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

stop_server() {
  if [ -f "$dir/datadir" ]; then
    data=$(cat "$dir/datadir")
    if [ -d "$data" ]; then
      as_pg "$pgbin/pg_ctl" -D "$data/db" -m immediate -w stop >/dev/null 2>&1 || true
      rm -rf "$data"
    fi
    rm -f "$dir/datadir" "$dir/conn"
  fi
}

case "$cmd" in
  stop) stop_server ;;
  start)
    stop_server
    # Outside the checkout: the server's user must reach it.
    data=$(mktemp -d /tmp/vetra-pg.XXXXXX)
    [ "$(id -u)" = 0 ] && chown postgres:postgres "$data"
    echo "$data" > "$dir/datadir"
    as_pg "$pgbin/initdb" -D "$data/db" -U postgres -A trust -E UTF8 --locale=C.UTF-8 --no-sync >/dev/null
    for attempt in 1 2 3 4 5 6 7 8; do
      port=$((20000 + RANDOM % 20000))
      if as_pg "$pgbin/pg_ctl" -D "$data/db" -l "$data/server.log" -w -t 30 \
          -o "-p $port -k $data -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300" \
          start >/dev/null; then
        echo "127.0.0.1 $port postgres" > "$dir/conn"
        echo "PostgreSQL test server on port $port"
        exit 0
      fi
    done
    cat "$data/server.log" >&2 || true
    echo "PostgreSQL test server did not start" >&2
    exit 1
    ;;
  *) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
