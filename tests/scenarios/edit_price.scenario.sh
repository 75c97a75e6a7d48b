# A price changed in place: with 编辑 (Ctrl+E) on, the second item's 单价 is typed over and
# stored when Enter leaves the cell.
make_demo_library
start_desk
log_in_as_admin
open_register
code=$(code_at 1)

step "单价 of the second row: 编辑, type the new price, Enter"
# From 设备编号 right past ten columns to 单价, then editing on.
keys ctrl+Home Down Right Right Right Right Right Right Right Right Right Right ctrl+e
type_text "4321.5"
keys Return
expect_register_after "update 设备管理 set 单价=4321.5 where 设备编号='$code'"
