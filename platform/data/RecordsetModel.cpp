/*
 * Adapts a Recordset to a Qt table model, with one column per visible field and one row per
 * visible row. Cells are read through valueAt, and edits go through edit, setValue and post. The
 * Recordset's row signals become the model's insert, remove and change notifications, while a kept
 * row count lets views go on seeing what they were last told. Footer count, sum and average come
 * from per-field ColumnTotals that are built on first request, adjusted as rows leave, arrive or
 * are posted, and dropped on a reset or when a background load ends. Sort indicators and footer
 * kinds are keyed by field index, so they survive column changes.
 */
#include "platform/data/RecordsetModel.h"

#include <QHash>
#include <utility>
#include <vector>

#include "platform/data/ColumnTotals.h"
#include "platform/data/DataError.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"

namespace qor::data {

namespace {

// Totals over these kinds are made as whole-number totals, and footerText formats their average as
// Float.
bool isWholeNumberKind(FieldKind kind) {
  return kind == FieldKind::Smallint || kind == FieldKind::Integer || kind == FieldKind::Word ||
         kind == FieldKind::AutoInc || kind == FieldKind::Largeint;
}

}  // namespace

struct RecordsetModel::Private {
  std::shared_ptr<Recordset> recordset;
  // The row count the views were last told of: while controls are disabled the Recordset
  // changes without a word, and the views must go on seeing what they were told.
  int rows = 0;
  std::vector<int> shownFields;              // column -> field
  QHash<int, Qt::SortOrder> sortIndicators;  // by field
  QHash<int, FooterKind> footers;            // by field
  // The totals of the stored values of the visible rows, by field: made by one pass over
  // the rows when a footer first asks, then kept up to date row by row.
  mutable QHash<int, ColumnTotals> totals;
  int changingRow = -1;  // a post's row, its old values taken out of the totals

  explicit Private(std::shared_ptr<Recordset> r) : recordset(std::move(r)) {}

  // Rebuilt on every reset, so a column may map to another field afterwards; the by-field hashes
  // are unaffected.
  void readFields() {
    shownFields.clear();
    for (int i = 0; i < recordset->fieldCount(); ++i)
      if (recordset->field(i).visible) shownFields.push_back(i);
  }

  // -1 for a column out of range, which each caller treats as nothing to show.
  int fieldOf(int column) const {
    return column >= 0 && column < static_cast<int>(shownFields.size()) ? shownFields[column] : -1;
  }

  // The first request for a field walks every visible row, and recordCount waits for a background
  // load, which is why footerValue asks nothing while loading. Stored values are used, so the
  // record being edited counts as read until aggregate swaps in its typed values.
  const ColumnTotals& totalsOf(int field) const {
    auto found = totals.find(field);
    if (found != totals.end()) return found.value();
    ColumnTotals made(isWholeNumberKind(recordset->field(field).kind));
    const int rows = recordset->recordCount();
    for (int row = 0; row < rows; ++row) made.add(recordset->storedValueAt(row, field));
    return totals.insert(field, made).value();
  }

  // The stored values of one visible row come into the totals or leave them.
  void countRow(int position, bool in) {
    // Only fields already cached are adjusted; others are counted afresh on their first request.
    for (auto it = totals.begin(); it != totals.end(); ++it) {
      const QVariant value = recordset->storedValueAt(position, it.key());
      if (in)
        it.value().add(value);
      else
        it.value().remove(value);
    }
  }

  // Over the non-null values of the visible rows, the record being edited with the values
  // typed so far.
  QVariant aggregate(int field, FooterKind kind) const {
    // A copy, so the typed values never reach the cache: a cached sum of 100 with a stored 10
    // retyped as 15 shows 105 while the cache keeps 100.
    ColumnTotals shown = totalsOf(field);
    // recNo is 0 for an empty recordset, so no row is adjusted then.
    if (isEditing(recordset->state()) && recordset->recNo() > 0) {
      const int current = recordset->recNo() - 1;
      shown.remove(recordset->storedValueAt(current, field));
      shown.add(recordset->valueAt(current, field));
    }
    switch (kind) {
      case FooterKind::Count:
        return static_cast<int>(shown.count());
      case FooterKind::Sum:
        return shown.sum();
      case FooterKind::Average:
        return shown.average();
      case FooterKind::None:
        break;
    }
    return {};
  }
};

// Starts from the loaded rows only, so building the model does not wait for a background load.
RecordsetModel::RecordsetModel(std::shared_ptr<Recordset> recordset, QObject* parent)
    : QAbstractTableModel(parent), d(std::make_unique<Private>(std::move(recordset))) {
  d->readFields();
  d->rows = d->recordset->loadedRecordCount();
  Recordset* records = d->recordset.get();
  // Anything may have changed, so columns, rows and all totals are taken afresh.
  connect(records, &Recordset::rowsReset, this, [this] {
    refreshFields();
    totalsStale();
  });
  // rows grows only at rowInserted, so rowCount keeps the old count between begin and end, as Qt
  // expects.
  connect(records, &Recordset::rowAboutToBeInserted, this,
          [this](int position) { beginInsertRows({}, position, position); });
  // A new record holds nothing yet: it counts once posted.
  connect(records, &Recordset::rowInserted, this, [this] {
    ++d->rows;
    endInsertRows();
    emit footersChanged();
  });
  // The row leaves the totals now, while storedValueAt still reaches it.
  connect(records, &Recordset::rowAboutToBeRemoved, this, [this](int position) {
    d->countRow(position, false);
    beginRemoveRows({}, position, position);
  });
  connect(records, &Recordset::rowRemoved, this, [this] {
    --d->rows;
    endRemoveRows();
    emit footersChanged();
  });
  // The row is written but its new values are not yet kept, so the old stored values leave the
  // totals here, and changingRow marks that the new ones must come in at rowChanged.
  connect(records, &Recordset::rowAboutToChange, this, [this](int position) {
    d->countRow(position, false);
    d->changingRow = position;
  });
  connect(records, &Recordset::rowChanged, this, [this](int position) {
    // A rowChanged with no rowAboutToChange before it, such as a cancelled edit, leaves the totals
    // alone: with changingRow 3, rowChanged(3) counts the row back in, while a later rowChanged(5)
    // finds -1 and counts nothing.
    if (std::exchange(d->changingRow, -1) == position) d->countRow(position, true);
    if (columnCount() > 0) emit dataChanged(index(position, 0), index(position, columnCount() - 1));
    emit footersChanged();
  });
  connect(records, &Recordset::fieldChanged, this, [this](int field) {
    // The changed field belongs to the current record, and the footers follow because aggregate
    // uses its typed values.
    const int row = d->recordset->recNo() - 1;
    for (int column = 0; column < columnCount(); ++column)
      if (d->fieldOf(column) == field) emit dataChanged(index(row, column), index(row, column));
    emit footersChanged();
  });
  connect(records, &Recordset::rowsAppended, this, [this](int first, int last) {
    beginInsertRows({}, first, last);
    // Positions are absolute, so the count is set from last rather than incremented.
    d->rows = last + 1;
    endInsertRows();
  });
  // Rows appended during the load were never counted, so the totals are rebuilt on the next
  // request.
  connect(records, &Recordset::loadFinished, this, &RecordsetModel::totalsStale);
  connect(records, &Recordset::afterScroll, this,
          [this] { emit currentRowChanged(d->recordset->recNo() - 1); });
}

RecordsetModel::~RecordsetModel() = default;

Recordset& RecordsetModel::recordset() const { return *d->recordset; }

int RecordsetModel::fieldIndexOfColumn(int column) const { return d->fieldOf(column); }

void RecordsetModel::totalsStale() {
  d->totals.clear();
  emit footersChanged();
}

void RecordsetModel::refreshFields() {
  beginResetModel();
  d->readFields();
  d->rows = d->recordset->loadedRecordCount();
  endResetModel();
}

int RecordsetModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : d->rows;
}

int RecordsetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(d->shownFields.size());
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
  const int field = d->fieldOf(index.column());
  if (!index.isValid() || field < 0) return {};
  switch (role) {
    case Qt::DisplayRole:
      return formatFieldValue(d->recordset->field(field),
                              d->recordset->valueAt(index.row(), field));
    case Qt::EditRole:
      return d->recordset->valueAt(index.row(), field);
    default:
      return {};
  }
}

// Compares both values as formatFieldValue renders them with its flag set, so a value that renders
// the same counts as already held and nothing is written.
bool RecordsetModel::holdsValue(int row, int field, const QVariant& value) const {
  const Field& column = d->recordset->field(field);
  return formatFieldValue(column, d->recordset->valueAt(row, field), true) ==
         formatFieldValue(column, value, true);
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  const int field = d->fieldOf(index.column());
  if (!index.isValid() || field < 0 || role != Qt::EditRole) return false;
  Recordset& rs = *d->recordset;
  // The record being edited takes the value into its buffer; any other row is edited, set and
  // posted in one step.
  const bool editingThisRow = isEditing(rs.state()) && rs.recNo() == index.row() + 1;
  try {
    if (editingThisRow) {
      rs.setValue(field, value);  // the record is posted when the grid leaves it
      return true;
    }
    // Skips the edit and post, and their BeforeEdit and BeforePost handlers, when nothing would
    // change.
    if (holdsValue(index.row(), field, value)) return true;
    // By bookmark: leaving another record being inserted may shift the rows.
    if (!rs.gotoBookmark(rs.bookmarkAt(index.row()))) return false;
    if (isEditing(rs.state())) return false;  // a BeforePost handler kept another record
    rs.edit();
    if (rs.state() != RecordState::Edit) return false;  // a BeforeEdit handler declined
    rs.setValue(field, value);
    rs.post();
    // Only Browse means the post went through; a BeforePost guard that declines leaves the row in
    // Edit, and false is returned.
    return rs.state() == RecordState::Browse;
  } catch (const DataError& error) {
    // Only the one-step edit is cancelled, so that row is not left in Edit; the grid's own edit of
    // the current record keeps its typed values after, for example, a TooLong or RowChanged error.
    if (!editingThisRow) rs.cancel();
    emit writeFailed(error);
    return false;
  }
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  const int field = d->fieldOf(index.column());
  // Calculated fields get their values from the CalcFields handler, so they are never editable.
  if (field >= 0 && d->recordset->canModify() && !d->recordset->field(field).readOnly &&
      !d->recordset->field(field).calculated)
    flags |= Qt::ItemIsEditable;
  return flags;
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  const int field = d->fieldOf(section);
  if (orientation != Qt::Horizontal || field < 0)
    return QAbstractTableModel::headerData(section, orientation, role);
  if (role == Qt::DisplayRole) {
    const Field& f = d->recordset->field(field);
    return f.displayLabel.isEmpty() ? f.name : f.displayLabel;
  }
  // The indicator is only shown in the header; nothing here sorts the Recordset.
  if (role == Qt::InitialSortOrderRole && d->sortIndicators.contains(field))
    return static_cast<int>(d->sortIndicators.value(field));
  return {};
}

void RecordsetModel::setSortIndicator(int column, std::optional<Qt::SortOrder> order) {
  const int field = d->fieldOf(column);
  if (field < 0) return;
  if (order)
    d->sortIndicators.insert(field, *order);
  else
    d->sortIndicators.remove(field);
  emit headerDataChanged(Qt::Horizontal, column, column);
}

std::optional<Qt::SortOrder> RecordsetModel::sortIndicator(int column) const {
  const int field = d->fieldOf(column);
  // An out-of-range column gives -1, which is never a key because setSortIndicator refuses it.
  if (!d->sortIndicators.contains(field)) return std::nullopt;
  return d->sortIndicators.value(field);
}

void RecordsetModel::setFooter(int column, FooterKind kind) {
  const int field = d->fieldOf(column);
  if (field < 0) return;
  d->footers.insert(field, kind);
  emit footersChanged();
}

RecordsetModel::FooterKind RecordsetModel::footer(int column) const {
  // An unknown column or field without a footer yields None.
  return d->footers.value(d->fieldOf(column), FooterKind::None);
}

QVariant RecordsetModel::footerValue(int column) const {
  return footerValue(column, footer(column));
}

QVariant RecordsetModel::footerValue(int column, FooterKind kind) const {
  const int field = d->fieldOf(column);
  // Footers follow once every row is there.
  if (field < 0 || kind == FooterKind::None || d->recordset->isLoading()) return {};
  return d->aggregate(field, kind);
}

QString RecordsetModel::footerText(int column) const { return footerText(column, footer(column)); }

QString RecordsetModel::footerText(int column, FooterKind kind) const {
  const QVariant value = footerValue(column, kind);
  if (value.isNull()) return {};
  // A count is plain integer text, not formatted as the field.
  if (kind == FooterKind::Count) return QString::number(value.toLongLong());
  Field shown = d->recordset->field(d->fieldOf(column));
  // A copy of the field, so changing its kind affects only this text: an average of 3.5 over an
  // Integer column is formatted as a float.
  if (kind == FooterKind::Average && isWholeNumberKind(shown.kind)) shown.kind = FieldKind::Float;
  return formatFieldValue(shown, value);
}

}  // namespace qor::data
