#!/usr/bin/env bash
# Plays a new player's road once with the programs of a build folder: starts the local game
# server on a free port, writes the deployment settings for it, runs the host with the road's
# script, a fixed seed and a fixed clock, and stops the server.
# What the run wrote stays in <build folder>/mainroad/ (everyroad/ for "--road every": host.log,
# server.log, thornveil.conf, data/).
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  cat <<'TEXT'
usage: bash scripts/run.sh [--road main|every] [host options...]
       bash scripts/mainroad.sh [build folder] [--road main|every] [host options...]
run.sh builds the desktop host and the local game server (build/), then plays a road on the host
against the server started on a free port of 127.0.0.1, with a fixed seed and clock; mainroad.sh
plays it with the programs of a build folder already built (default "build").
  --road main    a new player's road, config/mainroad.script (the default); logs in build/mainroad/
  --road every   the road through every area of the town, config/everyroad.script, for the
                 player the server seeds for the run's device; logs in build/everyroad/
  --help         this text (nothing is built, started or removed)
The options come in any order; every other option goes to the host (build/host/thornveil --help
lists them), e.g. --dump - for the last screen as text or --frames-over US for the slow frames.
It prints each scene the game enters, the player's state at the end and the slowest frame, and
ends with the host's exit code (0 done, 2 an argument the host refused, 3 the script failed or did
not end).
TEXT
}

build=build
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
  build=$1
  shift
fi
road=main
host_arguments=()
while [ $# -gt 0 ]; do
  case "$1" in
    --help | -h)
      usage
      exit 0
      ;;
    --road)
      if [ $# -lt 2 ]; then
        echo "mainroad: --road needs main or every" >&2
        exit 2
      fi
      road=$2
      shift 2
      ;;
    --road=*)
      road=${1#--road=}
      shift
      ;;
    *)
      host_arguments+=("$1")
      shift
      ;;
  esac
done
server_options=()
host_options=()
case "$road" in
  main) script=config/mainroad.script ;;
  every)
    script=config/everyroad.script
    # The seeded player's device (32 hexadecimal digits, as the host keeps its ids).
    device=5eed0a115eed0a115eed0a115eed0a11
    server_options=(--road-player "$device")
    # Longer than a script's default of ten minutes: its battles alone take more.
    host_options=(--frames 70800)
    ;;
  *)
    echo "mainroad: unknown road \"$road\" (main or every)" >&2
    exit 2
    ;;
esac
seed=20261227
clock=1767225600  # 2026-01-01 00:00:00 UTC
server_number=13  # the first server an English device lists

for program in "$build/tests/server/thornveil-server" "$build/host/thornveil"; do
  if [ ! -x "$program" ]; then
    echo "mainroad: $program is not built" >&2
    exit 1
  fi
done
work="$build/${road}road"  # main: mainroad/, every: everyroad/
rm -rf "$work"
mkdir -p "$work"
if [ "$road" = every ]; then
  (umask 077 && mkdir -p "$work/data" && echo "$device" >"$work/data/device-id")
fi

source scripts/local-server.sh
trap stop_local_server EXIT
start_local_server "$work" mainroad -- --seed "$seed" --time "$clock" \
  --server "$server_number" "${server_options[@]}"
port=$local_server_port
echo "local game server on 127.0.0.1:$port"

status=0
TZ=UTC THORNVEIL_LANGUAGE=en "$build/host/thornveil" --resources resources --data "$work/data" \
  --config "$work/thornveil.conf" --script "$script" --seed "$seed" --clock "$clock" \
  --log "$work/host.log" "${host_options[@]}" "${host_arguments[@]}" || status=$?
stop_local_server
echo "the server answered $(grep -c '^gameserver: ' "$work/server.log" || true) requests; logs in $work"
if [ "$status" -eq 2 ]; then
  # The host's own line above names what it could not take; before any frame it wrote no log.
  echo "mainroad: the host ended with 2 (bad arguments: its line above names them; --help lists the road's)" >&2
elif [ "$status" -ne 0 ]; then
  echo "mainroad: the host ended with $status; the end of its log:" >&2
  [ ! -f "$work/host.log" ] || tail -n 30 "$work/host.log" >&2
fi
exit "$status"
