/*
 * Builds a header of three labels over a scrolling box of rows, one row per field, each with a
 * name label and write and read check boxes. showLines clears first, then adds a row per line and
 * remembers its boxes in lines_. lines() reads the boxes' current states back in that same order.
 * clear() deletes each row through its write box's parent.
 */
#include "definition/windows/FieldRightsPanel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/ui/Named.h"

namespace qor::definition {

namespace {

QLabel* headerLabel(const QString& text, const QString& hint, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setToolTip(hint);
  label->setMinimumWidth(100);
  return label;
}

}  // namespace

FieldRightsPanel::FieldRightsPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlFieldRights"));
  auto* header = new QHBoxLayout;
  header->addWidget(headerLabel(QStringLiteral("字段名称"), QString(), this));
  header->addWidget(
      headerLabel(QStringLiteral("写权限"), QStringLiteral("是否允许用户写字段"), this));
  header->addWidget(
      headerLabel(QStringLiteral("读权限"), QStringLiteral("是否显示字段内容"), this));
  header->addStretch();

  auto* scroll = ui::named(new QScrollArea(this), "sbxFields");
  scroll->setWidgetResizable(true);
  linesBox_ = new QWidget;
  linesLayout_ = new QVBoxLayout(linesBox_);
  // The trailing stretch keeps the rows packed at the top; new rows are inserted before it.
  linesLayout_->addStretch();
  scroll->setWidget(linesBox_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(header);
  layout->addWidget(scroll);
}

void FieldRightsPanel::showLines(const QList<FieldRightLine>& lines) {
  // Clearing first makes showing lines replace the previous rows instead of adding to them.
  clear();
  for (const FieldRightLine& line : lines) {
    auto* row = new QWidget(linesBox_);
    row->setObjectName(QStringLiteral("fieldRow_") + line.fieldName);
    auto* name = ui::named(new QLabel(line.fieldName, row), "lblFieldName");
    name->setMinimumWidth(100);
    auto* write = ui::named(new QCheckBox(QStringLiteral("允许写"), row), "chkWrite");
    auto* read = ui::named(new QCheckBox(QStringLiteral("允许读"), row), "chkRead");
    write->setMinimumWidth(100);
    write->setChecked(line.write);
    read->setChecked(line.read);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(name);
    layout->addWidget(write);
    layout->addWidget(read);
    layout->addStretch();
    // Inserting at count() - 1 puts the row just above the stretch, so rows keep the order of the
    // given lines; with two rows shown the layout holds three items and the new row goes in at
    // index 2.
    linesLayout_->insertWidget(linesLayout_->count() - 1, row);
    lines_.append({line.fieldName, write, read});
  }
}

QList<FieldRightLine> FieldRightsPanel::lines() const {
  QList<FieldRightLine> result;
  for (const Line& line : lines_)
    result.append({line.fieldName, line.write->isChecked(), line.read->isChecked()});
  return result;
}

void FieldRightsPanel::clear() {
  // Each row widget is the parent of its label, both boxes and its layout, so deleting it removes
  // them all; lines_ is then emptied so no pointer to a deleted box is kept.
  for (const Line& line : lines_) delete line.write->parentWidget();
  lines_.clear();
}

}  // namespace qor::definition
