#!/usr/bin/env bash
# Writes host/code-order.txt: the host's functions in the order the two roads first run them.
# The normal build links the host in that order (where the machine has lld), so that the code a
# frame runs for the first time lies together. Run it again after large changes to the code; a
# stale list only lays the new functions out where the compiler put them.
#   scripts/code-order.sh
set -euo pipefail
cd "$(dirname "$0")/.."
record=build-code-order
bash scripts/build.sh record thornveil thornveil-server
# The names the list may hold: the functions of the normal build's host (the recording build has
# copies of inline functions that the normal build does not).
bash scripts/build.sh normal thornveil

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for road in main every; do
  THORNVEIL_CODE_ORDER_OUT="$work/order" bash scripts/mainroad.sh "$record" --road "$road" >"$work/$road.out" 2>&1 || {
    echo "code-order: the $road road failed in $record:" >&2
    tail -20 "$work/$road.out" >&2
    exit 1
  }
done
nm --defined-only "$record/host/thornveil" | awk '$2 ~ /^[tTwW]$/ { print $1, $3 }' >"$work/recorded-names"
nm --defined-only build/host/thornveil | awk '$2 ~ /^[tTwW]$/ { print $3 }' >"$work/normal-names"
# Offsets in first-run order -> names, each once, only those the normal build has.
awk -v names="$work/recorded-names" -v normal="$work/normal-names" '
  BEGIN {
    while ((getline line < names) > 0) { split(line, f, " "); if (!(f[1] in at)) at[f[1]] = f[2] }
    while ((getline line < normal) > 0) keep[line] = 1
  }
  ($1 in at) { name = at[$1]; if ((name in keep) && !(name in seen)) { seen[name] = 1; print name } }
' "$work/order.thornveil" >host/code-order.txt
echo "code-order: $(wc -l <host/code-order.txt) functions in host/code-order.txt"
