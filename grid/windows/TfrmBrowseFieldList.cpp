#include "grid/windows/TfrmBrowseFieldList.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Named.h"

namespace qor::grid {

TfrmBrowseFieldList::TfrmBrowseFieldList(data::Connection& connection, ui::Prompter& prompter,
                                         ValueSource source, const QString& caption,
                                         QWidget* parent)
    : QDialog(parent), connection_(connection), prompter_(prompter), source_(std::move(source)) {
  setObjectName(QStringLiteral("frmBrowseFieldList"));
  setWindowTitle(QStringLiteral("选择:") + caption);
  valueList_ = ui::named(new QListWidget(this), "ListBox1");
  auto* okButton = ui::named(new QPushButton(QStringLiteral("确认"), this), "btnOK");
  auto* cancelButton = ui::named(new QPushButton(QStringLiteral("取消"), this), "btnCancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(valueList_);
  layout->addLayout(ui::buttonRow({okButton, cancelButton}));
  resize(260, 320);

  connect(okButton, &QPushButton::clicked, this, &TfrmBrowseFieldList::btnOKClick);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(valueList_, &QListWidget::itemDoubleClicked, this,
          &TfrmBrowseFieldList::ListBox1DblClick);
}

QString TfrmBrowseFieldList::distinctStatement() const {
  const data::Dialect& dialect = connection_.dialect();
  QString sql = QStringLiteral("select distinct ") + dialect.quote(source_.field) +
                QStringLiteral(" from ") + dialect.quote(source_.table);
  if (!source_.condition.isEmpty()) sql += QStringLiteral(" where ") + source_.condition;
  return sql;
}

void TfrmBrowseFieldList::loadValues() {
  valueList_->clear();
  QStringList values;
  const bool loaded = ui::runCommand(prompter_, windowTitle(), [&] {
    const auto rows =
        data::openRecordset(connection_, distinctStatement(), source_.conditionParams);
    for (rows->first(); !rows->eof(); rows->next()) values << rows->displayText(0);
  });
  if (!loaded) return;
  valueList_->addItems(values);
  if (valueList_->count() > 0) valueList_->setCurrentRow(0);
}

void TfrmBrowseFieldList::btnOKClick() {
  if (QListWidgetItem* item = valueList_->currentItem()) chosenValue_ = item->text();
  accept();
}

void TfrmBrowseFieldList::ListBox1DblClick(QListWidgetItem* item) {
  if (item) valueList_->setCurrentItem(item);
  btnOKClick();
}

QString chooseValue(data::Connection& connection, ui::Prompter& prompter, const ValueSource& source,
                    const QString& caption, QWidget* parent) {
  TfrmBrowseFieldList dialog(connection, prompter, source, caption, parent);
  dialog.loadValues();
  dialog.exec();
  return dialog.chosenValue();
}

}  // namespace qor::grid
