#include "grid/windows/TfrmDisplayRecord.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "grid/windows/AlternateRowColors.h"
#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Named.h"
#include "platform/ui/WindowsColors.h"

namespace qor::grid {

namespace {

constexpr settings::WindowsColor kOddRecordColor{16762052};

}  // namespace

TfrmDisplayRecord::TfrmDisplayRecord(std::shared_ptr<data::Recordset> records, QWidget* parent)
    : QDialog(parent), records_(std::move(records)) {
  setObjectName(QStringLiteral("frmDisplayRecord"));
  setWindowTitle(QStringLiteral("选择"));
  recordGrid_ = ui::named(new ui::DataGrid(this), "DBGrid1");
  recordGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  recordGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  recordGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* recordsModel = new data::RecordsetModel(records_, recordGrid_);
  auto* colours = new AlternateRowColors(ui::toQColor(kOddRecordColor), recordGrid_);
  colours->setSourceModel(recordsModel);
  recordGrid_->setModel(colours);

  auto* hint = ui::named(new QLabel(QStringLiteral("双击选中内容"), this), "Label1");
  selectButton_ = ui::named(new QPushButton(QStringLiteral("选中"), this), "btnSelect");
  auto* closeButton = ui::named(new QPushButton(QStringLiteral("关闭"), this), "btnClose");
  selectButton_->setEnabled(!records_->isEmpty());

  auto* commands = ui::buttonRow({selectButton_, closeButton});
  commands->insertWidget(0, hint);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(recordGrid_);
  layout->addLayout(commands);
  resize(560, 360);

  connect(selectButton_, &QPushButton::clicked, this, &TfrmDisplayRecord::btnSelectClick);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(recordGrid_, &QAbstractItemView::doubleClicked, this, [this] {
    if (selectButton_->isEnabled()) btnSelectClick();
  });
  showCurrentRecord();
}

void TfrmDisplayRecord::showCurrentRecord() {
  if (records_->isEmpty()) return;
  recordGrid_->setCurrentIndex(recordGrid_->model()->index(records_->recNo() - 1, 0));
}

void TfrmDisplayRecord::btnSelectClick() {
  const QModelIndex current = recordGrid_->currentIndex();
  if (current.isValid()) records_->setRecNo(current.row() + 1);
  accept();
}

void chooseRecord(std::shared_ptr<data::Recordset> records, QWidget* parent) {
  TfrmDisplayRecord dialog(std::move(records), parent);
  dialog.exec();
}

}  // namespace qor::grid
