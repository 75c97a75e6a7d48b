#include "grid/windows/DuplicateFieldPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/ui/Named.h"

namespace qor::grid {

namespace {

constexpr int kBoxesPerColumn = 12;
constexpr int kRowHeight = 20;
constexpr int kColumnWidth = 120;

}  // namespace

DuplicateFieldPage::DuplicateFieldPage(QWidget* parent) : QWidget(parent) {
  selectAll_ = ui::named(new QCheckBox(QStringLiteral("全选"), this), "chkSelectAll");
  selectAll_->setChecked(true);
  auto* boxes = new QWidget;
  boxLayout_ = new QGridLayout(boxes);
  boxLayout_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  boxLayout_->setVerticalSpacing(0);
  auto* scroller = new QScrollArea(this);
  scroller->setWidgetResizable(true);
  scroller->setWidget(boxes);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scroller);
  layout->addWidget(selectAll_);
  connect(selectAll_, &QCheckBox::toggled, this, &DuplicateFieldPage::tickAll);
}

void DuplicateFieldPage::setFields(const QList<OfferedCheckField>& fields) {
  for (qsizetype i = 0; i < fields.size(); ++i) {
    const OfferedCheckField& field = fields[i];
    auto* box = new QCheckBox(field.caption);
    box->setObjectName(QStringLiteral("chk") + field.name);
    box->setToolTip(field.name);
    box->setChecked(field.comparable);
    box->setEnabled(field.comparable);
    box->setMinimumHeight(kRowHeight);
    const int row = static_cast<int>(i % kBoxesPerColumn);
    const int column = static_cast<int>(i / kBoxesPerColumn);
    boxLayout_->addWidget(box, row, column);
    boxLayout_->setColumnMinimumWidth(column, kColumnWidth);
    fieldBoxes_.append({box, field.name});
  }
  selectAll_->setChecked(true);
}

QStringList DuplicateFieldPage::selectedFields() const {
  QStringList names;
  for (const FieldBox& field : fieldBoxes_)
    if (field.box->isEnabled() && field.box->isChecked()) names.append(field.name);
  return names;
}

void DuplicateFieldPage::tickAll(bool ticked) {
  for (const FieldBox& field : fieldBoxes_)
    if (field.box->isEnabled()) field.box->setChecked(ticked);
}

}  // namespace qor::grid
