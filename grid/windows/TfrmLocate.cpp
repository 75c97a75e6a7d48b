#include "grid/windows/TfrmLocate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "grid/RecordSearch.h"
#include "grid/windows/SearchFieldBox.h"
#include "platform/data/Recordset.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Named.h"

namespace qor::grid {

TfrmLocate::TfrmLocate(ui::Prompter& prompter, FieldCaption caption, QWidget* parent)
    : QDialog(parent), prompter_(prompter), caption_(std::move(caption)) {
  setObjectName(QStringLiteral("frmLocate"));
  setWindowTitle(QStringLiteral("记录查找"));
  fieldBox_ = ui::named(new QComboBox(this), "cmbField");
  valueBox_ = ui::named(new QLineEdit(this), "edtValue");
  fuzzySwitch_ = ui::named(new QCheckBox(QStringLiteral("摸糊查找"), this), "chkFuzzy");
  prefixSwitch_ = ui::named(new QCheckBox(QStringLiteral("前方一致"), this), "chkPrefix");
  fuzzySwitch_->setChecked(true);
  prefixSwitch_->setChecked(true);
  prefixSwitch_->setEnabled(false);
  auto* firstButton = ui::named(new QPushButton(QStringLiteral("第一条"), this), "btnFirst");
  auto* nextButton = ui::named(new QPushButton(QStringLiteral("下一条"), this), "btnNext");
  auto* closeButton = ui::named(new QPushButton(QStringLiteral("关闭"), this), "btnClose");

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("查找字段"), fieldBox_);
  form->addRow(QStringLiteral("查找内容"), valueBox_);
  auto* switches = new QHBoxLayout;
  switches->addWidget(fuzzySwitch_);
  switches->addWidget(prefixSwitch_);
  switches->addStretch();
  form->addRow(QString(), switches);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(ui::buttonRow({firstButton, nextButton, closeButton}));
  resize(340, 150);

  connect(firstButton, &QPushButton::clicked, this, &TfrmLocate::btnFirstClick);
  connect(nextButton, &QPushButton::clicked, this, &TfrmLocate::btnNextClick);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(fuzzySwitch_, &QCheckBox::toggled, this, &TfrmLocate::chkFuzzyClick);
}

void TfrmLocate::attach(data::Recordset& records) {
  records_ = &records;
  if (fieldBox_->count() == 0) fillSearchFields(*fieldBox_, searchableFields(records, caption_));
}

void TfrmLocate::locateIn(data::Recordset& records) {
  attach(records);
  exec();
}

void TfrmLocate::chkFuzzyClick() { prefixSwitch_->setEnabled(!fuzzySwitch_->isChecked()); }

void TfrmLocate::search(SearchStart start) {
  if (!records_ || !records_->isOpen()) return;
  const int field = records_->fieldIndex(chosenField(*fieldBox_));
  if (field < 0) return;
  const LocateRule rule{fuzzySwitch_->isChecked(), prefixSwitch_->isChecked()};
  const TextMatch matches = [rule, typed = valueBox_->text()](const QString& text) {
    return locateMatches(text, typed, rule);
  };
  RecordSearch walk(*records_, prompter_, QStringLiteral("已到最后一条记录了，重新查找吗？"));
  ui::runCommand(prompter_, windowTitle(), [&] { walk.find(start, field, matches); });
}

void TfrmLocate::btnFirstClick() { search(SearchStart::FirstRecord); }

void TfrmLocate::btnNextClick() { search(SearchStart::AfterCurrent); }

}  // namespace qor::grid
