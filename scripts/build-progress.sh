#!/usr/bin/env bash
# A build's output (standard input) with its progress on one line: each "[n/N] ..." step line
# overwrites the one before on a terminal, and off a terminal only the last one is printed, at
# the end; every other line (a warning, a failed step's command and its errors) in full, as it
# comes.
set -euo pipefail
if [ -t 1 ]; then
  columns=$(tput cols 2>/dev/null || echo 100)
  awk -v columns="$columns" '
    /^\[[0-9]+\/[0-9]+\] / { printf "\r\033[K%s", substr($0, 1, columns - 1); shown = 1; fflush(); next }
    { if (shown) { printf "\r\033[K"; shown = 0 } print; fflush() }
    END { if (shown) printf "\n" }'
else
  awk '
    /^\[[0-9]+\/[0-9]+\] / { last = $0; next }
    { print; fflush() }
    END { if (last != "") print last }'
fi
