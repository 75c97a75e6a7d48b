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
#include "grid/windows/TfrmDBGridParts.h"

namespace qor::grid {

// The toolbar, menu bar and full filter are set aside, and a panel with one radio button per span
// caption is placed at the top of the grid area. Each button's id is its caption index, which
// showBirthdays turns into a BirthdaySpan.
void TfrmDBGrid::enterBirthdayMode(const QString& dateColumn) {
  d_->mode = GridMode::Birthdays;
  d_->birthdayColumn = dateColumn;
  d_->fullFilter.clear();
  d_->toolBar->hide();
  menuBar()->hide();
  d_->birthdayPanel = new QWidget(centralWidget());
  d_->birthdayPanel->setObjectName(QStringLiteral("PanelBirthday"));
  auto* row = new QHBoxLayout(d_->birthdayPanel);
  auto* spans = new QButtonGroup(d_->birthdayPanel);
  spans->setObjectName(QStringLiteral("RadioGroup1"));
  const QStringList& captions = birthdaySpanCaptions();
  for (int span = 0; span < captions.size(); ++span) {
    auto* choice = new QRadioButton(captions[span], d_->birthdayPanel);
    choice->setObjectName(QStringLiteral("rbBirthday") + QString::number(span));
    spans->addButton(choice, span);
    row->addWidget(choice);
  }
  row->addStretch(1);
  auto* print = new QPushButton(QStringLiteral("打印"), d_->birthdayPanel);
  print->setObjectName(QStringLiteral("btnBirthdayPrint"));
  auto* close = new QPushButton(QStringLiteral("关闭"), d_->birthdayPanel);
  close->setObjectName(QStringLiteral("btnBirthdayClose"));
  row->addWidget(print);
  row->addWidget(close);
  // The panel's print button runs the same "btnPrint" command as the window's own print.
  connect(print, &QPushButton::clicked, this,
          [this] { d_->commands.run(QStringLiteral("btnPrint")); });
  connect(close, &QPushButton::clicked, this, &TfrmDBGrid::closeWindow);
  d_->gridArea->insertWidget(0, d_->birthdayPanel);
  d_->birthdayPanel->show();
  connect(spans, &QButtonGroup::idClicked, this, &TfrmDBGrid::showBirthdays);
  // setChecked does not emit idClicked, so the first span is also shown explicitly.
  spans->button(0)->setChecked(true);
  showBirthdays(0);
}

void TfrmDBGrid::showBirthdays(int span) {
  // The condition is built for today's date and stored as the mode condition; openData then
  // reloads the records with it.
  d_->modeCondition = birthdayCondition(*d_->context.connection, d_->birthdayColumn,
                                        BirthdaySpan(span), QDate::currentDate());
  openData();
}

}  // namespace qor::grid
