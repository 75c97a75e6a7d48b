#include "platform/ui/GridFindDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/ui/ButtonRow.h"
#include "platform/ui/Prompter.h"

namespace qor::ui {

GridFindDialog::GridFindDialog(QTableView& grid, Prompter& prompter, QWidget* parent)
    : QDialog(parent), grid_(grid), prompter_(prompter) {
  setObjectName(QStringLiteral("frmGridFind"));
  setWindowTitle(QStringLiteral("查找"));
  findText_ = new QLineEdit(this);
  findText_->setObjectName(QStringLiteral("edtFindText"));
  columnList_ = new QComboBox(this);
  columnList_->setObjectName(QStringLiteral("cbFindColumn"));
  columnList_->addItem(QStringLiteral("所有列"), -1);
  if (const QAbstractItemModel* model = grid.model()) {
    for (int c = 0; c < model->columnCount(); ++c)
      if (!grid.isColumnHidden(c))
        columnList_->addItem(model->headerData(c, Qt::Horizontal).toString(), c);
  }
  wholeValue_ = new QCheckBox(QStringLiteral("整个字段匹配"), this);
  wholeValue_->setObjectName(QStringLiteral("chkWholeValue"));
  matchCase_ = new QCheckBox(QStringLiteral("区分大小写"), this);
  matchCase_->setObjectName(QStringLiteral("chkMatchCase"));
  auto* findButton = new QPushButton(QStringLiteral("查找下一个"), this);
  findButton->setObjectName(QStringLiteral("btnFindNext"));
  findButton->setDefault(true);
  auto* closeButton = new QPushButton(QStringLiteral("关闭"), this);
  closeButton->setObjectName(QStringLiteral("btnClose"));

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("查找内容:"), findText_);
  form->addRow(QStringLiteral("查找范围:"), columnList_);
  QHBoxLayout* buttons = buttonRow({findButton, closeButton});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(wholeValue_);
  layout->addWidget(matchCase_);
  layout->addLayout(buttons);

  connect(findButton, &QPushButton::clicked, this, &GridFindDialog::findNext);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
}

bool GridFindDialog::matches(int row, int column) const {
  const QString shown = grid_.model()->index(row, column).data(Qt::DisplayRole).toString();
  const Qt::CaseSensitivity cs = matchCase_->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
  return wholeValue_->isChecked() ? shown.compare(findText_->text(), cs) == 0
                                  : shown.contains(findText_->text(), cs);
}

bool GridFindDialog::findNext() {
  const QAbstractItemModel* model = grid_.model();
  const int rows = model ? model->rowCount() : 0;
  const int wanted = columnList_->currentData().toInt();
  const int start = grid_.currentIndex().isValid() ? grid_.currentIndex().row() : -1;
  for (int step = 1; step <= rows && !findText_->text().isEmpty(); ++step) {
    const int row = (start + step) % rows;
    for (int column = 0; column < model->columnCount(); ++column) {
      if ((wanted >= 0 && column != wanted) || grid_.isColumnHidden(column)) continue;
      if (!matches(row, column)) continue;
      grid_.setCurrentIndex(model->index(row, column));
      grid_.scrollTo(model->index(row, column));
      return true;
    }
  }
  prompter_.inform(QStringLiteral("查找"), QStringLiteral("找不到\"%1\"。").arg(findText_->text()));
  return false;
}

}  // namespace qor::ui
