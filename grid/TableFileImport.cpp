#include "grid/TableFileImport.h"

#include <QFileInfo>
#include <algorithm>
#include <vector>
#include "grid/ImportColumns.h"

#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"

namespace qor::grid {

namespace {

bool hasSuffix(const QString& path, const char* suffix) {
  return QFileInfo(path).suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0;
}

bool isWorkbook(const QString& path) { return hasSuffix(path, "xls") || hasSuffix(path, "xlsx"); }

// The grid field each source field stands for, -1 for none.
std::vector<int> matchedFields(const data::Recordset& source, const data::Recordset& grid,
                               ColumnMatch match, const ImportColumns& names) {
  std::vector<int> matched;
  for (int i = 0; i < source.fieldCount(); ++i) {
    const int field = match == ColumnMatch::ByPosition ? i : names.fieldOf(source.field(i).name);
    matched.push_back(field < grid.fieldCount() ? field : -1);
  }
  return matched;
}

// The grid field each source field is copied to: the matched one unless the grid fills it
// itself; -1 for none.
std::vector<int> targetFields(const data::Recordset& grid, std::vector<int> targets) {
  for (int& target : targets) {
    if (target >= 0) {
      const data::Field& field = grid.field(target);
      if (field.calculated || field.kind == data::FieldKind::AutoInc) target = -1;
    }
  }
  return targets;
}

void copyRecord(const data::Recordset& source, data::Recordset& grid,
                const std::vector<int>& targets) {
  for (size_t i = 0; i < targets.size(); ++i) {
    if (targets[i] < 0) continue;
    try {
      grid.setValue(targets[i], source.value(int(i)));
    } catch (const data::DataError& error) {
      // A value the field does not take, or a field that cannot be written, is left out.
      if (!error.is(data::DataErrorKind::BadInput) && !error.is(data::DataErrorKind::ReadOnly))
        throw;
    }
  }
}

// Display updates wait until the last record is in.
class ControlsHeld {
 public:
  explicit ControlsHeld(data::Recordset& records) : records_(records) {
    records_.disableControls();
  }
  ~ControlsHeld() { records_.enableControls(); }
  ControlsHeld(const ControlsHeld&) = delete;
  ControlsHeld& operator=(const ControlsHeld&) = delete;

 private:
  data::Recordset& records_;
};

}  // namespace

ImportTable::ImportTable(const QString& path) : connection_(std::make_unique<data::Connection>()) {
  QString table = QFileInfo(path).completeBaseName();
  if (isWorkbook(path)) {
    connection_->open(data::ConnectionString::excelWorkbook(path));
    const QStringList sheets = connection_->tables();
    if (sheets.isEmpty())
      throw data::DataError(QStringLiteral("没发现表！"), data::DataErrorKind::BadInput);
    table = sheets.first();
  } else if (hasSuffix(path, "db")) {
    connection_->open(data::ConnectionString::paradoxDsn(path));
  } else {
    connection_->open(data::ConnectionString::dBaseFolder(path));
  }
  records_ = data::openRecordset(
      *connection_, QStringLiteral("select * from ") + connection_->dialect().quote(table));
}

ImportTable::~ImportTable() = default;

bool hasSameFields(const data::Recordset& source, const data::Recordset& grid) {
  if (source.fieldCount() != grid.fieldCount()) return false;
  for (int i = 0; i < source.fieldCount(); ++i)
    if (source.field(i).name.compare(grid.field(i).name, Qt::CaseInsensitive) != 0) return false;
  return true;
}

CopiedRecords copyRecords(data::Recordset& source, data::Recordset& grid, ColumnMatch match,
                          const ImportColumns& names, NewRecordPlace place) {
  const std::vector<int> matched = matchedFields(source, grid, match, names);
  const std::vector<int> targets = targetFields(grid, matched);
  CopiedRecords copied;
  for (size_t i = 0; i < matched.size(); ++i)
    if (matched[i] < 0) copied.leftOutColumns << source.field(int(i)).name;
  source.first();
  if (source.eof()) return copied;
  if (match == ColumnMatch::ByName &&
      std::all_of(targets.begin(), targets.end(), [](int target) { return target < 0; }))
    throw data::DataError(QStringLiteral("没有同名的字段"), data::DataErrorKind::BadInput);
  const ControlsHeld held(grid);
  for (; !source.eof(); source.next()) {
    if (place == NewRecordPlace::Append)
      grid.append();
    else
      grid.insert();
    try {
      copyRecord(source, grid, targets);
      grid.post();
    } catch (...) {
      grid.cancel();
      throw;
    }
    ++copied.records;
  }
  return copied;
}

}  // namespace qor::grid
