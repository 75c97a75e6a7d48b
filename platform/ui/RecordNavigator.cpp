#include "platform/ui/RecordNavigator.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "platform/data/Recordset.h"
#include "platform/ui/CommandErrors.h"

namespace qor::ui {

RecordNavigator::RecordNavigator(Prompter& prompter, const QString& caption, QWidget* parent)
    : QWidget(parent), prompter_(prompter), caption_(caption) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  const auto button = [this, row](const char* name, const QString& text, const QString& hint,
                                  void (data::Recordset::*action)()) {
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    row->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, action] { run(action); });
    return b;
  };
  first_ =
      button("nbFirst", QStringLiteral("|◀"), QStringLiteral("第一条"), &data::Recordset::first);
  prior_ =
      button("nbPrior", QStringLiteral("◀"), QStringLiteral("上一条"), &data::Recordset::prior);
  next_ = button("nbNext", QStringLiteral("▶"), QStringLiteral("下一条"), &data::Recordset::next);
  last_ =
      button("nbLast", QStringLiteral("▶|"), QStringLiteral("最后一条"), &data::Recordset::last);
  insert_ =
      button("nbInsert", QStringLiteral("+"), QStringLiteral("增加"), &data::Recordset::insert);
  delete_ =
      button("nbDelete", QStringLiteral("−"), QStringLiteral("删除"), &data::Recordset::remove);
  edit_ = button("nbEdit", QStringLiteral("▲"), QStringLiteral("修改"), &data::Recordset::edit);
  post_ = button("nbPost", QStringLiteral("✓"), QStringLiteral("确认"), &data::Recordset::post);
  cancel_ =
      button("nbCancel", QStringLiteral("✗"), QStringLiteral("取消"), &data::Recordset::cancel);
  row->addStretch();
  updateButtons();
}

void RecordNavigator::setRecordset(data::Recordset* records) {
  for (const auto& connection : watching_) disconnect(connection);
  watching_.clear();
  records_ = records;
  if (records_) {
    for (auto signal :
         {&data::Recordset::stateChanged, &data::Recordset::afterScroll,
          &data::Recordset::rowsReset, &data::Recordset::afterOpen, &data::Recordset::afterClose})
      watching_.append(connect(records_, signal, this, &RecordNavigator::updateButtons));
  }
  updateButtons();
}

void RecordNavigator::run(void (data::Recordset::*action)()) {
  if (!records_ || !records_->isOpen()) return;
  data::Recordset* records = records_;
  runCommand(prompter_, caption_, [records, action] { (records->*action)(); });
  updateButtons();
}

void RecordNavigator::updateButtons() {
  const bool open = records_ && records_->isOpen();
  const bool editing = open && data::isEditing(records_->state());
  const bool rows = open && !records_->isEmpty();
  const bool writable = open && records_->canModify();
  // Moving away from an edited record posts it first, as in the grids.
  for (QToolButton* b : {first_, prior_, next_, last_}) b->setEnabled(rows);
  insert_->setEnabled(writable);
  delete_->setEnabled(writable && rows);
  edit_->setEnabled(writable && rows && !editing);
  post_->setEnabled(editing);
  cancel_->setEnabled(editing);
}

}  // namespace qor::ui
