#pragma once

namespace qor::grid {

// The commands that show a grid's records in the application's data form, one per way of
// opening it: 添加 starts a new record in the form, 修改 edits the current one and 详细 only
// shows it. The grid registers them as placeholders; the data forms' library takes them over.
inline constexpr char kDataFormAddCommand[] = "dataFormAdd";
inline constexpr char kDataFormEditCommand[] = "dataFormEdit";
inline constexpr char kDataFormDisplayCommand[] = "dataFormDisplay";

}  // namespace qor::grid
