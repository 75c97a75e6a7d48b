#include "collab/windows/TfrmpubInform.h"

#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "collab/NoticeSending.h"
#include "grid/windows/TfrmRecord.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"

namespace qor::collab {

namespace {
const QString kPromptCaption = QStringLiteral("系统提示");
}

TfrmpubInform::TfrmpubInform(data::Connection& connection, ui::Prompter& prompter, QWidget* parent)
    : QDialog(parent), connection_(connection), prompter_(prompter) {
  setObjectName(QStringLiteral("frmpubInform"));
  setWindowTitle(QStringLiteral("消息发送"));
  title_ = ui::named(new QLineEdit(this), "title");
  content_ = ui::named(new QPlainTextEdit(this), "content");
  editor_ = ui::named(new QLineEdit(QStringLiteral("system"), this), "editor");

  auto* range = ui::named(new QGroupBox(QStringLiteral("接受对象"), this), "RadioGroup1");
  everybody_ = ui::named(new QRadioButton(QStringLiteral("全部"), range), "rbAll");
  chosen_ = ui::named(new QRadioButton(QStringLiteral("设置"), range), "rbChosen");
  everybody_->setChecked(true);
  auto* rangeLayout = new QHBoxLayout(range);
  rangeLayout->addWidget(everybody_);
  rangeLayout->addWidget(chosen_);
  rangeLayout->addStretch();

  auto* send = ui::named(new QPushButton(QStringLiteral("发消息"), this), "btnSend");
  send->setToolTip(QStringLiteral("发送消息"));
  auto* cancel = ui::named(new QPushButton(QStringLiteral("取消发送"), this), "btnCancel");

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("标题"), title_);
  fields->addRow(QStringLiteral("内容"), content_);
  fields->addRow(QStringLiteral("发送人"), editor_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(range);
  layout->addLayout(ui::buttonRow({send, cancel}));
  resize(480, 360);

  connect(chosen_, &QRadioButton::clicked, this, &TfrmpubInform::chooseRecipients);
  connect(send, &QPushButton::clicked, this, &TfrmpubInform::btnSendClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmpubInform::chooseRecipients() {
  QStringList list;
  for (const QString& line : pickerList_) list << line.trimmed();
  if (grid::pickReceivers(connection_, prompter_, list, grid::ReceiverMode::Choose, this))
    pickerList_ = list;
}

bool TfrmpubInform::draftIsComplete() {
  if (title_->text().trimmed().isEmpty()) {
    prompter_.inform(kPromptCaption, QStringLiteral("标题不能为空"));
    return false;
  }
  if (content_->toPlainText().trimmed().isEmpty()) {
    prompter_.inform(kPromptCaption, QStringLiteral("内容不能为空"));
    return false;
  }
  return true;
}

void TfrmpubInform::btnSendClick() {
  if (!draftIsComplete()) return;
  if (prompter_.message(kPromptCaption, QStringLiteral("确定要发送吗？"), ui::Icon::Information,
                        ui::Button::Yes | ui::Button::No) != ui::Button::Yes)
    return;
  const NoticeDraft draft{title_->text(), content_->toPlainText(), editor_->text(),
                          QDateTime::currentDateTime()};
  const bool sent = ui::runCommand(prompter_, windowTitle(), [&] {
    const QStringList recipients =
        chosen_->isChecked() ? expandRecipients(connection_, pickerList_) : QStringList();
    sendNotice(connection_, draft, recipients);
  });
  if (sent) accept();
}

void showNoticeEditor(data::Connection& connection, ui::Prompter& prompter, QWidget* parent) {
  TfrmpubInform editor(connection, prompter, parent);
  editor.exec();
}

}  // namespace qor::collab
