#include "grid/windows/TfrmCalc.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/ButtonRow.h"
#include "platform/ui/Named.h"

namespace qor::grid {

TfrmCalc::TfrmCalc(const CalculatedFieldDefinition& field, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmCalc"));
  setWindowTitle(QStringLiteral("计算字段"));
  nameBox_ = ui::named(new QLineEdit(this), "edtFieldName");
  nameBox_->setText(field.name.isEmpty() ? QStringLiteral("新字段") : field.name);
  expressionBox_ = ui::named(new QLineEdit(field.expression, this), "edtExpression");
  expressionBox_->setToolTip(QStringLiteral("字段间的四则运算，比如：字段A+字段B-字段C"));
  roundingSwitch_ = ui::named(new QCheckBox(QStringLiteral("计算字段取整"), this), "chkRound");
  roundingSwitch_->setToolTip(QStringLiteral("计算字段的值取整"));
  roundingSwitch_->setChecked(field.roundedToWhole);
  auto* okButton = ui::named(new QPushButton(QStringLiteral("确定"), this), "btnOK");
  auto* cancelButton = ui::named(new QPushButton(QStringLiteral("取消"), this), "btnCancel");

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("字段名称"), nameBox_);
  form->addRow(QStringLiteral("表达式"), expressionBox_);
  form->addRow(QString(), roundingSwitch_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(ui::buttonRow({okButton, cancelButton}));
  resize(380, 150);

  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

CalculatedFieldDefinition TfrmCalc::definition() const {
  return {nameBox_->text(), expressionBox_->text(), roundingSwitch_->isChecked()};
}

bool editCalculatedField(CalculatedFieldDefinition& field, QWidget* parent) {
  TfrmCalc dialog(field, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  field = dialog.definition();
  return true;
}

}  // namespace qor::grid
