#!/usr/bin/env bash
# The game's main job: builds the host and the local game server, then plays a new player's
# road against the server (scripts/mainroad.sh). `--road every` plays the road through every
# area of the town for the server's seeded player instead. Every other option goes to the host,
# e.g. `bash scripts/run.sh --dump -` for the last screen as text; the options come in any order.
set -euo pipefail
cd "$(dirname "$0")/.."
for argument in "$@"; do
  case "$argument" in
    --help | -h) exec bash scripts/mainroad.sh --help ;;
  esac
done
bash scripts/deps.sh
# The build's progress on one line, whatever else it says in full.
bash scripts/build.sh normal thornveil thornveil-server 2>&1 | bash scripts/build-progress.sh
exec bash scripts/mainroad.sh build "$@"
