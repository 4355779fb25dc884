#!/usr/bin/env bash
# code-order-check.sh <host binary> <order file>: the host's functions lie in the list's order.
# Fails when the link stopped applying the list (its functions back in the compiler's order) or
# when so few of its names are left that the list is stale (scripts/code-order.sh writes it anew).
set -euo pipefail
binary=$1
order=$2
nm --defined-only "$binary" | awk '$2 ~ /^[tTwW]$/ { print $3, $1 }' |
  awk -v order="$order" '
    # A name the program holds twice (a local function of two files) says nothing of the order.
    { if ($1 in at) twice[$1] = 1; at[$1] = "x" $2 }
    END {
      found = 0; back = 0; last = ""
      while ((getline name < order) > 0) {
        if (!(name in at) || (name in twice)) continue
        ++found
        address = at[name]
        # Names that share their code (a constructor and its alias, merged twins) are placed with
        # the one listed first.
        if (address in placed) continue
        placed[address] = 1
        # Fixed-width hexadecimal compared as text ("x" keeps awk from reading "...2e0" as a number).
        if (last != "" && address < last) { ++back; if (back <= 5) print "out of order: " name > "/dev/stderr" }
        last = address
      }
      printf "%d listed functions in the host, %d out of order\n", found, back
      if (found < 1000) { print "the order file names too few of the host'"'"'s functions: run scripts/code-order.sh" > "/dev/stderr"; exit 1 }
      if (back > 0) exit 1
    }'
