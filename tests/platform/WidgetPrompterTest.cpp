#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "support/TempDir.h"

TEST(WidgetPrompter, SaveDialogAsksBeforeReplacingAFileUnlessToldNot) {
  using qor::ui::ExistingFile;
  qor::test::TempDir dir;
  for (const ExistingFile existing : {ExistingFile::Ask, ExistingFile::Replace}) {
    std::optional<bool> asksBeforeReplacing;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      asksBeforeReplacing = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
      dialog->reject();
    });
    qor::ui::WidgetPrompter prompter;
    EXPECT_EQ(prompter.saveFile(QString(), dir.path(), QStringLiteral("Excel文档(*.xls)|*.xls"), 1,
                                {}, existing),
              std::nullopt);
    EXPECT_EQ(asksBeforeReplacing, existing == ExistingFile::Ask);
  }
}
