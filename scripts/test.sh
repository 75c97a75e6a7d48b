#!/usr/bin/env bash
# Installs what is needed, builds everything and runs all tests (PostgreSQL included), then
# builds once more as shared libraries linked with --no-undefined (a library reaching into a
# layer above it fails to link), with warnings as errors and with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test again in that build. Prints the wall time
# of each stage at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

# The compiler cache serves any clone in any folder: paths below the source root are hashed
# relative to it (the build also maps them to "." in debug information, see CMakeLists.txt),
# and neither the working folder nor the file times of headers count.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-include_file_mtime,include_file_ctime,time_macros,pch_defines}"

stages=()
stage_started=0
begin_stage() { stage_started=$SECONDS; stages+=("$1"); }
end_stage() { stages[-1]+=$(printf '\t%dm%02ds' $(((SECONDS - stage_started) / 60)) $(((SECONDS - stage_started) % 60))); }
report_stages() {
  echo "== wall time per stage (a stage without a time did not finish)"
  printf '  %s\n' "${stages[@]}"
}
trap report_stages EXIT

begin_stage packages
bash scripts/install-deps.sh
source scripts/start-test-postgres.sh
# start-test-postgres.sh stops its server on exit (when it started one); report first.
trap 'report_stages; if declare -F qor_stop_postgres >/dev/null; then qor_stop_postgres; fi' EXIT
end_stage

begin_stage "layout check"
bash scripts/check-format.sh
end_stage

begin_stage build
cmake -S . -B build -G Ninja
cmake --build build
end_stage

begin_stage tests
ctest --test-dir build --output-on-failure -j2
end_stage

begin_stage "checked build"
cmake -S . -B build-checked -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_SHARED_LIBS=ON \
  -DQOR_SANITIZE=ON -DQOR_WARNINGS_AS_ERRORS=ON -DQOR_BUILD_BENCH=OFF
cmake --build build-checked
end_stage

begin_stage "checked tests"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-checked --output-on-failure -j2
end_stage
