#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace qor::ui {

// Memo texts are stored with CR LF between their lines, as the programs have always
// written them; the edit itself works with plain line feeds.
inline QString memoText(const QPlainTextEdit& edit) {
  return edit.toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

inline void showMemoText(QPlainTextEdit& edit, const QString& stored) {
  edit.setPlainText(QString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

}  // namespace qor::ui
