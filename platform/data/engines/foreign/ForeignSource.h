#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace qor::data {

// A column of a foreign table: its name and the type word the field kinds are read from
// ("varchar(40)", "integer", "currency", "date", "bit", "memo", ...).
struct ForeignColumn {
  QString name;
  QString declaredType;
};

struct ForeignTable {
  QString name;
  std::vector<ForeignColumn> columns;
};

// Reads one table's rows from the start. Values are null, integers, doubles, text, bytes
// or QDate/QTime/QDateTime, in the order of the table's columns; only a QDateTime's date
// and time of day count, not its zone.
class ForeignCursor {
 public:
  virtual ~ForeignCursor();
  // Moves to the next row; false past the last.
  virtual bool next() = 0;
  virtual QVariant value(int column) const = 0;
};

// A file (or folder of files) of another program that the data layer reads as tables:
// workbooks, dBase and Paradox tables, Access databases. Sources are read-only.
class ForeignSource {
 public:
  virtual ~ForeignSource();
  // The format as messages name it ("Excel 工作簿(*.xlsx)", "dBase 表(*.dbf)", ...).
  virtual QString formatName() const = 0;
  virtual const std::vector<ForeignTable>& tables() const = 0;
  // A cursor of its own over the table at that position of tables().
  virtual std::unique_ptr<ForeignCursor> openCursor(int table) const = 0;
};

}  // namespace qor::data
