#!/usr/bin/env bash
# Installs every Debian package the project builds, runs and tests with, and any further
# packages named as arguments (scripts/fuzz.sh adds the fuzzing toolchain this way).
# Idempotent and non-interactive; works as root or through sudo.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build ccache pkg-config git clang-format
  # Qt 6: widgets, sql drivers, printing, charts, network, multimedia
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-svg-dev qt6-multimedia-dev
  # Qt Charts needs the OpenGL module's CMake files, which Debian ships apart
  libqt6opengl6-dev
  # Qt's own texts (dialog buttons, file and print dialogs, edit menus) in Chinese
  qt6-translations-l10n
  libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-odbc libgl-dev
  # engines and foreign sources
  libsqlite3-dev sqlite3 libpq-dev postgresql unixodbc-dev tdsodbc
  mdbtools mdbtools-dev libshp-dev libfreexl-dev pxlib-dev
  # barcodes, office files, hashes, encodings
  libzint-dev libxlsxwriter-dev libzip-dev libpugixml-dev libsodium-dev libicu-dev
  # fonts for Chinese on screen and in PDFs
  fonts-noto-cjk
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev poppler-utils zbar-tools xdg-utils libsqliteodbc
  libreoffice-calc-nogui libreoffice-writer-nogui
  # the desktop scenarios: a virtual X display, typed keys, screenshots of failures, and the
  # X library of their window-closing helper
  xvfb xdotool imagemagick libx11-dev
  # tests that write large Access files at run time (tests/fixtures/foreign/access/make_access.py)
  python3
)
packages+=("$@")

if [ "$(id -u)" -eq 0 ]; then sudo_cmd=(); else sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
