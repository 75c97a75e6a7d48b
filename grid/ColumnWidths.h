#pragma once

class QTableView;

namespace qor::data {
class RecordsetModel;
}

namespace qor::grid {

// Sizes the view's columns to their loaded cells and titles, each at most maxWidth. A column
// none of whose loaded cells holds a value (a new table, a column nobody has filled yet) gets
// room for a typical value of its field, so the first values typed into it are not cut off.
void sizeColumnsToContents(QTableView& view, const data::RecordsetModel& model, int maxWidth);

}  // namespace qor::grid
