// The birthday mode of a grid window: the people whose birthday falls today, this or next
// week, this or next month, chosen on a panel above the grid.
#include <QButtonGroup>
#include <QDate>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "grid/Birthdays.h"
#include "grid/windows/TfrmDBGrid.h"

namespace qor::grid {

void TfrmDBGrid::enterBirthdayMode(const QString& dateColumn) {
  mode_ = GridMode::Birthdays;
  birthdayColumn_ = dateColumn;
  fullFilter_.clear();
  toolBar_->hide();
  menuBar()->hide();
  birthdayPanel_ = new QWidget(centralWidget());
  birthdayPanel_->setObjectName(QStringLiteral("PanelBirthday"));
  auto* row = new QHBoxLayout(birthdayPanel_);
  auto* spans = new QButtonGroup(birthdayPanel_);
  spans->setObjectName(QStringLiteral("RadioGroup1"));
  const QStringList& captions = birthdaySpanCaptions();
  for (int span = 0; span < captions.size(); ++span) {
    auto* choice = new QRadioButton(captions[span], birthdayPanel_);
    choice->setObjectName(QStringLiteral("rbBirthday") + QString::number(span));
    spans->addButton(choice, span);
    row->addWidget(choice);
  }
  row->addStretch(1);
  auto* print = new QPushButton(QStringLiteral("打印"), birthdayPanel_);
  print->setObjectName(QStringLiteral("btnBirthdayPrint"));
  auto* close = new QPushButton(QStringLiteral("关闭"), birthdayPanel_);
  close->setObjectName(QStringLiteral("btnBirthdayClose"));
  row->addWidget(print);
  row->addWidget(close);
  connect(print, &QPushButton::clicked, this, [this] { notYetAvailable(QStringLiteral("打印")); });
  connect(close, &QPushButton::clicked, this, &TfrmDBGrid::closewindowClick);
  gridArea_->insertWidget(0, birthdayPanel_);
  birthdayPanel_->show();
  connect(spans, &QButtonGroup::idClicked, this, &TfrmDBGrid::showBirthdays);
  spans->button(0)->setChecked(true);
  showBirthdays(0);
}

void TfrmDBGrid::showBirthdays(int span) {
  modeCondition_ = birthdayCondition(*context_.connection, birthdayColumn_, BirthdaySpan(span),
                                     QDate::currentDate());
  openData();
}

}  // namespace qor::grid
