# A value the library refuses: the first item's 设备编号 typed into the second row breaks
# the table's key; leaving the row saves it and the program says so, and after the message
# (closed with Enter) and Escape it goes on with every row as it was.
make_demo_library
start_desk
log_in_as_admin
open_register

if step_enabled refused-value; then
  step "the first row's 设备编号 typed into the second row, Enter, then up a row"
  keys ctrl+Home Down ctrl+e
  type_text "$(code_at 0)"
  keys Return Up
  answer_box Return "系统提示"
  desk_running || fail "qordesk ended after the refusal"
  focus_grid
  keys Escape
  expect_register_after ""
  desk_running || fail "qordesk ended after the refusal"
fi
