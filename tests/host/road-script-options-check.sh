#!/usr/bin/env bash
# road-script-options-check.sh <source folder>: the road scripts answer --help with their usage on
# standard output and exit 0, building, starting and removing nothing, and read their options in
# any order; the main job's build shows its progress on one line.
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/everyroad"
touch "$work/everyroad/host.log"
fail() { echo "road-script-options-check: $*" >&2; exit 1; }

bash "$source/scripts/run.sh" --dump - --help >"$work/run.out" 2>"$work/run.err" || fail "run.sh --help ended with $?"
grep -q '^usage: bash scripts/run.sh' "$work/run.out" || fail "run.sh --help printed no usage on standard output"
[ ! -s "$work/run.err" ] || fail "run.sh --help wrote on standard error: $(cat "$work/run.err")"

bash "$source/scripts/mainroad.sh" "$work" --road every --frames 5 -h >"$work/road.out" || fail "mainroad.sh -h ended with $?"
grep -q '^usage: ' "$work/road.out" || fail "mainroad.sh -h printed no usage"
[ -e "$work/everyroad/host.log" ] || fail "mainroad.sh --help removed the last run's logs"

# A road named after the host's options is still the road.
status=0
bash "$source/scripts/mainroad.sh" "$work" --dump - --road nowhere >/dev/null 2>"$work/late.err" || status=$?
[ "$status" -eq 2 ] || fail "an unknown road after host options ended with $status, not 2"
grep -q 'unknown road "nowhere"' "$work/late.err" || fail "an unknown road after host options was not read as the road"
# The main job's build shows its progress on one line (off a terminal: the last step, at the end)
# and everything else the build says in full.
printf '%s\n' "[1/3] Building CXX object a.o" "[2/3] Building CXX object b.o" "FAILED: b.o" "c++ -c b.cpp" \
  "b.cpp:1:1: error: expected ';'" "[3/3] Linking CXX executable host/thornveil" \
  "ninja: build stopped: subcommand failed." | bash "$source/scripts/build-progress.sh" >"$work/build.out"
printf '%s\n' "FAILED: b.o" "c++ -c b.cpp" "b.cpp:1:1: error: expected ';'" "ninja: build stopped: subcommand failed." \
  "[3/3] Linking CXX executable host/thornveil" >"$work/build.expected"
cmp -s "$work/build.out" "$work/build.expected" || fail "the build's output was shown as: $(cat "$work/build.out")"
grep -q 'build-progress.sh' "$source/scripts/run.sh" || fail "run.sh shows its build's every line"
echo "the road scripts' --help and options are read as they should be"
