# Rows survive closing: a new item still in its row when the grid window closes is stored
# (after 是 when the window asks whether to save it); the reopened window, and the window
# of a new qordesk after 退出, show it as their last row, where a remark is typed.
make_demo_library
start_desk
log_in_as_admin
open_register
last=$(code_at 359)
stored=""

# Types the remark $1 into the 备注 column of the last row (two before the last column,
# 卡片编号 and 设备照片 follow it) and stores it.
remark_last_row() {
  keys ctrl+End Left Left ctrl+e
  type_text "$1"
  keys Return
}

if step_enabled close-keeps-new-record; then
  step "添加 and type a new item, then close the grid window in its row"
  keys ctrl+a
  type_text "BG2099-0002"
  keys Tab
  type_text "Shredder"
  keys Tab
  type_text "C-100"
  last="BG2099-0002"
  stored="insert into 设备管理(设备编号,设备名称,规格型号) values('BG2099-0002','Shredder','C-100');"
else
  step "close the grid window"
fi
close_window "$GRID_TITLE"
deadline=$((SECONDS + WAIT_SECONDS))
while xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$GRID_WINDOW"; do
  # The question whether to save may carry either caption.
  for title in "$PROMPT_TITLE" "$GRID_TITLE"; do
    if message_box "$title" 0 >/dev/null; then answer_box alt+y "$title"; fi
  done
  [ "$SECONDS" -lt "$deadline" ] || fail "the grid window did not close"
  sleep 0.1
done
expect_register_after "$stored"

step "reopen: the last row is $last (its 备注 is typed there)"
open_register
remark_last_row "recheck-1"
expect_register_after "$stored update 设备管理 set 备注='recheck-1' where 设备编号='$last'"

step "退出 and start again: the last row is still $last"
quit_desk
expect_register_after "$stored update 设备管理 set 备注='recheck-1' where 设备编号='$last'"
start_desk
log_in_as_admin
open_register
remark_last_row "recheck-2"
expect_register_after "$stored update 设备管理 set 备注='recheck-2' where 设备编号='$last'"
