#pragma once

#include <QStringList>

class QTableView;

namespace qor::data {
class RecordsetModel;
}

namespace qor::definition {

// Puts the grid's columns of these fields (names without case) first, in this order,
// whatever the order of the fields in the table.
void showColumnsInOrder(QTableView& grid, const data::RecordsetModel& model,
                        const QStringList& fields);

}  // namespace qor::definition
