/*
 * Opens what a document field's edit holds when the edit is double-clicked. The trimmed text is
 * resolved and vetted by the grid's link rules, then handed to the desktop.
 */
#include "forms/windows/DocumentOpener.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLineEdit>

#include "grid/LinkTarget.h"
#include "grid/commands/DesktopPrompts.h"

namespace qor::forms {

DocumentOpener::DocumentOpener(QLineEdit& edit, ui::Prompter& prompter, QString programFolder)
    : QObject(&edit), edit_(edit), prompter_(prompter), programFolder_(std::move(programFolder)) {
  edit_.installEventFilter(this);
}

bool DocumentOpener::eventFilter(QObject* watched, QEvent* event) {
  // Returning true consumes every double click, so the edit itself never handles one. All other
  // events pass on unchanged.
  if (event->type() == QEvent::MouseButtonDblClick) {
    open();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void DocumentOpener::open() {
  const QUrl target = grid::linkTarget(edit_.text().trimmed(), programFolder_);
  // Nothing opens when the text resolves to an empty target or when linkMayOpen declines it.
  if (!target.isEmpty() && grid::linkMayOpen(prompter_, target)) QDesktopServices::openUrl(target);
}

}  // namespace qor::forms
