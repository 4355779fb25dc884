#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan and UBSan; dir build-fuzz/) and runs each
# for a while over the reply corpus: scripts/fuzz.sh [seconds for the envelope readers, default 60;
# the family readers get half of it].
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, skipped"
  exit 0
fi
dir=build-fuzz
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTHORNVEIL_FUZZ=ON -DTHORNVEIL_SANITIZE=ON -DTHORNVEIL_TESTS=OFF -DTHORNVEIL_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null
fi
cmake --build "$dir" --parallel "${THORNVEIL_JOBS:-$(nproc)}" --target ReplyReadersFuzz GearShopRepliesFuzz PlayReplyReadersFuzz \
  PlatformRepliesFuzz

# Seeds: the malformed and odd replies kept for the regression test, the realistic replies and
# the publisher platform's replies. An input's first byte chooses the endpoint that gets the
# rest, so each reply is seeded once behind every endpoint byte (no target has more than 48).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/artifacts"
n=0
for reply in tests/fixtures/replies/corpus/malformed/* tests/fixtures/replies/corpus/odd/* \
             tests/fixtures/replies/*.json tests/fixtures/platform/corpus/*; do
  for endpoint in $(seq 0 47); do
    { printf "\\$(printf '%03o' "$endpoint")"; cat "$reply"; } >"$work/corpus/seed-$n-$endpoint"
  done
  n=$((n + 1))
done

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in ReplyReadersFuzz GearShopRepliesFuzz PlayReplyReadersFuzz PlatformRepliesFuzz; do
  run=$seconds
  [ "$target" = ReplyReadersFuzz ] || run=$(( (seconds + 1) / 2 ))
  echo "== fuzz: $target for ${run}s"
  "$dir/fuzz/$target" -max_total_time="$run" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -dict=fuzz/replies.dict -artifact_prefix="$work/artifacts/$target-" -print_final_stats=1 \
    "$work/corpus" >"$work/$target.log" 2>&1 || true
  grep -E "^Done|^stat::number_of_executed_units|ERROR|SUMMARY|crash|leak|timeout" "$work/$target.log" || true
  # The rate: inputs run over the seconds they took.
  sed -n 's/^Done \([0-9][0-9]*\) runs in \([0-9][0-9]*\) second.*/\1 \2/p' "$work/$target.log" |
    while read -r runs secs; do
      [ "$secs" -gt 0 ] || secs=1
      echo "fuzz: $target: $runs inputs in ${secs}s, $((runs / secs)) inputs a second"
    done
done
if compgen -G "$work/artifacts/*" >/dev/null; then
  mkdir -p build-fuzz/findings
  cp "$work"/artifacts/* build-fuzz/findings/
  echo "fuzz: findings kept in build-fuzz/findings" >&2
  exit 1
fi
echo "fuzz: no findings"
