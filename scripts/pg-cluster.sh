#!/usr/bin/env bash
# pg-cluster.sh init|start|stop|createdb DIR [PORT] [DATABASE]
# A private PostgreSQL cluster of Debian's postgresql in DIR (its data in
# DIR/data, its socket and log in DIR), listening on 127.0.0.1:PORT only, with
# the database user marblewick trusted. PostgreSQL refuses to run as root: run
# as root, the cluster belongs to the postgres user and its commands run as it
# (DIR's parent folders must let that user pass). MW_PG_FAST=1 turns off
# fsync, for throw-away clusters of tests.
set -euo pipefail
command="$1"
dir="$2"
port="${3:-5432}"
bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
if [ -z "$bin" ]; then
  echo "pg-cluster: PostgreSQL is not installed (bash scripts/setup.sh installs it)" >&2
  exit 1
fi

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

case "$command" in
  init)
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$dir"
    chmod 700 "$dir"
    if [ ! -f "$dir/data/PG_VERSION" ]; then
      as_owner "$bin/initdb" -D "$dir/data" -A trust -U marblewick -E UTF8 --locale=C.UTF-8 --no-sync >"$dir/initdb.log"
    fi
    ;;
  start)
    options="-p $port -k $dir -c listen_addresses=127.0.0.1"
    [ "${MW_PG_FAST:-0}" = "1" ] && options="$options -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
    as_owner "$bin/pg_ctl" -D "$dir/data" -o "$options" -l "$dir/postgresql.log" -w -t 60 start >/dev/null
    ;;
  stop)
    as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w -t 60 stop >/dev/null
    ;;
  createdb)
    database="${4:-marblewick}"
    if ! "$bin/psql" -h 127.0.0.1 -p "$port" -U marblewick -d postgres -tAc \
        "SELECT 1 FROM pg_database WHERE datname = '$database'" | grep -q 1; then
      "$bin/createdb" -h 127.0.0.1 -p "$port" -U marblewick "$database"
    fi
    ;;
  *)
    echo "pg-cluster: unknown command '$command' (init, start, stop or createdb)" >&2
    exit 2
    ;;
esac
