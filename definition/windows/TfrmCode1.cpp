/*
 * A modal dialog that edits the value lists of an application's fields as plain text, one tab per
 * field. FormActivate reads the pages and appends a QPlainTextEdit, its tab, its memo and its
 * field name in step. Index i therefore means the same page in the tab widget, memos_ and
 * pageFields_. btnOKClick rebuilds the pages from those three lists, saves them all at once, and
 * accepts only when the save succeeds.
 */
#include "definition/windows/TfrmCode1.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "definition/ValueLists.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/MemoText.h"
#include "platform/ui/Named.h"

namespace qor::definition {

TfrmCode1::TfrmCode1(data::Connection& connection, ui::Prompter& prompter, const QString& appTitle,
                     QWidget* parent)
    : QDialog(parent), connection_(connection), prompter_(prompter), appTitle_(appTitle) {
  setObjectName(QStringLiteral("frmCode1"));
  setWindowTitle(appTitle + QStringLiteral("-数据列表维护"));
  pages_ = ui::named(new QTabWidget(this), "PageControl1");
  pages_->setDocumentMode(true);  // flat button tabs
  auto* ok = ui::named(new QPushButton(QStringLiteral("确认"), this), "btnOK");
  auto* cancel = ui::named(new QPushButton(QStringLiteral("取消"), this), "btnCancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addLayout(ui::buttonRow({ok, cancel}));
  resize(260, 340);
  connect(ok, &QPushButton::clicked, this, &TfrmCode1::btnOKClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmCode1::FormActivate() {
  QList<ValueListPage> pages;
  if (!ui::runCommand(prompter_, windowTitle(),
                      [&] { pages = readValueListPages(connection_, appTitle_); }))
    return;
  for (const ValueListPage& page : pages) {
    auto* memo = new QPlainTextEdit(pages_);
    // The memos are named Memo1, Memo2 and so on, in page order.
    memo->setObjectName(QStringLiteral("Memo") + QString::number(memos_.size() + 1));
    ui::showMemoText(*memo, page.text);
    pages_->addTab(memo, page.caption);
    memos_.append(memo);
    // The field name is kept aside because the tab shows only the caption, and saving needs both.
    pageFields_.append(page.field);
  }
}

void TfrmCode1::btnOKClick() {
  QList<ValueListPage> pages;
  // Relies on the three lists being aligned: the tab text gives the caption, pageFields_ the
  // field, and the memo the edited text.
  for (int i = 0; i < memos_.size(); ++i)
    pages.append({pages_->tabText(i), pageFields_[i], ui::memoText(*memos_[i])});
  // A list the library refuses keeps the window open, so nothing typed is lost.
  if (ui::runCommand(prompter_, windowTitle(),
                     [&] { saveValueLists(connection_, appTitle_, pages); }))
    accept();
}

// Returns true only through btnOKClick's accept, which follows a successful save; Cancel rejects.
bool showValueListEditor(data::Connection& connection, ui::Prompter& prompter,
                         const QString& appTitle, QWidget* parent) {
  TfrmCode1 window(connection, prompter, appTitle, parent);
  window.FormActivate();
  return window.exec() == QDialog::Accepted;
}

}  // namespace qor::definition
