#!/usr/bin/env bash
# Builds one libFuzzer target of fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs it:
#
#   bash scripts/fuzz.sh <target> [libFuzzer options...]
#
# Targets: filter, inifile, connection_string, datatext, label_report. By default a run
# stops after 10 million inputs or 30 minutes, whichever comes first; options given here
# come after the defaults and override them (-runs=..., -max_total_time=..., -jobs=...).
# The corpus grows in build-fuzz/corpus/<target>, seeded from fuzz/seeds/<target>; an
# input that crashes is saved in build-fuzz/findings/<target>/ and the run stops.
set -euo pipefail
cd "$(dirname "$0")/.."
targets="filter inifile connection_string datatext label_report"
target=${1:-}
if [[ " $targets " != *" $target "* ]]; then
  echo "usage: bash scripts/fuzz.sh <$(echo "$targets" | tr ' ' '|')> [libFuzzer options...]" >&2
  exit 2
fi
shift

bash scripts/install-deps.sh clang libclang-rt-14-dev
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DQOR_BUILD_FUZZ=ON \
  -DQOR_BUILD_TESTS=OFF -DQOR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "fuzz_$target"

corpus="$build/corpus/$target"
findings="$build/findings/$target"
mkdir -p "$corpus" "$findings"
options=(-runs=10000000 -max_total_time=1800 -timeout=10 -rss_limit_mb=4096
         -print_final_stats=1 -artifact_prefix="$findings/")
[ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
exec "$build/fuzz/fuzz_$target" "${options[@]}" "$@" "$corpus" "fuzz/seeds/$target"
