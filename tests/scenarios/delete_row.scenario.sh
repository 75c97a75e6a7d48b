# A register item deleted from the grid: 删除 (Ctrl+D) asks first; 否 keeps the row, 是
# deletes exactly that row.
make_demo_library
start_desk
log_in_as_admin
open_register
code=$(code_at 2)

step "删除 on the third row, answered 否"
keys ctrl+Home Down Down ctrl+d
answer_box alt+n
expect_register_after ""

step "删除 again, answered 是"
focus_grid
keys ctrl+d
answer_box alt+y
expect_register_after "delete from 设备管理 where 设备编号='$code'"
