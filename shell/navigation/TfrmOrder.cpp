#include "shell/navigation/TfrmOrder.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/navigation/RegistryEdits.h"

namespace qor::shell {

bool orderSiblings(data::Connection& connection, int id, QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("frmOrder"));
  dialog.setWindowTitle(QStringLiteral("调整顺序"));
  auto* list = new QListWidget(&dialog);
  list->setObjectName(QStringLiteral("ListBox1"));
  list->addItems(siblingTitles(connection, id));
  auto* up = new QPushButton(QStringLiteral("↑"), &dialog);
  up->setObjectName(QStringLiteral("btnUp"));
  auto* down = new QPushButton(QStringLiteral("↓"), &dialog);
  down->setObjectName(QStringLiteral("btnDown"));
  for (QPushButton* button : {up, down}) button->setToolTip(QStringLiteral("交换优先次序"));
  const auto enableMoves = [&] {
    const int row = list->currentRow();
    up->setEnabled(row > 0);
    down->setEnabled(row >= 0 && row < list->count() - 1);
  };
  const auto move = [&](int by) {
    const int row = list->currentRow();
    list->insertItem(row + by, list->takeItem(row));
    list->setCurrentRow(row + by);
  };
  QObject::connect(list, &QListWidget::currentRowChanged, &dialog, enableMoves);
  QObject::connect(up, &QPushButton::clicked, &dialog, [&] { move(-1); });
  QObject::connect(down, &QPushButton::clicked, &dialog, [&] { move(1); });
  enableMoves();
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)
      ->setObjectName(QStringLiteral("btnOK"));
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("btnCancel"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* moves = new QVBoxLayout;
  moves->addWidget(up);
  moves->addWidget(down);
  moves->addStretch(1);
  auto* row = new QHBoxLayout;
  row->addWidget(list, 1);
  row->addLayout(moves);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(row);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return false;
  QStringList titles;
  for (int i = 0; i < list->count(); ++i) titles << list->item(i)->text();
  writeOrder(connection, titles);
  return titles.size() > 1;
}

}  // namespace qor::shell
