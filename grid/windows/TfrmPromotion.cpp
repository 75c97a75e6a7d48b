#include "grid/windows/TfrmPromotion.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor::grid {

std::optional<QString> choosePromotionClass(const QStringList& classes, QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("frmPromotion"));
  dialog.setWindowTitle(QStringLiteral("班级调整处理"));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QStringLiteral("要调整到的班级："), &dialog));
  auto* choice = new QComboBox(&dialog);
  choice->setObjectName(QStringLiteral("cmbClass"));
  choice->addItems(classes);
  choice->setCurrentIndex(-1);
  layout->addWidget(choice);
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)
      ->setObjectName(QStringLiteral("btnOK"));
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("btnCancel"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted || choice->currentText().isEmpty()) return std::nullopt;
  return choice->currentText();
}

}  // namespace qor::grid
