#include "grid/windows/TfrmRecord.h"

#include <QCheckBox>
#include <QPoint>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "grid/ReceiverList.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Named.h"

namespace qor::grid {

namespace {

constexpr int kBoxesPerColumn = 20;
constexpr int kColumnWidth = 120;
constexpr int kRowHeight = 20;
constexpr int kMargin = 10;

// Boxes run down in columns of 20; the first column starts 10 pixels down, later ones at
// the very top.
QPoint nameBoxPosition(int index) {
  const int column = index / kBoxesPerColumn;
  const int row = index % kBoxesPerColumn;
  const int top = column == 0 ? kMargin : 0;
  return {kMargin + column * kColumnWidth, top + row * kRowHeight};
}

QStringList firstColumn(data::Connection& connection, const QString& sql) {
  QStringList names;
  const auto rows = data::openRecordset(connection, sql);
  for (rows->first(); !rows->eof(); rows->next()) names << rows->value(0).toString();
  return names;
}

QWidget* scrolledPage(QTabWidget& pages, const QString& title, const char* name) {
  auto* page = ui::named(new QWidget, name);
  auto* scroller = new QScrollArea(&pages);
  scroller->setWidget(page);
  scroller->setWidgetResizable(false);
  pages.addTab(scroller, title);
  return page;
}

}  // namespace

TfrmRecord::TfrmRecord(data::Connection& connection, ui::Prompter& prompter,
                       QStringList receiverList, ReceiverMode mode, QWidget* parent)
    : QDialog(parent),
      connection_(connection),
      prompter_(prompter),
      receiverList_(std::move(receiverList)),
      mode_(mode) {
  setObjectName(QStringLiteral("frmRecord"));
  setWindowTitle(mode_ == ReceiverMode::ViewOnly ? QStringLiteral("查看记录授权情况")
                                                 : QStringLiteral("选择接收消息用户"));
  pages_ = ui::named(new QTabWidget(this), "PageControl1");
  userPage_ = scrolledPage(*pages_, QStringLiteral("用户"), "TabSheet1");
  groupPage_ = scrolledPage(*pages_, QStringLiteral("用户组"), "TabSheet2");

  auto* okButton = ui::named(new QPushButton(QStringLiteral("确认"), this), "btnOK");
  auto* cancelButton = ui::named(new QPushButton(QStringLiteral("取消"), this), "btnCancel");
  auto* closeButton = ui::named(new QPushButton(QStringLiteral("关闭(&C)"), this), "btnClose");
  const bool viewOnly = mode_ == ReceiverMode::ViewOnly;
  okButton->setVisible(!viewOnly);
  cancelButton->setVisible(!viewOnly);
  closeButton->setVisible(viewOnly);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addLayout(ui::buttonRow({okButton, cancelButton, closeButton}));
  resize(520, 480);

  connect(okButton, &QPushButton::clicked, this, &TfrmRecord::btnOKClick);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmRecord::loadNames() {
  Receivers names;
  const bool loaded = ui::runCommand(prompter_, windowTitle(), [&] {
    names.users =
        firstColumn(connection_, QStringLiteral("select uid from usys_Users order by id"));
    names.groups = firstColumn(connection_, QStringLiteral("select GroupName from usys_usergroup"));
  });
  if (!loaded) return;
  userBoxes_ = addNameBoxes(*userPage_, names.users);
  groupBoxes_ = addNameBoxes(*groupPage_, names.groups);
}

QList<QCheckBox*> TfrmRecord::addNameBoxes(QWidget& page, const QStringList& names) {
  QList<QCheckBox*> boxes;
  QRect used;
  for (const QString& name : names) {
    auto* box = new QCheckBox(name, &page);
    box->move(nameBoxPosition(int(boxes.size())));
    box->resize(kColumnWidth - kMargin, kRowHeight);
    box->setChecked(listNames(receiverList_, name));
    box->setEnabled(mode_ == ReceiverMode::Choose);
    used |= box->geometry();
    boxes << box;
  }
  page.resize(used.right() + kMargin, used.bottom() + kMargin);
  return boxes;
}

QStringList TfrmRecord::tickedNames(const QList<QCheckBox*>& boxes) {
  QStringList names;
  for (const QCheckBox* box : boxes)
    if (box->isChecked()) names << box->text();
  return names;
}

void TfrmRecord::btnOKClick() {
  receiverList_ = receiverListLines({tickedNames(userBoxes_), tickedNames(groupBoxes_)});
  accept();
}

bool pickReceivers(data::Connection& connection, ui::Prompter& prompter, QStringList& receiverList,
                   ReceiverMode mode, QWidget* parent) {
  TfrmRecord dialog(connection, prompter, receiverList, mode, parent);
  dialog.loadNames();
  if (dialog.exec() != QDialog::Accepted) return false;
  receiverList = dialog.receiverList();
  return true;
}

}  // namespace qor::grid
