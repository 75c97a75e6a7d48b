// Adding, copying and deleting records in a grid window: carry mode, single and multi-row
// copies, single and multi-row deletes and clearing the whole record set.
#include <QAction>
#include <QItemSelectionModel>
#include <algorithm>
#include <functional>
#include <vector>

#include "grid/windows/TfrmDBGrid.h"
#include "platform/data/DataError.h"
#include "platform/data/HeldControls.h"
#include "platform/data/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Prompter.h"

namespace qor::grid {
namespace {

const QString kCaption = QStringLiteral("系统提示");

using RecordValues = std::vector<QVariant>;

// The values a copy carries over: auto-increment and calculated fields stay empty.
bool isCopied(const data::Field& field) {
  return field.kind != data::FieldKind::AutoInc && !field.calculated;
}

// The values of one record, read field by field through `valueOf`.
RecordValues copiedValues(const data::Recordset& records, const std::function<QVariant(int)>& valueOf) {
  RecordValues values;
  for (int i = 0; i < records.fieldCount(); ++i)
    values.push_back(isCopied(records.field(i)) ? valueOf(i) : QVariant());
  return values;
}

// The current record as it stands, with what is being typed into it.
RecordValues currentValues(const data::Recordset& records) {
  return copiedValues(records, [&records](int field) { return records.value(field); });
}

RecordValues rowValues(const data::Recordset& records, int row) {
  return copiedValues(records, [&records, row](int field) { return records.valueAt(row, field); });
}

bool isEmptyValue(const QVariant& value) {
  return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

// Writes every non-empty value into the new record; a value the field refuses is left out.
void writeValues(data::Recordset& records, const RecordValues& values) {
  for (int i = 0; i < static_cast<int>(values.size()); ++i) {
    if (isEmptyValue(values[i])) continue;
    try {
      records.setValue(i, values[i]);
    } catch (const data::DataError& error) {
      if (error.is(data::DataErrorKind::ConnectionLost)) throw;
    }
  }
}

void startRecord(data::Recordset& records, NewRecordPlace place) {
  if (place == NewRecordPlace::Append)
    records.append();
  else
    records.insert();
}

// Runs `work`; a data failure other than a lost connection shows `failure` instead.
void orExplain(ui::Prompter& prompter, const QString& failure, const std::function<void()>& work) {
  try {
    work();
  } catch (const data::DataError& error) {
    if (error.is(data::DataErrorKind::ConnectionLost)) throw;
    prompter.message(kCaption, failure, ui::Icon::Error, ui::Button::Ok, error.message());
  }
}

const QString kCannotCopy = QStringLiteral("当前数据表为只读或浏览状态，无法复制!");


// Marks a delete of several records for as long as it runs.
class BulkDelete {
 public:
  explicit BulkDelete(bool& flag) : flag_(flag) { flag_ = true; }
  ~BulkDelete() { flag_ = false; }
  BulkDelete(const BulkDelete&) = delete;
  BulkDelete& operator=(const BulkDelete&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void TfrmDBGrid::installDeleteConfirmation() {
  records_->setBeforeDelete([this] {
    return bulkDeleting_ ||
           context_.prompter->confirm(kCaption, QStringLiteral("确定要删除这条数据吗?"));
  });
}

void TfrmDBGrid::startNewRecord(NewRecordPlace place) {
  editMode_->setChecked(true);
  EditModeClick();
  if (carryMode_->isChecked() && records_ && !records_->isEmpty()) {
    copyRecord(place);
    return;
  }
  runOnRecords([place](data::Recordset& records) { startRecord(records, place); });
  showNewRecord();
}

void TfrmDBGrid::showNewRecord() {
  // Typing goes straight into the new record, from its first column on.
  if (records_ && records_->state() == data::RecordState::Insert)
    showCell(records_->recNo() - 1, firstShownColumn());
  grid_->setFocus();
}

void TfrmDBGrid::addClick() { startNewRecord(NewRecordPlace::Append); }

void TfrmDBGrid::insertClick() { startNewRecord(NewRecordPlace::Insert); }

void TfrmDBGrid::N34Click() { copyRecord(NewRecordPlace::Append); }

void TfrmDBGrid::mnuInsertCopyClick() { copyRecord(NewRecordPlace::Insert); }

void TfrmDBGrid::copyRecord(NewRecordPlace place) {
  runOnRecords([this, place](data::Recordset& records) {
    if (records.isEmpty()) return;
    const RecordValues values = currentValues(records);
    orExplain(*context_.prompter, kCannotCopy, [&] { startRecord(records, place); });
    if (records.state() != data::RecordState::Insert) return;
    writeValues(records, values);
  });
  showNewRecord();
}

QList<int> TfrmDBGrid::selectedRows() const {
  QList<int> rows;
  if (!grid_->selectionModel()) return rows;
  // Whole rows only (row indicator, Shift/Ctrl on it, 全选): a selected cell is no row.
  for (const QModelIndex& index : grid_->selectionModel()->selectedRows()) rows.append(index.row());
  return rows;
}

void TfrmDBGrid::mnuMultAddCopyClick() {
  const QList<int> rows = selectedRows();
  if (rows.isEmpty()) return;
  runOnRecords([this, &rows](data::Recordset& records) {
    std::vector<RecordValues> copies;
    for (int row : rows) copies.push_back(rowValues(records, row));
    const data::HeldControls held(records);
    orExplain(*context_.prompter, kCannotCopy, [&] {
      for (const RecordValues& values : copies) {
        records.append();
        if (records.state() != data::RecordState::Insert) break;
        writeValues(records, values);
      }
    });
  });
}

void TfrmDBGrid::deleClick() {
  runOnRecords([](data::Recordset& records) {
    if (!records.isEmpty() || records.state() == data::RecordState::Insert) records.remove();
  });
}

void TfrmDBGrid::mnuMutlDeleteClick() {
  QList<int> rows = selectedRows();
  if (rows.isEmpty()) return;
  if (!context_.prompter->confirm(kCaption, QStringLiteral("是否要删除当前选择的") +
                                                QString::number(rows.size()) +
                                                QStringLiteral("条数据记录?")))
    return;
  std::sort(rows.begin(), rows.end());
  runOnRecords([this, &rows](data::Recordset& records) {
    std::vector<data::Bookmark> marks;
    for (int row : rows) marks.push_back(records.bookmarkAt(row));
    const BulkDelete bulk(bulkDeleting_);
    orExplain(*context_.prompter, QStringLiteral("当前数据表为只读或浏览状态，数据无法删除!"), [&] {
      for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark)
        if (records.gotoBookmark(*mark)) records.remove();
    });
  });
  grid_->clearSelection();
}

void TfrmDBGrid::DeleteAllClick() {
  if (!context_.prompter->confirm(kCaption, QStringLiteral("是否要删除当前集合中的数据?"))) return;
  runOnRecords([this](data::Recordset& records) {
    const BulkDelete bulk(bulkDeleting_);
    const data::HeldControls held(records);
    orExplain(*context_.prompter, QStringLiteral("当前数据表为只读或浏览状态，不能清空当前记录集合!"), [&] {
      records.first();
      while (!records.isEmpty()) records.remove();
    });
  });
}

}  // namespace qor::grid
