#!/usr/bin/env bash
# Plays a new player's road once with the programs of a build folder: starts the local game
# server on a free port, writes the deployment settings for it, runs the host with the road's
# script, a fixed seed and a fixed clock, and stops the server.
#   scripts/mainroad.sh [build folder, default "build"] [--road main|every] [more host options, e.g. --dump -]
# "--road every" plays the road through every area of the town instead (config/everyroad.script):
# the server seeds a player far on (--road-player) for the device the run's data folder holds.
# What the run wrote stays in <build folder>/mainroad/ (everyroad/ for "--road every": host.log,
# server.log, thornveil.conf,
# data/).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
road=main
if [ "${1:-}" = "--road" ]; then
  road=${2:-}
  shift 2 || shift
fi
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

# Of the processors named, the one whose count of device interrupts (the numbered lines of
# /proc/interrupts) is lowest, the last of those; the last one named where the counts cannot be
# read.
least_interrupted() {
  if [ ! -r /proc/interrupts ]; then
    echo "${@: -1}"
    return
  fi
  awk -v wanted="$*" '
    NR == 1 { for (i = 1; i <= NF; i++) column[substr($i, 4)] = i + 1; next }
    $1 ~ /^[0-9]+:$/ { for (c in column) count[c] += $(column[c]) }
    END {
      n = split(wanted, list, " ")
      best = list[n]
      for (i = 1; i <= n; i++) {
        if (!(list[i] in column)) { best = list[n]; break }
        if (count[list[i]] <= count[best]) best = list[i]
      }
      print best
    }' /proc/interrupts
}

# Where the process may use two processors or more, the host runs on one of them and the server on
# the others. The host's workers do their jobs between its frames, so on the frame thread's own
# processor what they made is still in its caches when the next frame reads it, and none of the
# server's work lands there. The host's processor is the one the devices have interrupted least: a
# disk's or a network card's interrupts go to one processor each (here the disk's and the
# network's all went to the last), and one that lands in a frame takes the frame's processor for
# the kernel's handling of it and for the thread it wakes.
host_place=()
server_place=()
allowed=$(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status 2>/dev/null || true)
processors=()
for range in ${allowed//,/ }; do
  processors+=($(seq "${range%-*}" "${range#*-}"))
done
if [ "${#processors[@]}" -ge 2 ] && command -v taskset >/dev/null 2>&1; then
  host=$(least_interrupted "${processors[@]}")
  [ -n "$host" ] || host=${processors[-1]}
  others=()
  for p in "${processors[@]}"; do
    [ "$p" = "$host" ] || others+=("$p")
  done
  host_place=(taskset -c "$host")
  server_place=(taskset -c "$(IFS=,; echo "${others[*]}")")
fi

source scripts/local-server.sh
trap stop_local_server EXIT
start_local_server "$work" mainroad "${server_place[@]}" -- --seed "$seed" --time "$clock" \
  --server "$server_number" "${server_options[@]}"
port=$local_server_port
echo "local game server on 127.0.0.1:$port"

status=0
TZ=UTC THORNVEIL_LANGUAGE=en "${host_place[@]}" "$build/host/thornveil" --resources resources --data "$work/data" \
  --config "$work/thornveil.conf" --script "$script" --seed "$seed" --clock "$clock" \
  --log "$work/host.log" "${host_options[@]}" "$@" || status=$?
stop_local_server
echo "the server answered $(grep -c '^gameserver: ' "$work/server.log" || true) requests; logs in $work"
if [ "$status" -ne 0 ]; then
  echo "mainroad: the host ended with $status; the end of its log:" >&2
  tail -n 30 "$work/host.log" >&2
fi
exit "$status"
