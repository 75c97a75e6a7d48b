/*
 * Looks up the region of a mobile number. showPhoneLookUp first checks that the prefix table
 * exists and only then runs the dialog. Typing exactly the seventh digit triggers lookUp, and
 * shortening the number below seven digits clears the result. lookUp takes the first seven digits
 * as a number, passes it to findPhoneRegion and shows the lines of phoneRegionLines.
 */
#include "collab/windows/TfrmMod.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "collab/PhonePrefixes.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"

namespace qor::collab {

namespace {
// For "13912345678", the first kPrefixDigits characters "1391234" become the prefix 1391234.
constexpr int kPrefixDigits = 7;
constexpr int kNumberDigits = 11;
}  // namespace

TfrmMod::TfrmMod(data::Connection& connection, ui::Prompter& prompter, QWidget* parent)
    : QDialog(parent), connection_(connection), prompter_(prompter) {
  setObjectName(QStringLiteral("frmMod"));
  setWindowTitle(QStringLiteral("手机归属地查询"));
  auto* prompt = new QLabel(QStringLiteral("请输入手机号码"), this);
  auto* note = new QLabel(QStringLiteral("（前7位即可）"), this);
  // Starts with "13" so only the remaining digits need typing.
  number_ = ui::named(new QLineEdit(QStringLiteral("13"), this), "Edit1");
  number_->setMaxLength(kNumberDigits);
  // Digits alone: the prefix is compared as a number.
  number_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), number_));
  result_ = ui::named(new QPlainTextEdit(this), "Memo1");
  result_->setReadOnly(true);
  auto* ok = ui::named(new QPushButton(QStringLiteral("确认"), this), "btnOK");
  ok->setDefault(true);
  auto* close = ui::named(new QPushButton(QStringLiteral("关闭"), this), "btnClose");
  close->setAutoDefault(false);

  auto* promptRow = new QHBoxLayout;
  promptRow->addWidget(prompt);
  promptRow->addWidget(note);
  promptRow->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(promptRow);
  layout->addWidget(number_);
  layout->addWidget(result_);
  layout->addLayout(ui::buttonRow({ok, close}));
  number_->setFocus();

  connect(number_, &QLineEdit::textEdited, this, &TfrmMod::numberEdited);
  connect(ok, &QPushButton::clicked, this, &TfrmMod::btnOKClick);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmMod::numberEdited(const QString& text) {
  const qsizetype digits = text.trimmed().size();
  // Only the edit that reaches exactly seven digits looks up. Typing an eighth digit neither
  // repeats the look-up nor clears the result.
  if (digits == kPrefixDigits)
    lookUp();
  else if (digits < kPrefixDigits)
    result_->clear();
}

void TfrmMod::btnOKClick() { lookUp(); }

void TfrmMod::lookUp() {
  const QString number = number_->text().trimmed();
  // Enter or "确认" with fewer than seven digits shows a message and returns focus to the number,
  // leaving the earlier result in place.
  if (number.size() < kPrefixDigits) {
    prompter_.message(QString(), QStringLiteral("请输入至少七位手机号码!"), ui::Icon::None);
    number_->setFocus();
    return;
  }
  result_->clear();
  const qint64 prefix = number.left(kPrefixDigits).toLongLong();
  ui::runCommand(prompter_, windowTitle(), [&] {
    result_->setPlainText(phoneRegionLines(findPhoneRegion(connection_, prefix)).join(u'\n'));
  });
}

void showPhoneLookUp(data::Connection& connection, ui::Prompter& prompter, QWidget* parent) {
  // A library without the prefix table fails this check inside runCommand, which reports it, so
  // the dialog never opens.
  if (!ui::runCommand(prompter, QStringLiteral("手机归属地查询"),
                      [&] { checkPhonePrefixTable(connection); }))
    return;
  TfrmMod lookUp(connection, prompter, parent);
  lookUp.exec();
}

}  // namespace qor::collab
