#!/usr/bin/env bash
# Plays a new player's road once with the programs of a build folder: starts the local game
# server on a free port, writes the deployment settings for it, runs the host with the road's
# script, a fixed seed and a fixed clock, and stops the server.
#   scripts/mainroad.sh [build folder, default "build"] [more host options, e.g. --dump -]
# What the run wrote stays in <build folder>/mainroad/ (host.log, server.log, thornveil.conf,
# data/).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
seed=20261227
clock=1767225600  # 2026-01-01 00:00:00 UTC
server_number=13  # the first server an English device lists

for program in "$build/tests/server/thornveil-server" "$build/host/thornveil"; do
  if [ ! -x "$program" ]; then
    echo "mainroad: $program is not built" >&2
    exit 1
  fi
done
work="$build/mainroad"
rm -rf "$work"
mkdir -p "$work"

server_pid=
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=
  fi
}
trap stop_server EXIT

"$build/tests/server/thornveil-server" --seed "$seed" --time "$clock" --server "$server_number" \
  >"$work/server.out" 2>"$work/server.log" &
server_pid=$!
port=
for _ in $(seq 200); do
  port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$work/server.out")
  [ -n "$port" ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$port" ]; then
  echo "mainroad: the local game server did not start" >&2
  cat "$work/server.log" >&2
  exit 1
fi
sed "s/@PORT@/$port/g" config/local-server.conf.in >"$work/thornveil.conf"
echo "local game server on 127.0.0.1:$port"

status=0
TZ=UTC THORNVEIL_LANGUAGE=en "$build/host/thornveil" --resources resources --data "$work/data" \
  --config "$work/thornveil.conf" --script config/mainroad.script --seed "$seed" --clock "$clock" \
  --log "$work/host.log" "$@" || status=$?
stop_server
echo "the server answered $(grep -c '^gameserver: ' "$work/server.log" || true) requests; logs in $work"
if [ "$status" -ne 0 ]; then
  echo "mainroad: the host ended with $status; the end of its log:" >&2
  tail -n 30 "$work/host.log" >&2
fi
exit "$status"
