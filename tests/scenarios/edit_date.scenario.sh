# A date typed over in place: with 编辑 (Ctrl+E) on, the second item's 购置日期 is typed as
# yyyy-mm-dd and stored, when Enter leaves the cell, the way the library holds its dates.
make_demo_library
start_desk
log_in_as_admin
open_register
code=$(code_at 1)

if step_enabled date-typing; then
  step "购置日期 of the second row: 编辑, type the date, Enter"
  # From 设备编号 right past nine columns to 购置日期, then editing on.
  keys ctrl+Home Down Right Right Right Right Right Right Right Right Right ctrl+e
  type_text "2024-05-01"
  keys Return
  expect_register_after "update 设备管理 set 购置日期='2024-05-01' where 设备编号='$code'"
fi
