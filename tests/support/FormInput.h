#pragma once

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QTest>
#include <QUrl>
#include <QWidget>

namespace qor::test {

// The user's input to a data form's controls, as real events.

template <typename W = QWidget>
W* formControl(const QObject& window, const QString& name) {
  auto* widget = window.findChild<W*>(name);
  EXPECT_NE(widget, nullptr) << name.toStdString();
  return widget;
}

inline void clickButton(const QObject& window, const QString& name) {
  QTest::mouseClick(formControl<QAbstractButton>(window, name), Qt::LeftButton);
}

// Types each character as a key press of its own (QTest::keyClicks knows ASCII only).
inline void typeText(QWidget* widget, const QString& text) {
  for (const QChar c : text)
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Selects the edit's text and types over it.
inline void typeOver(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  typeText(edit, text);
}

// A double click on a list's, tree's or grid's cell as the window system delivers it: a
// click, then a press that is a double click.
inline void doubleClickCell(QAbstractItemView& view, QPoint position) {
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, position);
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, position);
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, position);
}

// A right click's menu request on the widget; answers the pop-up menu it shows.
inline QMenu* openContextMenu(QWidget* widget, const QString& menuName) {
  // A scrolling control hears the mouse on its viewport.
  auto* area = qobject_cast<QAbstractScrollArea*>(widget);
  QWidget* clicked = area ? area->viewport() : widget;
  const QPoint at = clicked->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, clicked->mapToGlobal(at));
  QApplication::sendEvent(clicked, &event);
  auto* menu = widget->findChild<QMenu*>(menuName);
  EXPECT_TRUE(menu && menu->isVisible()) << menuName.toStdString();
  return menu;
}

inline void clickMenuItem(QMenu* menu, const QString& actionName) {
  QAction* action = menu->findChild<QAction*>(actionName);
  ASSERT_NE(action, nullptr) << actionName.toStdString();
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

// Takes what the program hands the desktop (files, web and mail addresses) instead of the
// desktop, while it lives.
class DesktopCatcher : public QObject {
  Q_OBJECT

 public:
  DesktopCatcher() {
    for (const char* scheme : kSchemes)
      QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "take");
  }
  ~DesktopCatcher() override {
    for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
  }
  QList<QUrl> opened;

 public slots:
  void take(const QUrl& url) { opened.append(url); }

 private:
  static constexpr const char* kSchemes[] = {"file", "http", "https", "mailto"};
};

}  // namespace qor::test
