#!/usr/bin/env bash
# Installs what is needed, builds everything and runs all tests (PostgreSQL included).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
source scripts/start-test-postgres.sh
cmake -S . -B build -G Ninja
cmake --build build
ctest --test-dir build --output-on-failure -j2
