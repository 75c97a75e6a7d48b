#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "support/TempDir.h"

TEST(WidgetPrompter, SaveDialogAsksBeforeReplacingAFileUnlessToldNot) {
  qor::test::TempDir dir;
  for (const bool confirm : {true, false}) {
    std::optional<bool> asksBeforeReplacing;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      asksBeforeReplacing = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
      dialog->reject();
    });
    qor::ui::WidgetPrompter prompter;
    EXPECT_EQ(prompter.saveFile(QString(), dir.path(), QStringLiteral("Excel文档(*.xls)|*.xls"), 1,
                                {}, confirm),
              std::nullopt);
    EXPECT_EQ(asksBeforeReplacing, confirm);
  }
}
