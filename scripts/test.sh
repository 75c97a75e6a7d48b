#!/usr/bin/env bash
# Installs what is needed, builds everything and runs all tests (PostgreSQL included), then
# builds once more as shared libraries linked with --no-undefined (a library reaching into a
# layer above it fails to link) and with AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs every test again in that build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
source scripts/start-test-postgres.sh

cmake -S . -B build -G Ninja
cmake --build build
ctest --test-dir build --output-on-failure -j2

cmake -S . -B build-checked -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_SHARED_LIBS=ON \
  -DQOR_SANITIZE=ON -DQOR_BUILD_BENCH=OFF
cmake --build build-checked
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-checked --output-on-failure -j2
