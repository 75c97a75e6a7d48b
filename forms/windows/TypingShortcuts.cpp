/*
 * Gives a window four shortcuts that type the current date, the current time, the user's name or
 * the date and time into whichever of its widgets has the focus. The text is delivered as
 * synthetic key presses and releases, one pair a character, so the focused widget handles it as if
 * it had been typed.
 */
#include "forms/windows/TypingShortcuts.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QWidget>
#include <functional>

namespace qor::forms {
namespace {

// Each character a key press and release of its own, as typing gives them.
void typeIntoFocus(const QWidget& window, const QString& text) {
  QWidget* focused = QApplication::focusWidget();
  // With no focus, or the focus in another window, nothing is typed.
  if (!focused || !window.isAncestorOf(focused)) return;
  for (const QChar c : text) {
    // The key code is left unknown: the widget takes the character from the event's text.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(focused, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(focused, &release);
  }
}

struct Shortcut {
  const char* name;
  QString caption;
  const char* keys;
  std::function<QString()> text;
};

}  // namespace

void addTypingShortcuts(QWidget& window, const QString& userName) {
  const QList<Shortcut> shortcuts{
      {"typeDate", QStringLiteral("日期"), "Ctrl+D",
       [] { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }},
      {"typeTime", QStringLiteral("时间"), "Ctrl+T",
       [] { return QTime::currentTime().toString(QStringLiteral("hh:mm:ss")); }},
      {"typeUser", QStringLiteral("当前用户"), "Ctrl+U", [userName] { return userName; }},
      {"typeDateTime", QString(), "Ctrl+N",
       [] { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }},
  };
  for (const Shortcut& shortcut : shortcuts) {
    auto* action = new QAction(shortcut.caption, &window);
    action->setObjectName(QLatin1String(shortcut.name));
    action->setShortcut(QKeySequence(QLatin1String(shortcut.keys)));
    // The shortcut fires while any widget of this window has the focus.
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &window,
                     [&window, text = shortcut.text] { typeIntoFocus(window, text()); });
    window.addAction(action);
  }
}

}  // namespace qor::forms
