#!/usr/bin/env bash
# Installs what is needed, builds the programs, makes the demo library when it is not there
# yet and starts qordesk on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build --target qordesk qorlabel qordemo
if [ ! -f "build/apps/办公设备.qor" ]; then
  build/scripts/demo/qordemo build/apps
fi
cd build/apps
exec ./qordesk "$@"
