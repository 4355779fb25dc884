#!/usr/bin/env bash
# bad-input-check.sh <source folder> <build folder>: what the main job's road, the explorer's
# script and the host refuse is named on a line of its own, first, and each ends with the code its
# help gives: a host option the road passes on (2, the host's line before anything else), the
# explorer's own options (1), a replayed step that cannot be played (the host's 5), and Ctrl-C
# (130, saying what was kept).
set -euo pipefail
source=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "bad-input-check: $*" >&2; exit 1; }
# A build folder of its own, its programs the build's: the road and the explorer write there.
mkdir -p "$work/build/host" "$work/build/tests/server"
ln -s "$build/host/thornveil" "$work/build/host/thornveil"
ln -s "$build/tests/server/thornveil-server" "$work/build/tests/server/thornveil-server"

status=0
bash "$source/scripts/mainroad.sh" "$work/build" --dmp - >"$work/road.out" 2>"$work/road.err" || status=$?
[ "$status" = 2 ] || fail "the road with a bad host option ended with $status, not 2: $(cat "$work/road.err")"
[ "$(head -n 1 "$work/road.err")" = 'thornveil: unknown argument "--dmp"' ] ||
  fail "the road's errors do not begin with the host's line: $(head -n 3 "$work/road.err")"
[ "$(wc -l <"$work/road.err")" -le 3 ] || fail "the road's errors run to $(wc -l <"$work/road.err") lines"

# explore.sh ARGUMENTS...: its exit code in $status, its errors in explore.err.
explore() {
  status=0
  bash "$source/scripts/explore.sh" "$work/build" --out "$work/explore" "$@" >"$work/explore.out" \
    2>"$work/explore.err" || status=$?
}
while IFS='|' read -r line arguments; do
  # shellcheck disable=SC2086 # the arguments are words
  explore $arguments
  [ "$status" = 1 ] || fail "explore.sh $arguments ended with $status, not 1"
  [ "$(head -n 1 "$work/explore.err")" = "$line" ] ||
    fail "explore.sh $arguments said \"$(head -n 1 "$work/explore.err")\", not \"$line\""
done <<'CASES'
explore: --steps needs a whole number from 1 to 4294967295, not "abc"|--steps abc
explore: --seed needs a whole number from 0 to 4294967295, not "-3"|--seed -3
explore: --seed needs a whole number from 0 to 4294967295, not "4294967296"|--seed 4294967296
explore: --start needs a value|--start
explore: unknown start "old" (new or road)|--start old
explore: --plant plants a fault in the CI seeds' runs: give it with --ci|--plant double-credit
explore: unknown option "--stpes"|--stpes 10
CASES

# A step that cannot be played: the host's 5 is the script's, after the host's own line.
printf '%s\n' '# step 1: a tap on "No such label"' '+1 tap-text No such label' >"$work/unplayable.script"
explore --start road --replay "$work/unplayable.script"
[ "$status" = 5 ] || fail "a replay whose step cannot be played ended with $status, not 5: $(cat "$work/explore.err")"
grep -q '^replay: the steps do not replay: line 2: no label reading "No such label" was drawn$' "$work/explore.out" ||
  fail "the replay did not say which step cannot be played: $(cat "$work/explore.out")"

# Ctrl-C: the frame under way ends, the store keeps what was written, and the host says so.
printf '%s\n' '+0 wait-limit 200000000' '+0 wait-scene NoSuchScene' >"$work/waiting.script"
"$build/host/thornveil" --resources "$source/resources" --data "$work/stopped" --script "$work/waiting.script" \
  --frames 400000000 --log "$work/stopped.log" >"$work/stopped.out" 2>"$work/stopped.err" &
host=$!
for _ in $(seq 100); do
  [ -s "$work/stopped.out" ] && break
  sleep 0.1
done
kill -INT "$host"
status=0
wait "$host" || status=$?
[ "$status" = 130 ] || fail "the host stopped by Ctrl-C ended with $status, not 130: $(cat "$work/stopped.err")"
grep -q "^thornveil: the run was stopped (Ctrl-C) at frame [0-9]*; the data folder $work/stopped keeps what the game stored until then$" \
  "$work/stopped.err" || fail "the stopped host said: $(cat "$work/stopped.err")"
grep -q '^player: ' "$work/stopped.out" || fail "the stopped host printed no player line"
[ -s "$work/stopped/settings.db" ] || fail "the stopped host kept no settings store"
echo "the road, the explorer and the host name what they refuse and end with their codes"
