# Helpers of the desktop scenarios: they drive a real qordesk on the X display $DISPLAY
# through xdotool (keys typed into the focused window, windows found by their titles) and
# read the library file with the sqlite3 command-line tool. Sourced by run-scenarios.sh;
# every wait is bounded, and a failed step ends the scenario with a message.

# Seconds a window or a stored row may take to appear.
WAIT_SECONDS=${QOR_SCENARIO_WAIT:-20}

MAIN_TITLE="办公设备管理系统"
LOGIN_TITLE="用户登录"
REMINDER_TITLE="系统提醒"
GRID_TITLE="设备管理"
PROMPT_TITLE="系统提示"
TABLE="设备管理"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

step() { echo "  - [$((SECONDS - ${SCENARIO_STARTED:-0}))s] $*"; }

# The id of the visible window titled exactly $1, waiting for it to appear.
window_titled() {
  local id
  id=$(timeout "$WAIT_SECONDS" xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1) ||
    fail "no window \"$1\" within ${WAIT_SECONDS}s"
  echo "$id"
}

# Waits until no visible window is titled $1.
window_gone() {
  local deadline=$((SECONDS + WAIT_SECONDS))
  while xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || fail "window \"$1\" still open after ${WAIT_SECONDS}s"
    sleep 0.1
  done
}

# Gives the keyboard to the window titled $1 (there is no window manager to do it).
focus_window() {
  local id
  id=$(window_titled "$1")
  xdotool windowraise "$id" windowfocus --sync "$id"
}

keys() { xdotool key --delay 40 "$@"; }

# Types text into the focused window. The scenarios type ASCII only: xdotool types other
# characters by remapping a spare key for each one, and in an open cell editor some of
# them get lost on the way.
type_text() { xdotool type --delay 30 -- "$1"; }

# Asks the window titled $1 to close, as a window manager's close button does.
close_window() {
  local id
  id=$(window_titled "$1")
  "$CLOSE_WINDOW" "$id"
}

# The visible message box titled $1, waiting at most $2 seconds for it: a window of that
# title other than the grid window (qordesk's failure messages carry the window's title).
message_box() {
  local deadline=$((SECONDS + $2)) id
  while :; do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "${GRID_WINDOW:-none}" | tail -n 1) || true
    [ -z "$id" ] || { echo "$id"; return 0; }
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# Answers the message box titled $2 (by default "系统提示") with the key $1 (alt+y for
# 是, alt+n for 否, Return for its default button) and waits for it to close.
answer_box() {
  local id deadline=$((SECONDS + WAIT_SECONDS))
  id=$(message_box "${2:-$PROMPT_TITLE}" "$WAIT_SECONDS") || fail "no message box \"${2:-$PROMPT_TITLE}\""
  xdotool windowfocus --sync "$id" key "$1"
  while xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$id"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the message box stayed open after $1"
    sleep 0.1
  done
}

# --- the program -------------------------------------------------------------------------

# Makes the demo library in a fresh folder $WORK/app and keeps a pristine copy of it.
make_demo_library() {
  mkdir -p "$WORK/app"
  "$QORDEMO" "$WORK/app" >/dev/null || fail "qordemo could not make the demo library"
  LIBRARY="$WORK/app/办公设备.qor"
  cp "$LIBRARY" "$WORK/pristine.qor"
}

# Starts qordesk in the library's folder with settings and desktop folders of its own, and
# waits for the login.
start_desk() {
  (
    cd "$WORK/app"
    export QOR_HOME="$WORK/app"
    exec "$QORDESK" >>"$WORK/qordesk.log" 2>&1
  ) &
  echo $! >"$WORK/qordesk.pid"
  window_titled "$LOGIN_TITLE" >/dev/null
}

desk_running() { kill -0 "$(cat "$WORK/qordesk.pid")" 2>/dev/null; }

# Logs in as admin with the empty password the demo library ships with, and closes the
# reminder window that follows (the demo reminds of purchase dates) with Escape.
log_in_as_admin() {
  focus_window "$LOGIN_TITLE"
  keys Return
  window_gone "$LOGIN_TITLE"
  focus_window "$REMINDER_TITLE"
  keys Escape
  window_gone "$REMINDER_TITLE"
}

# Opens the grid application 设备管理 with its button in the button bar, which is in front
# after login: the group 设备资产 is open and its one button sits below the panel's header,
# at this point of the main window.
REGISTER_BUTTON_X=110
REGISTER_BUTTON_Y=160
open_register() {
  local main
  main=$(window_titled "$MAIN_TITLE")
  xdotool mousemove --window "$main" "$REGISTER_BUTTON_X" "$REGISTER_BUTTON_Y" click 1
  GRID_WINDOW=$(timeout "$WAIT_SECONDS" xdotool search --sync --onlyvisible --name "^$GRID_TITLE\$" | head -n 1) ||
    fail "no window \"$GRID_TITLE\" after a click at ($REGISTER_BUTTON_X,$REGISTER_BUTTON_Y) of the main window, where the bar's button should be"
  xdotool windowfocus --sync "$GRID_WINDOW"
}

# Gives the keyboard back to the grid window.
focus_grid() { xdotool windowfocus --sync "$GRID_WINDOW"; }

# Quits qordesk with 退出 (Ctrl+Alt+X) and its question, and waits for the process to end.
quit_desk() {
  focus_window "$MAIN_TITLE"
  keys ctrl+alt+x
  answer_box alt+y
  local pid deadline=$((SECONDS + WAIT_SECONDS))
  pid=$(cat "$WORK/qordesk.pid")
  while kill -0 "$pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "qordesk still running ${WAIT_SECONDS}s after 退出"
    sleep 0.1
  done
  wait "$pid" || fail "qordesk ended with status $?"
}

# --- the library ---------------------------------------------------------------------------

sql() { sqlite3 -readonly -cmd ".timeout 5000" "$1" "$2"; }

# The register as stored, every value as an SQL literal, in a fixed order.
register_rows() {
  sqlite3 -readonly -cmd ".timeout 5000" -cmd ".mode quote" "$1" \
    "select * from \"$TABLE\" order by 设备编号"
}

# The code of the register's row at the 0-based position $1 in stored order, which is the
# order the grid shows.
code_at() { sql "$WORK/pristine.qor" "select 设备编号 from \"$TABLE\" order by rowid limit 1 offset $1"; }

# Checks that the stored register is exactly the shipped one changed by the statements $1,
# waiting for qordesk to store it; shows the difference otherwise.
expect_register_after() {
  cp "$WORK/pristine.qor" "$WORK/expected.qor"
  sqlite3 "$WORK/expected.qor" "$1" || fail "the expected change does not apply: $1"
  register_rows "$WORK/expected.qor" >"$WORK/expected.rows"
  local deadline=$((SECONDS + WAIT_SECONDS))
  until register_rows "$LIBRARY" >"$WORK/stored.rows" && cmp -s "$WORK/expected.rows" "$WORK/stored.rows"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      diff -u "$WORK/expected.rows" "$WORK/stored.rows" | head -n 40 >&2
      fail "the stored register is not the expected one (- expected, + stored)"
    fi
    sleep 0.2
  done
}

# Whether the step named $1 runs: QOR_SCENARIO_SKIP lists the steps switched off, separated
# by commas. A step that is switched off is reported in the output.
step_enabled() {
  case ",${QOR_SCENARIO_SKIP:-}," in
    *",$1,"*)
      echo "  - SKIPPED step \"$1\" (QOR_SCENARIO_SKIP)"
      return 1
      ;;
  esac
  return 0
}
