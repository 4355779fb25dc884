#!/usr/bin/env bash
# The explorer's own checks, each a CTest case: explore-test.sh BUILD CASE
#   planted      a breach planted on purpose (a reply that never comes, so its wait stays set) is
#                found, its steps replay it, and they shrink to fewer steps that still send the
#                request
#   held-replay  a breach found with replies held back replays the same from its breach script,
#                whose header and replay command carry the host options given after --
#   help         --help prints the usage and exits 0; an unknown option exits 1
#   same-seed    one seed and start give the same steps, requests and end state; another seed
#                other steps
#   roads        the shrunk scripts of the breaches mended (tests/explore/roads) replay clean
#   restart      a breach met after the game closed and started again (a planted one) replays from
#                its breach script across the restart and shrinks to steps that still hold it;
#                one seed's run across a restart is the same twice
#   clock-replay a replay's clock step moves the clocks once, with its line: not again once the
#                last line has run, nor at a restart line before it
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$1
case_name=$2
work="$build/explore-test/$case_name"
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# The breach and shrunk scripts of the run folder $1 replay the breach of the invariant $2 with
# the plant's host options after it, and the shrunk script is sound without them.
replays_breach() {
  local run=$1 invariant=$2 script status
  shift 2
  for script in breach shrunk; do
    status=0
    bash scripts/explore.sh "$build" --start road --replay "$run/$script.script" --out "$work/$script" \
      -- "$@" >"$work/$script.out" 2>&1 || status=$?
    [ "$status" = 4 ] || fail "the $script script does not replay the breach (exit $status)"
    grep -qxF "breach-invariant: $invariant" "$work/$script/replay/host.out" || fail "the $script script's replay breaches otherwise"
  done
  # Without the plant the same steps are sound: the breach was the plant's.
  status=0
  bash scripts/explore.sh "$build" --start road --replay "$run/shrunk.script" --out "$work/unplanted" \
    >"$work/unplanted.out" 2>&1 || status=$?
  [ "$status" = 0 ] || fail "the shrunk script breaches without the plant (exit $status)"
}

case "$case_name" in
  planted)
    # The gear list's reply is held: nearly every way through the game asks for it within a few
    # steps. Of a few seeds the first whose breach is the held wait, met after a step or more that
    # shrinking can drop, is kept, so that a change of the game's paths does not leave the plant
    # unmet.
    page=gear2
    chosen=
    for seed in 1 2 3 4 5 6; do
      status=0
      bash scripts/explore.sh "$build" --start road --seed "$seed" --steps 150 --no-shrink --out "$work/run-$seed" \
        -- --plant-stuck-reply "$page" >"$work/explore-$seed.out" 2>&1 || status=$?
      step=$(sed -n "s/^explore: breach: seed $seed, step \([0-9]*\), frame [0-9]*\$/\1/p" "$work/run-$seed/host.out" | head -n 1)
      invariant=$(sed -n 's/^breach-invariant: //p' "$work/run-$seed/host.out" | head -n 1)
      echo "seed $seed: exit $status, ${invariant:-no breach}${step:+ at step $step}"
      if [ "$status" = 4 ] && [ "$invariant" = "never stuck: a wait ends" ] && [ "${step:-0}" -ge 2 ]; then
        chosen=$seed
        break
      fi
    done
    if [ -z "$chosen" ]; then
      fail "no seed met the held reply after a first step"
    else
      run="$work/run-$chosen"
      grep -q "POST /$page.php" "$run/server.log" && fail "the held request reached the server"
      [ -s "$run/breach.script" ] || fail "no breach script was written"
      [ "$(head -c 8 "$run/breach.png" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
        fail "no picture of the breach's frame was written beside its script"
      status=0
      bash scripts/explore.sh "$build" --start road --shrink "$run/breach.script" --out "$run" \
        -- --plant-stuck-reply "$page" >"$work/shrink.out" 2>&1 || status=$?
      cat "$work/shrink.out"
      [ "$status" = 4 ] || fail "the shrinking ended with $status, not 4 (a breach)"
      [ -s "$run/shrunk.script" ] || fail "no shrunk script was written"
      breach_steps=$(grep -c '^# step ' "$run/breach.script" || true)
      shrunk_steps=$(grep -c '^# step ' "$run/shrunk.script" || true)
      echo "steps: $breach_steps explored, $shrunk_steps shrunk"
      [ "$shrunk_steps" -ge 1 ] && [ "$shrunk_steps" -lt "$breach_steps" ] || fail "the shrunk script holds $shrunk_steps of $breach_steps steps"
      replays_breach "$run" "never stuck: a wait ends" --plant-stuck-reply "$page"
      # The gear list's request is what the plant holds: the shrunk steps send it.
      grep -q "POST /$page.php" "$work/unplanted/replay/server.log" || fail "the shrunk script does not send the gear list's request"
    fi
    ;;
  held-replay)
    # A breach that needs replies held back (the back key pressed while they were out) replays
    # as it was found: the breach script says which replies wait and for how long.
    status=0
    bash scripts/explore.sh "$build" --start new --seed 8 --steps 400 --no-shrink --out "$work/run" -- --plant lost-reply \
      >"$work/explore.out" 2>&1 || status=$?
    [ "$status" = 4 ] || fail "the explorer ended with $status, not 4 (a breach)"
    grep -q '^breach-invariant: balances follow the server$' "$work/run/host.out" || fail "the lost reply was not found"
    grep -q '^# the replies of the line above are held for [0-9]* frames$' "$work/run/breach.script" ||
      fail "the breach script holds no reply back"
    grep -q -- "--replay $work/run/breach.script" "$work/run/breach.script" || fail "the breach script's header does not name it"
    grep -q "replay $work/run/breach.script -- --plant lost-reply)" "$work/explore.out" ||
      fail "the replay command lacks the host options given after --"
    status=0
    bash scripts/explore.sh "$build" --start new --replay "$work/run/breach.script" --out "$work/replay" -- --plant lost-reply \
      >"$work/replay.out" 2>&1 || status=$?
    [ "$status" = 4 ] || fail "the breach script does not replay the breach (exit $status)"
    [ "$(sed -n 's/^breach-evidence: //p' "$work/replay/replay/host.out")" = "$(sed -n 's/^breach-evidence: //p' "$work/run/host.out")" ] ||
      fail "the replay breaches otherwise"
    ;;
  help)
    status=0
    bash scripts/explore.sh --help >"$work/help.out" 2>&1 || status=$?
    [ "$status" = 0 ] || fail "--help ended with $status"
    grep -q 'scripts/explore.sh \[build folder' "$work/help.out" || fail "--help prints no usage"
    grep -q 'unknown option' "$work/help.out" && fail "--help is taken for an unknown option"
    status=0
    bash scripts/explore.sh --no-such-option >/dev/null 2>&1 || status=$?
    [ "$status" = 1 ] || fail "an unknown option ended with $status, not 1"
    ;;
  restart)
    # The seed's first restart comes at step 116; the plant sets the stage back once the town
    # stands after it. The steps whose checks meet faults not mended yet are held.
    export THORNVEIL_EXPLORE_HOLD=clock,spoiled,double,vspurerefresh2
    seed=57
    invariant="after a restart's full load the device holds what the server holds"
    run="$work/run"
    status=0
    bash scripts/explore.sh "$build" --start road --seed "$seed" --steps 400 --no-shrink --out "$run" \
      -- --plant restart-stage-behind >"$work/explore.out" 2>&1 || status=$?
    [ "$status" = 4 ] || fail "the run ended with $status, not 4 (a breach)"
    grep -qxF "breach-invariant: $invariant" "$run/host.out" || fail "the run breached otherwise: $(grep -m1 '^breach-invariant' "$run/host.out")"
    grep -qE '^\+[0-9]+ (restart|reinstall)$' "$run/breach.script" || fail "the breach script holds no restart"
    status=0
    bash scripts/explore.sh "$build" --start road --shrink "$run/breach.script" --out "$run" \
      -- --plant restart-stage-behind >"$work/shrink.out" 2>&1 || status=$?
    [ "$status" = 4 ] || fail "the shrinking ended with $status, not 4 (a breach)"
    grep -qE '^\+[0-9]+ (restart|reinstall)$' "$run/shrunk.script" || fail "the shrunk script holds no restart"
    replays_breach "$run" "$invariant" --plant restart-stage-behind
    # The same seed twice, across its restart: the same steps and requests.
    for twice in first second; do
      bash scripts/explore.sh "$build" --start road --seed "$seed" --steps 200 --no-shrink --out "$work/$twice" >/dev/null 2>&1 || true
    done
    grep -qE '^\+[0-9]+ (restart|reinstall)$' "$work/first/explored.script" || fail "the run of 200 steps did not restart"
    [ "$(grep -v '^# The steps\|^# Replay' "$work/first/explored.script")" = \
      "$(grep -v '^# The steps\|^# Replay' "$work/second/explored.script")" ] || fail "one seed gave two sets of steps across a restart"
    [ "$(sed 's/data=[^&]*&/data=*\&/' "$work/first/server.log")" = "$(sed 's/data=[^&]*&/data=*\&/' "$work/second/server.log")" ] ||
      fail "one seed gave two sets of requests across a restart"
    # The run's end counts the ways of each page across its restarts: a page answered before the
    # first restart is counted, whether or not it was sent after it.
    restarted_at=$(sed -n 's/^explore: the game closed after step \([0-9]*\).*/\1/p' "$work/first/host.out" | head -n 1)
    answered_before=$(awk -v at="$restarted_at" '$1 == "reached:" && $2 ~ /^page:[a-z0-9_]+$/ && NF == 5 && $5 < at {
        sub(/^page:/, "", $2); print $2 }' "$work/first/host.out" | sort -u)
    [ -n "$answered_before" ] || fail "no page was answered before the restart"
    for page in $answered_before; do
      grep -qE "^page $page( \(read\))?( \(spends, grants or reports\))?: sent [0-9]+, answered [1-9]" "$work/first/host.out" ||
        fail "page $page, answered before the restart, is not counted at the run's end"
    done
    ;;
  clock-replay)
    comment='# the clocks of device and server move on from the line above by 50000 s'
    moved='explore: the clocks of device and server move on 50000 s'
    printf '# start: road\n+60 idle\n%s\n+60 idle\n' "$comment" >"$work/last.script"
    printf '# start: road\n+60 restart\n+0 wait-text Touch the screen to start\n+10 touch 640 360\n+0 wait-scene MainScene\n+1400 idle\n%s\n+60 idle\n' \
      "$comment" >"$work/restart.script"
    printf '# start: road\n+60 idle\n%s\n' "$comment" >"$work/ending.script"
    for shape in last restart ending; do
      status=0
      bash scripts/explore.sh "$build" --start road --replay "$work/$shape.script" --out "$work/$shape" \
        >"$work/$shape.out" 2>&1 || status=$?
      [ "$status" = 0 ] || fail "the $shape script's replay ended with $status"
      count=$(grep -cxF "$moved" "$work/$shape/replay/host.log" || true)
      [ "$count" = 1 ] || fail "the $shape script's clock step moved the clocks $count times"
    done
    ;;
  same-seed)
    for run in first second; do
      bash scripts/explore.sh "$build" --start new --seed 5 --steps 150 --no-shrink --out "$work/$run" >/dev/null 2>&1 || true
    done
    bash scripts/explore.sh "$build" --start new --seed 6 --steps 150 --no-shrink --out "$work/other" >/dev/null 2>&1 || true
    steps() { grep -v '^# The steps\|^# Replay' "$1/explored.script"; }
    # The platform's envelope is enciphered afresh each time: its data is left out.
    requests() { sed 's/data=[^&]*&/data=*\&/' "$1/server.log"; }
    # The wall clock's speed line differs between two runs of the same steps.
    summary() { grep '^player: \|^explore: \|^breach-\|^reached: ' "$1/host.out" | grep -v ' steps a minute$'; }
    [ "$(steps "$work/first" | grep -c '^# step ' || true)" -ge 10 ] || fail "the first run took fewer than ten steps"
    [ "$(steps "$work/first")" = "$(steps "$work/second")" ] || fail "one seed gave two sets of steps"
    [ "$(requests "$work/first")" = "$(requests "$work/second")" ] || fail "one seed gave two sets of requests"
    [ "$(summary "$work/first")" = "$(summary "$work/second")" ] || fail "one seed gave two end states"
    [ "$(steps "$work/first")" != "$(steps "$work/other")" ] || fail "two seeds gave the same steps"
    ;;
  roads)
    for road in tests/explore/roads/*.script; do
      start=$(sed -n 's/^# start: \([a-z]*\)$/\1/p' "$road" | head -n 1)
      status=0
      bash scripts/explore.sh "$build" --start "${start:-new}" --replay "$road" --out "$work/$(basename "$road" .script)" \
        >"$work/$(basename "$road" .script).out" 2>&1 || status=$?
      echo "$road: exit $status"
      [ "$status" = 0 ] || { fail "$road breaches again"; grep '^breach-' "$work/$(basename "$road" .script)/replay/host.out" >&2 || true; }
    done
    ;;
  *)
    echo "explore-test: unknown case \"$case_name\"" >&2
    exit 2
    ;;
esac
[ "$failures" = 0 ] || exit 1
echo "explore-test $case_name: passed"
