#include <gtest/gtest.h>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "ShellFixture.h"
#include "definition/windows/TfrmImportTable.h"
#include "shell/navigation/NavigationPanel.h"
#include "shell/windows/TfrmMain.h"
#include "support/BuildPaths.h"

using qor::definition::TfrmImportTable;
using qor::shell::TfrmMain;

namespace {

QStringList tableNames(const QTreeWidget& tables) {
  QStringList names;
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tables)); *it; ++it)
    names << (*it)->text(0);
  return names;
}

// "导入数据表" of the main window: the system user imports a dBase table into the library
// and finds it in the table list.
TEST(ImportTableCommand, ImportsIntoTheLibraryAndListsTheNewTable) {
  qor::test::ShellFixture f;
  f.context.arguments = {f.libraryPath()};
  TfrmMain window(f.context);
  EXPECT_FALSE(window.action("actImportTable")->isEnabled());
  qor::test::loginWhenAsked("admin", "");
  window.FormActivate();
  ASSERT_TRUE(f.context.state.libraryOpen);
  ASSERT_TRUE(window.action("actImportTable")->isEnabled());

  qor::test::whenModal<TfrmImportTable>([](TfrmImportTable* dialog) {
    auto* path = dialog->findChild<QLineEdit*>("sourceFile");
    path->setText(QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/foreign/设备.dbf"));
    emit path->returnPressed();
    dialog->findChild<QPushButton*>("btnStart")->click();
    dialog->findChild<QPushButton*>("btnClose")->click();
  });
  f.prompter.expectMessage("系统提示", "数据表\"设备\"导入成功,导入记录3!",
                           qor::ui::Icon::Information);
  window.action("actImportTable")->trigger();
  EXPECT_TRUE(f.prompter.done());
  EXPECT_TRUE(tableNames(*window.navigation()->tableList()).contains("设备"));
}

// A workbook or a folder of dBase tables opened with "打开" is a bare library of its sheets
// or tables, which cannot take new tables, even where its records can be changed.
TEST(ImportTableCommand, IsNotOfferedForASourceOfAnotherProgram) {
  struct Source {
    QString file;
    int filterIndex;
    QString table;
  };
  const Source sources[] = {{"设备.xlsx", 6, "设备$"}, {"设备.dbf", 3, "设备"}};
  for (const auto& [file, filterIndex, table] : sources) {
    SCOPED_TRACE(file.toStdString());
    qor::test::ShellFixture f;
    TfrmMain window(f.context);
    f.prompter
        .expectMessage("系统提示", "是否关闭当前资源库?", qor::ui::Icon::Question,
                       qor::ui::Button::Yes)
        .expectOpenFile(
            "打开",
            qor::ui::FileChoice{QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/foreign/") + file,
                                filterIndex});
    window.action("actOpen")->trigger();
    EXPECT_TRUE(f.prompter.done());
    ASSERT_TRUE(f.context.state.bareLibrary);
    EXPECT_TRUE(tableNames(*window.navigation()->tableList()).contains(table));
    EXPECT_FALSE(window.action("actImportTable")->isEnabled());
  }
}

}  // namespace
