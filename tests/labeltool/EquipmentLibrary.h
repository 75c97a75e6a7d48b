#pragma once

#include <QList>
#include <QString>

namespace qor::test {

// One row of the test equipment register.
struct EquipmentRow {
  QString number, name, category, department, state, location, keeper;
};

// Thirty rows with blank and all-space categories, a department with blanks around it,
// one with a quote, and two states.
QList<EquipmentRow> demoEquipment();

// Writes "办公设备.qor" with the table 设备管理 holding `rows` into `folder`, through the
// data layer on a library connection string.
void createEquipmentLibrary(const QString& folder, const QList<EquipmentRow>& rows);

}  // namespace qor::test
