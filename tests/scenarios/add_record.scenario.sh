# A new register item typed into the grid: 添加 (Ctrl+A) appends a row, the values are typed
# column by column with Tab between them (Enter after the last one), and moving to another
# row stores the item.
make_demo_library
start_desk
log_in_as_admin
open_register

step "添加 and type the new item"
keys ctrl+a
type_text "BG2099-0001"
keys Tab
type_text "PC-Test"
keys Tab
type_text "T-100"
keys Tab
type_text "Lenovo"
# On past 分类, 部门, 使用状况, 存放地点 and 使用人 to 购置日期.
keys Tab Tab Tab Tab Tab Tab
bought=NULL
if step_enabled date-typing; then
  type_text "2024-05-01"
  bought="'2024-05-01'"
fi
keys Tab
type_text "1234.5"
keys Return
desk_running || fail "qordesk ended while the item was typed"

if step_enabled post-new-record; then
  step "move to the row above: the item is stored"
  keys Up
  expect_register_after "insert into 设备管理(设备编号,设备名称,规格型号,品牌,购置日期,单价)
    values('BG2099-0001','PC-Test','T-100','Lenovo',$bought,1234.5)"
else
  expect_register_after ""
fi
