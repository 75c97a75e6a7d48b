#include "definition/RowCopy.h"

#include <QDateTime>
#include <algorithm>
#include <future>

#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/PreparedStatement.h"
#include "platform/data/RowStream.h"

namespace qor::definition {

namespace {

constexpr int kRowsPerPart = 4096;
// Rows go in by groups, several to a statement, so each statement's own cost (running it,
// an auto-number's bookkeeping) is paid once a group; the parameters stay within what
// every engine takes.
constexpr int kRowsPerGroup = 64;
constexpr int kMostParameters = 999;

// A time of day goes into a date-and-time column on Jet's day zero, as Jet itself stores
// times. Moments go as their date and time of day (see ColumnValues::wallClockValue).
QVariant copiedValue(const data::Field& field, const QVariant& value) {
  if (field.kind != data::FieldKind::Time || value.typeId() != QMetaType::QTime) return value;
  return QDateTime(QDate(1899, 12, 30), value.toTime(), Qt::UTC);
}

// Stores the rows of each part through two prepared inserts: one of a whole group of rows
// and one of a single row for the rest.
class RowInserter {
 public:
  RowInserter(data::Connection& library, const QString& table,
              const std::vector<ColumnCopy>& columns)
      : columns_(columns),
        groupRows_(columns.empty() ? 1
                                   : std::max(1, std::min(kRowsPerGroup,
                                                          kMostParameters / int(columns.size())))),
        group_(library.prepare(statement(library.dialect(), table, groupRows_))),
        single_(groupRows_ > 1 ? library.prepare(statement(library.dialect(), table, 1))
                               : nullptr) {}

  void insert(const data::LoadedRows& part) {
    int row = 0;
    for (; row + groupRows_ <= part.rowCount; row += groupRows_)
      run(*group_, part, row, groupRows_);
    for (; row < part.rowCount; ++row) run(single_ ? *single_ : *group_, part, row, 1);
  }

 private:
  // "insert into t (a, b) values (?, ?), (?, ?), ..." for that many rows. A source of
  // auto-numbers only still gives one row (new numbers) per source row.
  QString statement(const data::Dialect& dialect, const QString& table, int rows) const {
    if (columns_.empty())
      return QStringLiteral("insert into %1 default values").arg(dialect.quote(table));
    QStringList names;
    for (const ColumnCopy& column : columns_) names << dialect.quote(column.targetColumn);
    const QString row =
        u'(' + QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
    return QStringLiteral("insert into %1 (%2) values %3")
        .arg(dialect.quote(table), names.join(QStringLiteral(", ")),
             QStringList(rows, row).join(QStringLiteral(", ")));
  }

  void run(data::PreparedStatement& insert, const data::LoadedRows& part, int first, int rows) {
    values_.clear();
    for (int row = first; row < first + rows; ++row)
      for (const ColumnCopy& column : columns_) {
        const size_t source = size_t(column.sourceColumn);
        values_.push_back(
            copiedValue(part.fields[source], part.columns[source].wallClockValue(row)));
      }
    insert.execute(values_);
  }

  const std::vector<ColumnCopy>& columns_;
  int groupRows_;
  std::unique_ptr<data::PreparedStatement> group_;
  std::unique_ptr<data::PreparedStatement> single_;
  std::vector<QVariant> values_;  // kept between runs to save allocations
};

}  // namespace

SourceRows::SourceRows(data::Connection& source, const QString& table)
    : stream_(source.openTableStream(table)) {
  if (!stream_)
    whole_ = source.load(QStringLiteral("select * from ") + source.dialect().quote(table));
}

SourceRows::~SourceRows() = default;

const std::vector<data::Field>& SourceRows::fields() const {
  return stream_ ? stream_->fields() : whole_.fields;
}

// The next part is read on a thread of its own while the current one is handed over, so
// reading the source and storing the rows go on side by side; two parts at most are held.
int SourceRows::forEachPart(const std::function<bool(const data::LoadedRows&)>& take) {
  if (!stream_) {
    take(whole_);
    return whole_.rowCount;
  }
  int count = 0;
  bool more = true;
  data::LoadedRows part = data::loadRows(*stream_, kRowsPerPart, more);
  for (;;) {
    bool moreAfterNext = false;
    std::future<data::LoadedRows> next;
    if (more)
      next = std::async(std::launch::async, [this, &moreAfterNext] {
        return data::loadRows(*stream_, kRowsPerPart, moreAfterNext);
      });
    // A failure or a stop here waits for the read under way before it goes on up.
    const bool goOn = take(part);
    count += part.rowCount;
    if (!more || !goOn) return count;
    part = next.get();
    more = moreAfterNext;
  }
}

std::vector<ColumnCopy> copyOfOwnColumns(const std::vector<data::Field>& fields) {
  std::vector<ColumnCopy> columns;
  for (size_t i = 0; i < fields.size(); ++i)
    if (fields[i].kind != data::FieldKind::AutoInc) columns.push_back({int(i), fields[i].name});
  return columns;
}

std::vector<ColumnCopy> copyOfSharedColumns(const std::vector<data::Field>& fields,
                                            const QStringList& targetColumns) {
  std::vector<ColumnCopy> columns;
  for (size_t i = 0; i < fields.size(); ++i)
    for (const QString& target : targetColumns)
      if (target.compare(fields[i].name, Qt::CaseInsensitive) == 0) {
        columns.push_back({int(i), target});
        break;
      }
  return columns;
}

CopiedRows copyRows(SourceRows& rows, const std::vector<ColumnCopy>& columns,
                    data::Connection& library, const QString& table, const RowProgress& progress) {
  RowInserter inserter(library, table, columns);
  CopiedRows copied;
  rows.forEachPart([&](const data::LoadedRows& part) {
    inserter.insert(part);
    copied.rows += part.rowCount;
    copied.cancelled = progress && !progress(copied.rows);
    return !copied.cancelled;
  });
  return copied;
}

}  // namespace qor::definition
