#!/usr/bin/env bash
# Explores the game at random from a seed against the local game server (the host's --explore),
# and on a breach of its invariants shrinks the steps that breached to a short script that still
# does.
#   scripts/explore.sh [build folder, default "build"] [--start new|road] [--seed N] [--steps N]
#                      [--replay FILE] [--shrink FILE] [--no-shrink] [--out DIR] [--language en|ko]
#                      [-- more host options]
#   scripts/explore.sh [build folder] --ci [--plant FAULT]
#   scripts/explore.sh --help
# --start new: a new player, the main road's script (config/mainroad.script) played first, the
# tutorial to its end; --start road: the server's seeded far-on player (--road-player), the title
# section of the road through every area played first (default: new). --language ko plays a
# Korean device (on server 1, the first it lists; English, the default, on server 13). The game's
# seed and clock are the main job's; --seed N is the explorer's own (default 1), --steps N the
# steps it takes (default 300). --replay FILE plays the steps of FILE instead (exit code 4
# when it breaches); --shrink FILE shrinks the breach script FILE again. --ci explores the fixed
# seeds of both starts and both languages that CI runs, and fails unless every screen that
# host/explore/ci-screens.txt names is reached by two of them at least, and each page it names in
# each way is answered on two, after its sendings failed on one and pressed over on one. --ci --plant FAULT plays the same seeds with the fault
# planted (the host's --plant) and fails unless each seed that planted it breaches the
# invariant that finds it, and at least one did. CI does not shrink (a failing seed's breach
# script names the command that does). --ci --ci-steps N plays them N steps each and judges their
# invariants only, not their reach (the sanitizer build's CI, whose runs are slower).
# A run's steps upset the session too: the game closed and started again (the host ends with
# exit code 6 and starts again here on the same data folder and server, with --resume), the
# clocks of device and server moved on together (the server's --control-port), the server
# refusing or its replies lost or spoiled, two inputs in one frame. $THORNVEIL_EXPLORE_HOLD
# holds some back ("restart,clock,refusal,double", of the refusals "verdict", "lost", "spoiled"
# or a page; "turns" and "day-refusals": the clock steps without the check of the daily counts,
# or of the first requests after them); --ci holds those
# whose checks meet faults not yet mended (ci_held below).
# What a run wrote stays in <out> (default <build folder>/explore): host.log, server.log,
# explored.script (the steps), and on a breach breach.script (the steps up to it), breach.png (its frame) and
# shrunk.script (the shortest found that breaches the same way; a candidate that breaches
# otherwise is kept as other-N.script). A sanitizer report in the host's
# errors or the server's log (server.log) is a breach too.
# A run without a breach ends with "explore: seed N: S steps, B balance checks, G gear lists, L
# balance labels compared, T town visits, F sendings failed, no breach": B, the times the device's
# gold, diamonds and tickets were compared with the server's record after a reply; G, the gear
# lists whose length was compared with the server's; L, the balance labels in front compared with
# the stored balance (a label counts once a frame); T, the times the town was entered; F, the sendings the
# explorer failed on purpose (a reset, a timeout, a server error), so that the failure roads are
# played too.
# Exit codes: 0 no breach, 4 a breach, 5 a replayed step that cannot be played, 1 a bad option or
# a run that could not be made.
set -euo pipefail
cd "$(dirname "$0")/.."
# A sanitizer build's host and server report what leaks at their end; the font library's own
# leak at exit is not ours (the tests pass over it the same way).
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
usage() { sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; }
build=build
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
  build=$1
  shift
fi
start=new
language=en
seed=1
steps=300
replay=
shrink=1
shrink_only=
out=
ci=0
ci_plant=
ci_short=
host_extra=()
# A bad option is refused with a line of its own (exit code 1).
refuse() { echo "explore: $*" >&2; exit 1; }
value_of() { [ $# -ge 2 ] && [ -n "$2" ] || refuse "$1 needs a value"; }
whole_number() {  # $1 the option, $2 its value, $3 the least it may be
  case "$2" in
    '' | *[!0-9]* | ???????????*) refuse "$1 needs a whole number from $3 to 4294967295, not \"$2\"" ;;
  esac
  [ "$2" -ge "$3" ] && [ "$2" -le 4294967295 ] || refuse "$1 needs a whole number from $3 to 4294967295, not \"$2\""
}
while [ $# -gt 0 ]; do
  case "$1" in
    --start|--language|--seed|--steps|--replay|--shrink|--out|--plant|--ci-steps) value_of "$@" ;;&
    --start) start=$2; shift 2 ;;
    --language) language=$2; shift 2 ;;
    --seed) whole_number "$1" "$2" 0; seed=$2; shift 2 ;;
    --steps) whole_number "$1" "$2" 1; steps=$2; shift 2 ;;
    --replay) replay=$2; shift 2 ;;
    --no-shrink) shrink=0; shift ;;
    --shrink) shrink_only=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --ci) ci=1; shift ;;
    --ci-steps) whole_number "$1" "$2" 1; ci_short=$2; shift 2 ;;
    --plant) ci_plant=$2; shift 2 ;;
    --help|-h) usage; exit 0 ;;
    --) shift; host_extra=("$@"); break ;;
    *) refuse "unknown option \"$1\"" ;;
  esac
done
case "$start" in
  new|road) ;;
  *) refuse "unknown start \"$start\" (new or road)" ;;
esac
[ -z "$ci_plant" ] || [ "$ci" = 1 ] || refuse "--plant plants a fault in the CI seeds' runs: give it with --ci"
[ -z "$ci_short" ] || [ "$ci" = 1 ] || refuse "--ci-steps shortens the CI seeds' runs: give it with --ci"

# The runs CI explores, "START-SEED" ("ko-START-SEED" on a Korean device), and the steps of each:
# every screen the list names is reached by two of them at least, and each page it names in each
# way answered on two, after failing on one and pressed over on one. Chosen with one run to spare
# for each (three, and two for each way of a page), so that a mend that turns one run away from a
# screen leaves it reached; each plant found on every run that plants it. Two runs start from a
# new player, so that a new player's screens are played in CI whatever the list needs.
ci_runs=(new-1 new-6 road-5 road-12 road-14 road-27 road-37 road-40 road-45 road-47 road-53 road-55 ko-road-5 ko-road-17 ko-road-30)
ci_steps=4000
# Shorter runs (a sanitizer build's) check every invariant but not the reach, which needs the
# whole runs.
ci_steps=${ci_short:-$ci_steps}
ci_options() {  # the options of the CI run $1
  local run=$1 lang=en
  case "$run" in ko-*) lang=ko; run=${run#ko-} ;; esac
  echo "--language $lang --start ${run%%-*} --seed ${run#*-}"
}
# The steps that upset a session which CI holds back ($THORNVEIL_EXPLORE_HOLD, see the host's
# SessionUpsets): their checks meet faults of the game or the local server on the CI seeds that
# are not mended yet. A plant of a held step's own check plays it all the same. Two inputs in one
# frame (their way back twice is mended): the retry and the back key in one frame over a gold
# buy's reload popup leave the device 20,000 gold short (road seed 12). The clock steps meet no
# fault on these runs any more, but with them the runs chosen lose their way to the two inputs'
# plant (road 27, 40 and 47): they stay held until the runs are chosen with them.
ci_held=${THORNVEIL_EXPLORE_HOLD-clock,double}
# The step each plant of those steps needs.
plant_step() {
  case "${1%%=*}" in
    told-reset-late) echo clock ;;
    two-inputs-town) echo double ;;
    *) echo none ;;
  esac
}
held_without() {  # the held steps without $1
  printf '%s\n' "$ci_held" | tr ',' '\n' | grep -vx "$1" | paste -sd, - || true
}
# The invariant that finds each planted fault.
plant_invariant() {
  case "${1%%=*}" in
    double-credit|lost-reply) echo "balances follow the server" ;;
    town-over-town) echo "bounded: one town and one hub of each kind on the stack" ;;
    missing-text) echo "every text resolved" ;;
    stale-balance) echo "balances shown as stored" ;;
    back-to-new-town) echo "a way back lands where the player came from" ;;
    wait-left-set) echo "never stuck: the stored wait ends" ;;
    restart-stage-behind) echo "after a restart's full load the device holds what the server holds" ;;
    told-reset-late) echo "each daily count the server keeps turns at a reset it told the device" ;;
    defaults-after-refusal) echo "no screen filled with a reply's defaults after a refusal" ;;
    failed-after-lost) echo "never \"Failed\" for a request the server applied" ;;
    two-inputs-town) echo "bounded: one town and one hub of each kind on the stack" ;;
    text-over-text) echo "texts readable: none cut at its frame, none over another" ;;
    *) echo "explore: no such plant \"$1\"" >&2; return 1 ;;
  esac
}
if [ "$ci" = 1 ] && [ -n "$ci_plant" ]; then
  expected=$(plant_invariant "$ci_plant")
  ci_out="$build/explore-ci/plant-${ci_plant%%=*}"
  rm -rf "$ci_out"
  mkdir -p "$ci_out"
  status=0
  planted=0
  for run in "${ci_runs[@]}"; do
    dir="$ci_out/$run"
    # shellcheck disable=SC2046
    THORNVEIL_EXPLORE_HOLD=$(held_without "$(plant_step "$ci_plant")") \
      bash "$0" "$build" $(ci_options "$run") --steps "$ci_steps" --no-shrink --out "$dir" \
      -- --plant "$ci_plant" "${host_extra[@]}" >"$dir.out" 2>&1 || true
    # A missing text is planted where a screen looks it up.
    case "$ci_plant" in
      missing-text=*) planted_line="!!!! text \"${ci_plant#*=}\"" ;;
      *) planted_line='(a planted fault)' ;;
    esac
    if ! grep -qF "$planted_line" "$dir/host.log" 2>/dev/null; then
      echo "explore: $run: the plant $ci_plant was never planted"
      continue
    fi
    planted=$((planted + 1))
    found=$(sed -n 's/^breach-invariant: //p' "$dir/host.out" | head -n 1)
    step=$(sed -n 's/^explore: breach: seed [0-9]*, step \([0-9]*\),.*/\1/p' "$dir/host.out" | head -n 1)
    if [ "$found" = "$expected" ]; then
      echo "explore: $run: the plant $ci_plant found by \"$found\" at step $step"
    else
      echo "explore: $run: the plant $ci_plant was planted but ${found:+breached \"$found\" instead}${found:-not found}" >&2
      sed -n 's/^breach-evidence: /explore:   evidence: /p' "$dir/host.out" >&2
      status=1
    fi
  done
  if [ "$planted" = 0 ]; then
    echo "explore: no CI seed planted $ci_plant" >&2
    status=1
  fi
  exit $status
fi
if [ "$ci" = 1 ]; then
  status=0
  export THORNVEIL_EXPLORE_HOLD=$ci_held
  for run in "${ci_runs[@]}"; do
    # shellcheck disable=SC2046
    bash "$0" "$build" $(ci_options "$run") --steps "$ci_steps" --no-shrink --out "$build/explore-ci/$run" \
      ${host_extra[@]+-- "${host_extra[@]}"} || status=1
  done
  if [ -n "$ci_short" ]; then
    echo "explore: the CI seeds' runs cut to $ci_short steps: their reach is not judged"
    exit $status
  fi
  # Every screen the list names is reached by at least two seeds, so that a change of the game's
  # behaviour that turns one seed away from a screen leaves it reached; "X after Y" by seeds that
  # noted "X after Y" (a route's screen met after another's) or reached X first at a later step
  # than Y.
  outs=()
  for run in "${ci_runs[@]}"; do outs+=("$build/explore-ci/$run/host.out"); done
  reached=$(cat "${outs[@]}" 2>/dev/null | sed -n 's/^reached: \(.*\) at step [0-9]*$/\1/p' | sort -u || true)
  seeds_reaching() {  # how many seeds reached the list's line $1
    local out first second count=0
    for out in "${outs[@]}"; do
      # One reader of the whole file: a pipe into grep -q would end early at the first match
      # and, under pipefail, count the reader's broken pipe as no match.
      if awk -v line="reached: $1" 'sub(/ at step [0-9]+$/, "") && $0 == line { found = 1; exit }
          END { exit !found }' "$out" 2>/dev/null; then
        count=$((count + 1))
        continue
      fi
      case "$1" in
        *' after '*)
          first=$(grep -F -m1 "reached: ${1%% after *} at step " "$out" 2>/dev/null | sed 's/.* at step //' || true)
          second=$(grep -F -m1 "reached: ${1#* after } at step " "$out" 2>/dev/null | sed 's/.* at step //' || true)
          [ -n "$first" ] && [ -n "$second" ] && [ "$first" -gt "$second" ] && count=$((count + 1)) ;;
      esac
    done
    echo "$count"
  }
  missed=0
  check_line() {  # the list's line $1, reached by $2 seeds at least
    local count
    count=$(seeds_reaching "$1")
    if [ "$count" -lt "$2" ]; then
      echo "explore: $count CI seed(s) reached $1, not $2" >&2
      missed=$((missed + 1))
    fi
  }
  while read -r line; do
    case "$line" in
      ''|'#'*) continue ;;
      # A page in each way: answered on two seeds, after its sendings failed on one and under the
      # back key while it was out on one.
      *' in each way')
        check_line "${line% in each way}" 2
        check_line "${line% in each way} failed and answered" 1
        check_line "${line% in each way} pressed over" 1 ;;
      *) check_line "$line" 2 ;;
    esac
  done <host/explore/ci-screens.txt
  echo "explore: the CI seeds reached $(printf '%s\n' "$reached" | grep -c . || true) screens; $missed of the listed ones reached too seldom"
  [ "$missed" = 0 ] || status=1
  exit $status
fi

game_seed=20261227
clock=1767225600  # 2026-01-01 00:00:00 UTC
# The first server the device's language lists.
case "$language" in
  en) server_number=13 ;;
  ko) server_number=1 ;;
  *) echo "explore: unknown language \"$language\" (en or ko)" >&2; exit 1 ;;
esac
device=5eed0a115eed0a115eed0a115eed0a11  # the seeded player's device
for program in "$build/tests/server/thornveil-server" "$build/host/thornveil"; do
  if [ ! -x "$program" ]; then
    echo "explore: $program is not built" >&2
    exit 1
  fi
done
out=${out:-$build/explore}
mkdir -p "$out"
start_script="$out/start.script"
if [ "$start" = new ]; then
  cp config/mainroad.script "$start_script"
else
  # The title section: the server chosen, the account loaded, the town free to play.
  # Its texts tapped by their keys, so that it plays in every language.
  sed -e '/^# == area: equipment/,$d' \
    -e 's/^\(+[0-9]* \)wait-text Global 1$/\1wait-text-of globalstr1425 globalstr1393/' \
    -e 's/^\(+[0-9]* \)tap-text Global 1$/\1tap-text-of globalstr1425 globalstr1393/' \
    -e 's/^\(+[0-9]* \)tap-text OK$/\1tap-text-of globalstr464/' \
    -e 's/^\(+[0-9]* \)wait-text Touch the screen to start$/\1wait-text-of globalstr1208/' \
    config/everyroad.script >"$start_script"
fi

source scripts/local-server.sh
trap stop_local_server EXIT
# The server reads its data tables where the host reads the game's.
local_server_resources=${THORNVEIL_RESOURCES:-resources}

# One run of the host in the folder $1 against a new server, with the host options after it:
# its exit code in $run_status, what it printed in $1/host.out and $1/host.err.
run_host() {
  local dir=$1
  shift
  rm -rf "$dir/data"
  mkdir -p "$dir"
  (umask 077 && mkdir -p "$dir/data")
  local server_options=()
  if [ "$start" = road ]; then
    echo "$device" >"$dir/data/device-id"
    server_options=(--road-player "$device")
  fi
  start_local_server "$dir" explore -- --seed "$game_seed" --time "$clock" --server "$server_number" \
    --control-port 0 "${server_options[@]}"
  local control
  control=$(sed -n 's/^control on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$dir/server.out")
  # A step that ends the game's process (exit code 6) is a restart: the host starts again on the
  # same data folder against the same server, going on from what the process before left, until
  # the run ends otherwise. Each process's log is kept; their outputs follow one another.
  local first=(--script "$start_script") resume=() process=1 log="$dir/host.log"
  : >"$dir/host.out"
  : >"$dir/host.err"
  while :; do
    run_status=0
    TZ=UTC THORNVEIL_LANGUAGE=$language "$build/host/thornveil" --resources "${THORNVEIL_RESOURCES:-resources}" --data "$dir/data" \
      --config "$dir/thornveil.conf" "${first[@]}" "${resume[@]}" --seed "$game_seed" --clock "$clock" \
      --server-control "$control" --log "$log" --known-texts host/explore/unmended-texts.txt "$@" "${host_extra[@]}" \
      >>"$dir/host.out" 2>>"$dir/host.err" || run_status=$?
    [ "$run_status" = 6 ] || break
    process=$((process + 1))
    first=()
    resume=(--resume "$dir/data/restart.state")
    log="$dir/host-$process.log"
  done
  # The planted fault's line and the breach's may be in any process's log.
  if [ "$process" -gt 1 ]; then
    for n in $(seq 2 "$process"); do cat "$dir/host-$n.log" >>"$dir/host.log"; rm -f "$dir/host-$n.log"; done
  fi
  stop_local_server
}

# What breached in the run of folder $1 (empty when nothing did): the invariant the host named,
# or the crash or sanitizer report the process ended with.
breach_of() {
  local dir=$1
  if grep -q '^breach-invariant: ' "$dir/host.out"; then
    local invariant
    invariant=$(sed -n 's/^breach-invariant: //p' "$dir/host.out" | head -n 1)
    # A log line or a text names the fault itself: a shrunk script must meet the same one.
    case "$invariant" in
      "no engine error line"|"every text resolved")
        echo "$invariant: $(sed -n 's/^breach-evidence: //p' "$dir/host.out" | head -n 1)" ;;
      *) echo "$invariant" ;;
    esac
  elif grep -qE 'ERROR: (Address|Leak|Memory|Thread)Sanitizer|runtime error:' "$dir/host.err"; then
    echo "no sanitizer report"
  elif grep -qE 'ERROR: (Address|Leak|Memory|Thread)Sanitizer|runtime error:' "$dir/server.log" 2>/dev/null; then
    echo "no sanitizer report of the server"
  elif [ "$run_status" -ge 128 ] || [ "$run_status" = 1 ]; then
    echo "no crash"
  fi
}

# Shrinking: the steps are blocks (a "# step" heading and its lines); a candidate holds a subset
# of them, and is kept when its replay breaches the same invariant. Chunks of steps are dropped,
# halving their size down to single steps, then each line's frames before it are cut down.
shrink() {  # the breach script $1, which breached "$found"
local script=$1
mapfile -t heading_lines < <(grep -n '^# step ' "$script" | cut -d: -f1)
total_lines=$(wc -l <"$script")
blocks=()
for i in "${!heading_lines[@]}"; do
  from=${heading_lines[$i]}
  if [ $((i + 1)) -lt ${#heading_lines[@]} ]; then to=$((heading_lines[$((i + 1))] - 1)); else to=$total_lines; fi
  blocks+=("$(sed -n "${from},${to}p" "$script" | grep -v '^# breach')")
done
write_candidate() {  # the blocks whose indices are in "${kept[@]}", into $1
  local b
  : >"$1"
  for b in "${kept[@]}"; do printf '%s\n' "${blocks[$b]}" >>"$1"; done
}
tries=0
others=0
breaches_same() {  # whether the candidate $1 breaches as the explored run did
  tries=$((tries + 1))
  run_host "$out/shrinking" --replay "$1"
  local got
  got=$(breach_of "$out/shrinking")
  # A candidate that breaches otherwise (a crash among them) is a finding of its own: kept.
  if [ -n "$got" ] && [ "$got" != "$found" ]; then
    others=$((others + 1))
    { cat "$1"; echo "# breaches \"$got\" (a candidate of the shrinking)"; } >"$out/other-$others.script"
    echo "explore: a candidate breaches otherwise, \"$got\": $out/other-$others.script"
  fi
  [ "$got" = "$found" ]
}
kept=("${!blocks[@]}")
# What breaches most often needs only the last steps: the shortest tail that breaches is tried
# first, doubling its length.
local tail_length=1
while [ "$tail_length" -lt "${#kept[@]}" ]; do
  local saved_tail=("${kept[@]}")
  kept=("${kept[@]: -$tail_length}")
  write_candidate "$out/candidate.script"
  if breaches_same "$out/candidate.script"; then
    break
  fi
  kept=("${saved_tail[@]}")
  tail_length=$((tail_length * 2))
done
# Passes over every chunk size, again while a pass drops something (a step dropped late can let
# an earlier one go), three at most.
local pass before
for pass in 1 2 3; do
before=${#kept[@]}
chunk=$(( (${#kept[@]} + 1) / 2 ))
while [ "$chunk" -ge 1 ]; do
  i=0
  while [ "$i" -lt "${#kept[@]}" ]; do
    trial=("${kept[@]:0:$i}" "${kept[@]:$((i + chunk))}")
    if [ "${#trial[@]}" -lt "${#kept[@]}" ]; then
      saved=("${kept[@]}")
      kept=("${trial[@]}")
      write_candidate "$out/candidate.script"
      if breaches_same "$out/candidate.script"; then
        continue  # the same place now holds the next chunk
      fi
      kept=("${saved[@]}")
    fi
    i=$((i + chunk))
  done
  chunk=$((chunk / 2))
done
[ "${#kept[@]}" -lt "$before" ] || break
done
# Waits: each line's frames after the one before, cut to a few where the breach stays.
for k in "${kept[@]}"; do
  block=${blocks[$k]}
  lines_of_block=$(printf '%s\n' "$block" | grep -c '^+[0-9]' || true)
  for n in $(seq 1 "$lines_of_block"); do
    original=${blocks[$k]}
    frames=$(printf '%s\n' "$original" | grep '^+[0-9]' | sed -n "${n}p" | sed 's/^+\([0-9]*\).*/\1/')
    [ "$frames" -gt 2 ] || continue
    blocks[$k]=$(printf '%s\n' "$original" | awk -v n="$n" '/^\+[0-9]/ { if (++seen == n) sub(/^\+[0-9]+/, "+2") } { print }')
    write_candidate "$out/candidate.script"
    breaches_same "$out/candidate.script" || blocks[$k]=$original
  done
done
{
  echo "# Shrunk from $script (seed $seed, start $start, $taken steps) to ${#kept[@]}: it breaches"
  echo "# \"$found\". Replay: scripts/explore.sh --start $start --replay <this file>${host_extra[*]:+ -- ${host_extra[*]}}"
} >"$out/shrunk.script"
write_candidate "$out/candidate.script"
cat "$out/candidate.script" >>"$out/shrunk.script"
rm -rf "$out/candidate.script" "$out/shrinking"
echo "explore: shrunk to ${#kept[@]} of $taken steps in $tries replays: $out/shrunk.script"
}
if [ -n "$shrink_only" ]; then
  # What the script breaches is what its replay breaches: the header's "invariant: evidence"
  # cannot be split where an invariant's own name holds a colon.
  run_host "$out/shrinking" --replay "$shrink_only"
  found=$(breach_of "$out/shrinking")
  [ -n "$found" ] || { echo "explore: $shrink_only does not breach" >&2; exit 1; }
  taken=$(grep -c '^# step ' "$shrink_only" || true)
  seed=$(sed -n 's/^# The steps explored from seed \([0-9]*\) .*/\1/p' "$shrink_only" | head -n 1)
  shrink "$shrink_only"
  exit 4
fi
if [ -n "$replay" ]; then
  run_host "$out/replay" --replay "$replay"
  cat "$out/replay/host.out"
  found=$(breach_of "$out/replay")
  if [ -n "$found" ]; then
    echo "explore: the replay of $replay breaches \"$found\""
    exit 4
  fi
  # A step that cannot be played is the host's own answer (the "replay:" line above says which).
  [ "$run_status" != 5 ] || { echo "explore: a step of $replay cannot be played" >&2; exit 5; }
  [ "$run_status" = 0 ] || { echo "explore: the replay ended with $run_status" >&2; tail -n 20 "$out/replay/host.err" >&2; exit 1; }
  exit 0
fi

run_host "$out" --explore "$seed" --steps "$steps" --record "$out/explored.script"
grep -E '^(explore|breach)' "$out/host.out" || true
found=$(breach_of "$out")
if [ -z "$found" ]; then
  if [ "$run_status" != 0 ]; then
    echo "explore: the host ended with $run_status; the end of its errors:" >&2
    tail -n 20 "$out/host.err" >&2
    exit 1
  fi
  exit 0
fi
# The breach script's header names itself, with the options its replay needs.
sed "s|--replay $out/explored.script|--replay $out/breach.script|" "$out/explored.script" >"$out/breach.script"
# The host drew the breach's frame beside the steps it took.
[ -f "$out/explored.png" ] && cp "$out/explored.png" "$out/breach.png"
taken=$(grep -c '^# step ' "$out/breach.script" || true)
echo "explore: seed $seed, start $start: \"$found\" after step $taken"
sed -n 's/^breach-evidence: /explore: evidence: /p' "$out/host.out"
grep -E 'Sanitizer|runtime error' "$out/host.err" "$out/server.log" | head -n 5 || true
echo "explore: the steps so far replay it: $out/breach.script (scripts/explore.sh $build --start $start --replay $out/breach.script${host_extra[*]:+ -- ${host_extra[*]}})"
[ -f "$out/breach.png" ] && echo "explore: the breach's frame: $out/breach.png"
[ "$shrink" = 1 ] || exit 4
shrink "$out/breach.script"
exit 4
