#!/usr/bin/env bash
# Draws the README's picture of the town anew: the main road played once (scripts/mainroad.sh)
# and its last frame, the town with the tutorial over, written by the host as docs/town.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh normal thornveil thornveil-server
bash scripts/mainroad.sh build --screenshot docs/town.png
