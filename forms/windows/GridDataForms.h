#pragma once

namespace qor::forms {

// Lets the grid windows of applications whose records are edited in a data form open that
// form on the grid's own records: 添加 starts a new record in it, 修改 edits the grid's
// current record and 详细 only shows it. Every grid window opened afterwards has them;
// calling it again changes nothing.
void plugDataFormsIntoGrids();

}  // namespace qor::forms
