#!/usr/bin/env bash
# Installs what is missing, builds the normal and the sanitizer configuration and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# The layers look down only (a check of the includes, before anything is built).
bash scripts/check-layers.sh
jobs=${THORNVEIL_JOBS:-$(nproc)}
for kind in normal asan; do
  bash scripts/build.sh "$kind"
done
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
# The normal build runs each test case in a process of its own and each program whole and
# shuffled; the sanitizer build runs each program in four shuffled shards (every case once, at a
# fraction of the cost of a sanitized process per case).
echo "== tests in build"
ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 600 || status=1
echo "== tests in build-asan (whole programs)"
ctest --test-dir build-asan -L whole --output-on-failure --parallel "$jobs" --timeout 600 || status=1
if [ -x scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh || status=1
fi
echo "== benchmarks (medians)"
if [ -x build/bench/benchmarks ]; then
  build/bench/benchmarks --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.05 2>&1 | grep -E 'median|^Benchmark|ratio' || status=1
fi
exit $status
