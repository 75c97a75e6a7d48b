#!/usr/bin/env bash
# Runs the desktop scenarios: qordesk on a fresh demo library, driven through the keyboard
# on a virtual X display of its own (Xvfb, no window manager), its library read back with
# sqlite3 afterwards.
#
#   tests/scenarios/run-scenarios.sh <build folder> [scenario...]
#
# Without names every scenario runs (the *.scenario.sh files beside this script). Each
# scenario gets a new library and a new qordesk with temporary settings and desktop
# folders, so nothing of the user's is read or written. A failed scenario leaves a
# screenshot, qordesk's output and the library in a folder named in the output, and the
# run exits non-zero.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run-scenarios.sh <build folder> [scenario...]}" && pwd)
shift

# Steps to switch off, separated by commas (post-new-record, close-keeps-new-record,
# date-typing, refused-value), for instance while tracking down one fault; every step runs
# by default.
: "${QOR_SCENARIO_SKIP=}"
export QOR_SCENARIO_SKIP

export QORDESK="$build/apps/qordesk"
export QORDEMO="$build/scripts/demo/qordemo"
export CLOSE_WINDOW="$build/tests/scenario_close_window"
for program in "$QORDESK" "$QORDEMO" "$CLOSE_WINDOW"; do
  [ -x "$program" ] || { echo "missing $program: build it first" >&2; exit 1; }
done
for tool in Xvfb xdotool sqlite3 import; do
  command -v "$tool" >/dev/null ||
    { echo "missing $tool: scripts/install-deps.sh installs it" >&2; exit 1; }
done

if [ "$#" -gt 0 ]; then
  scenarios=("$@")
else
  scenarios=()
  for file in "$here"/*.scenario.sh; do scenarios+=("$(basename "$file" .scenario.sh)"); done
fi

# Ends the scenario's qordesk, if it still runs.
stop_desk() {
  local pidfile="$1/qordesk.pid"
  [ -f "$pidfile" ] || return 0
  local pid tries=50
  pid=$(cat "$pidfile")
  kill "$pid" 2>/dev/null || return 0
  while kill -0 "$pid" 2>/dev/null && [ "$tries" -gt 0 ]; do
    sleep 0.1
    tries=$((tries - 1))
  done
  kill -KILL "$pid" 2>/dev/null || true
}

run_root=$(mktemp -d "${TMPDIR:-/tmp}/qor-scenarios.XXXXXX")
failures="$build/scenario-failures"
xvfb_pid=
work=
cleanup() {
  [ -z "$work" ] || stop_desk "$work"
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$run_root"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# A private X display: Xvfb picks a free number and writes it once it accepts clients.
mkfifo "$run_root/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$run_root/display" \
  >"$run_root/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 display <"$run_root/display" || { cat "$run_root/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display"

# Qt on the X display, with Chinese texts and no desktop settings of the user's.
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8
unset QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS SESSION_MANAGER

source "$here/desk.sh"

# Keeps the evidence of a failed scenario: the screen, qordesk's output, the library.
keep_failure() {
  local name=$1 work=$2 folder
  folder="$failures/$(date +%Y%m%d-%H%M%S)-$name"
  mkdir -p "$folder"
  import -window root "$folder/screen.png" 2>/dev/null || echo "  (no screenshot)"
  cp "$work/qordesk.log" "$folder/qordesk.log" 2>/dev/null || true
  cp "$work/app/"*.qor "$folder/" 2>/dev/null || true
  echo "  evidence kept in $folder"
}

failed=()
for name in "${scenarios[@]}"; do
  script="$here/$name.scenario.sh"
  [ -f "$script" ] || { echo "no scenario $name" >&2; failed+=("$name"); continue; }
  work="$run_root/$name"
  home="$work/home"
  mkdir -p "$home/config" "$home/data" "$home/cache" "$home/runtime"
  chmod 700 "$home/runtime"
  echo "scenario $name"
  started=$SECONDS
  export SCENARIO_STARTED=$started
  set +e
  (
    set -e
    export WORK="$work" HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
      XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime"
    source "$script"
  )
  status=$?
  set -e
  if [ "$status" -eq 0 ]; then
    echo "  passed in $((SECONDS - started))s"
  else
    keep_failure "$name" "$work"
    failed+=("$name")
  fi
  stop_desk "$work"
done

if [ "${#failed[@]}" -gt 0 ]; then
  echo "failed scenarios: ${failed[*]}"
  exit 1
fi
echo "all ${#scenarios[@]} scenarios passed"
