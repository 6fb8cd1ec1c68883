#!/usr/bin/env bash
# Starts the daily challenge's score server on this machine, from nothing:
# builds the game and mw_scores, makes a private PostgreSQL cluster (Debian's
# postgresql, run as a non-root user: the postgres user when run as root),
# applies the schema steps, then starts two API processes sharing one port and
# two verifiers, and prints the server's URL last.
#   bash scripts/server.sh          start (or restart) everything
#   bash scripts/server.sh stop     stop the API processes, the verifiers and the cluster
# MW_SERVER_DIR (default build/score-server) holds the cluster, the logs and the
# process ids; MW_SERVER_PORT (default 8080) is the API's port and
# MW_SERVER_DB_PORT (default 55432) the cluster's. Every MW_SCORES_* variable
# (docs/server.md) reaches the processes, for example
# MW_SCORES_PLAYER_RUNS_PER_HOUR and MW_SCORES_ADDRESS_RUNS_PER_HOUR.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
state="${MW_SERVER_DIR:-$root/build/score-server}"
port="${MW_SERVER_PORT:-8080}"
db_port="${MW_SERVER_DB_PORT:-55432}"
build="${MW_BUILD_DIR:-$root/build}"
mkdir -p "$state/logs"
state="$(cd "$state" && pwd)"

# The cluster's owner must pass into its folder; as root, the postgres user
# may not enter a home folder, so the cluster then lives under /var/lib.
cluster="$state/postgres"
if [ "$(id -u)" -eq 0 ] && ! runuser -u postgres -- test -x "$state"; then
  cluster="/var/lib/marblewick-server/postgres-$db_port"
  mkdir -p "$(dirname "$cluster")"
fi

stop_processes() {
  for pidfile in "$state"/*.pid; do
    [ -e "$pidfile" ] || continue
    pid="$(cat "$pidfile")"
    if kill -0 "$pid" 2>/dev/null; then
      kill -TERM "$pid"
      for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
    fi
    rm -f "$pidfile"
  done
}

cluster_running() {
  [ -f "$cluster/data/postmaster.pid" ] && kill -0 "$(head -n 1 "$cluster/data/postmaster.pid")" 2>/dev/null
}

if [ "${1:-start}" = "stop" ]; then
  stop_processes
  cluster_running && bash "$root/scripts/pg-cluster.sh" stop "$cluster"
  echo "server: stopped"
  exit 0
fi

bash "$root/scripts/build.sh" marblewick mw_scores
stop_processes
bash "$root/scripts/pg-cluster.sh" init "$cluster"
cluster_running || bash "$root/scripts/pg-cluster.sh" start "$cluster" "$db_port"
bash "$root/scripts/pg-cluster.sh" createdb "$cluster" "$db_port" marblewick

export MW_SCORES_DATABASE="${MW_SCORES_DATABASE:-host=127.0.0.1 port=$db_port dbname=marblewick user=marblewick}"
export MW_SCORES_PORT="$port"
export MW_SCORES_GAME="${MW_SCORES_GAME:-$build/bin/marblewick}"
scores="$build/bin/mw_scores"
"$scores" migrate 2>>"$state/logs/migrate.log"

start() { # NAME ROLE
  setsid "$scores" "$2" </dev/null >/dev/null 2>>"$state/logs/$1.log" &
  echo $! >"$state/$1.pid"
}
start api-1 serve
start api-2 serve
start verifier-1 verify
start verifier-2 verify

url="http://127.0.0.1:$port"
for _ in $(seq 100); do
  if curl -fsS "$url/v1/health" >/dev/null 2>&1; then break; fi
  sleep 0.1
done
curl -fsS "$url/v1/health" >/dev/null
echo "server: the cluster is in $cluster (port $db_port), the logs in $state/logs"
echo "server: two API processes and two verifiers run; 'bash scripts/server.sh stop' stops them"
echo "$url"
