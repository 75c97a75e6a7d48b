#!/usr/bin/env bash
# Fails when a C or C++ source of the repository is not laid out as .clang-format says,
# naming each file and place (clang-format --dry-run -Werror). Changes nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 -n 100 clang-format --dry-run -Werror
