#include "platform/ui/ChineseQtTexts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <functional>

#include "platform/ui/Prompter.h"
#include "support/TempDir.h"

namespace {

using qor::ui::Button;

// Runs `action` on the modal dialog of type T that the next call opens, from the dialog's
// own event loop.
template <typename T>
void whenShown(std::function<void(T*)> action) {
  QTimer::singleShot(0, [action] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr) << "no " << T::staticMetaObject.className() << " opened";
    action(dialog);
  });
}

// The texts of a real question's buttons, answered with No.
QStringList questionButtons() {
  QStringList texts;
  whenShown<QMessageBox>([&](QMessageBox* box) {
    for (const QMessageBox::StandardButton button : {QMessageBox::Yes, QMessageBox::No})
      texts << box->button(button)->text();
    box->button(QMessageBox::No)->click();
  });
  qor::ui::WidgetPrompter widgets;
  qor::ui::Prompter& prompter = widgets;
  EXPECT_EQ(prompter.message("系统提示", "是否关闭当前资源库?", qor::ui::Icon::Question,
                             Button::Yes | Button::No),
            Button::No);
  return texts;
}

TEST(ChineseQtTexts, QuestionsFileDialogsAndEditMenusSpeakChineseWhileInstalled) {
  {
    qor::ui::ChineseQtTexts chinese;
    EXPECT_EQ(questionButtons(), QStringList({"是(&Y)", "否(&N)"}));

    qor::test::TempDir dir;
    QString title;
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
      title = dialog->windowTitle();
      dialog->reject();
    });
    qor::ui::WidgetPrompter widgets;
    qor::ui::Prompter& prompter = widgets;
    prompter.saveFile(QString(), dir.path(), "Excel文档(*.xls)|*.xls");
    EXPECT_EQ(title, QString("另存为"));

    QPrinter printer;
    EXPECT_EQ(QPrintPreviewDialog(&printer).windowTitle(), QString("打印预览"));
    EXPECT_EQ(QPrintDialog(&printer).windowTitle(), QString("打印"));

    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList items;
    for (const QAction* action : menu->actions())
      if (!action->isSeparator()) items << action->text().section(u'\t', 0, 0);  // no shortcut
    EXPECT_EQ(items, QStringList({"撤消(&U)", "重做(&R)", "剪切(&T)", "复制(&C)", "粘贴(&P)",
                                  "删除", "全选"}));
  }
  // Gone with the object: a test or a window after it sees Qt's own texts again.
  EXPECT_EQ(questionButtons(), QStringList({"&Yes", "&No"}));
}

}  // namespace
