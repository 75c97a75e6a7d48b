#include "grid/windows/TfrmPrint.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/ui/ButtonRow.h"
#include "platform/ui/Named.h"

namespace qor::grid {

TfrmPrint::TfrmPrint(const PrintRangeSettings& settings, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPrint"));
  setWindowTitle(QStringLiteral("打印范围设置"));

  auto* rangeBox = ui::named(new QGroupBox(QStringLiteral("打印范围"), this), "rgRange");
  auto* rangeLayout = new QVBoxLayout(rangeBox);
  ranges_ = new QButtonGroup(this);
  const char* names[] = {"rbCurrent", "rbAll", "rbCurrentN"};
  const QStringList captions{QStringLiteral("当前记录"), QStringLiteral("全部"),
                             QStringLiteral("当前的N条记录")};
  for (int kind = 0; kind < captions.size(); ++kind) {
    auto* option = ui::named(new QRadioButton(captions[kind], rangeBox), names[kind]);
    ranges_->addButton(option, kind);
    rangeLayout->addWidget(option);
  }
  ranges_->button(int(PrintRangeKind::CurrentRecord))->setChecked(true);

  countBox_ = ui::named(new QSpinBox(this), "edtCount");
  countBox_->setRange(1, 99999);
  countBox_->setValue(qMax(1, settings.recordCount));
  // N changes only through the arrows.
  countBox_->findChild<QLineEdit*>()->setReadOnly(true);
  makeFileSwitch_ = ui::named(new QCheckBox(QStringLiteral("生成文件"), this), "chkMakeFile");
  makeFileSwitch_->setToolTip(QStringLiteral("生成预览文件,不直接进行打印"));
  makeFileSwitch_->setChecked(settings.makeFile);
  templateSwitch_ = ui::named(new QCheckBox(QStringLiteral("模板文件"), this), "chkTemplate");
  templateSwitch_->setToolTip(QStringLiteral("模板用于数据交换"));
  templateSwitch_->setChecked(settings.templateFile);
  auto* directPrint = ui::named(new QCheckBox(QStringLiteral("直接打印"), this), "chkDirectPrint");
  directPrint->setToolTip(QStringLiteral("不生成预览文件，直接打印"));
  directPrint->setEnabled(false);
  auto* okButton = ui::named(new QPushButton(QStringLiteral("确定"), this), "btnOK");
  auto* cancelButton = ui::named(new QPushButton(QStringLiteral("取消"), this), "btnCancel");

  auto* switches = new QVBoxLayout;
  for (QWidget* widget :
       {static_cast<QWidget*>(countBox_), static_cast<QWidget*>(makeFileSwitch_),
        static_cast<QWidget*>(templateSwitch_), static_cast<QWidget*>(directPrint)})
    switches->addWidget(widget);
  switches->addStretch();
  auto* choices = new QHBoxLayout;
  choices->addWidget(rangeBox);
  choices->addLayout(switches);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choices);
  layout->addLayout(ui::buttonRow({okButton, cancelButton}));

  connect(ranges_, &QButtonGroup::idClicked, directPrint,
          [directPrint](int kind) { directPrint->setChecked(kind != 0); });
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

PrintRangeKind TfrmPrint::chosenRange() const { return PrintRangeKind(ranges_->checkedId()); }

PrintRangeSettings TfrmPrint::settings() const {
  return {countBox_->value(), makeFileSwitch_->isChecked(), templateSwitch_->isChecked()};
}

PrintRangeKind choosePrintRange(PrintRangeSettings& settings, QWidget* parent) {
  TfrmPrint dialog(settings, parent);
  if (dialog.exec() != QDialog::Accepted) return PrintRangeKind::Cancelled;
  settings = dialog.settings();
  return dialog.chosenRange();
}

}  // namespace qor::grid
