#include "grid/windows/BirthdayMode.h"

#include <QButtonGroup>
#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

#include "grid/Birthdays.h"

namespace qor::grid {

BirthdayMode::BirthdayMode(const data::Connection& connection, const QString& dateColumn,
                           QWidget* parent)
    : QWidget(parent),
      connection_(connection),
      dateColumn_(dateColumn),
      spans_(new QButtonGroup(this)) {
  setObjectName(QStringLiteral("PanelBirthday"));
  auto* row = new QHBoxLayout(this);
  spans_->setObjectName(QStringLiteral("RadioGroup1"));
  const QStringList& captions = birthdaySpanCaptions();
  for (int span = 0; span < captions.size(); ++span) {
    auto* choice = new QRadioButton(captions[span], this);
    choice->setObjectName(QStringLiteral("rbBirthday") + QString::number(span));
    spans_->addButton(choice, span);
    row->addWidget(choice);
  }
  row->addStretch(1);
  auto* print = new QPushButton(QStringLiteral("打印"), this);
  print->setObjectName(QStringLiteral("btnBirthdayPrint"));
  auto* close = new QPushButton(QStringLiteral("关闭"), this);
  close->setObjectName(QStringLiteral("btnBirthdayClose"));
  row->addWidget(print);
  row->addWidget(close);
  connect(print, &QPushButton::clicked, this, &BirthdayMode::printRequested);
  connect(close, &QPushButton::clicked, this, &BirthdayMode::closeRequested);
  connect(spans_, &QButtonGroup::idClicked, this, &BirthdayMode::choose);
}

void BirthdayMode::start() {
  spans_->button(0)->setChecked(true);
  choose(0);
}

void BirthdayMode::choose(int span) {
  condition_ =
      birthdayCondition(connection_, dateColumn_, BirthdaySpan(span), QDate::currentDate());
  emit spanChosen();
}

}  // namespace qor::grid
