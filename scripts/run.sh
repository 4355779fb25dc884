#!/usr/bin/env bash
# Builds and runs the game's main job: the headless host.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh normal thornveil
exec build/host/thornveil "$@"
