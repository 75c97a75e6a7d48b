/*
 * Opens grid applications through a real TfrmMain. The fixture creates two tables, puts one row
 * into 设备 and registers two grid applications (Flag "1") on them. It finds grid windows by
 * scanning every visible widget named "frmDBGrid". The tests check that a tree double click reuses
 * the single grid window while a bar button adds another, that a bare library puts grids into the
 * MDI area, and that the relation command uses the application of the last grid window.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "DispatchFixture.h"
#include "definition/windows/TfrmRelation.h"
#include "shell/windows/MainStatusBar.h"
#include "shell/windows/TfrmMain.h"

using qor::shell::MainStatusBar;
using qor::shell::NavigationEntry;
using qor::shell::TfrmMain;
using qor::test::DispatchTest;

namespace {

// Grid applications opened through the real main window: the tree reuses the grid window
// opened last, the bar opens another one.
class DispatchGridWindows : public DispatchTest {
 protected:
  DispatchGridWindows() {
    // The table names are spliced into the SQL with arg, not bound as parameters.
    for (const char* table : {"设备", "人员名单"})
      f.connection.exec(
          QStringLiteral("create table %1 (编号 varchar(10), 名称 varchar(20))").arg(table));
    f.connection.exec("insert into 设备 values ('0001', '打印机')");
    addApplication("设备管理", "1", "设备");
    addApplication("人员名册", "1", "人员名单");
    f.context.state.libraryOpen = true;
    logIn("admin", 0);
  }
  ~DispatchGridWindows() override {
    // Deleting the visible grid windows keeps them out of the next test's allWidgets scan.
    for (QMainWindow* grid : gridWindows()) delete grid;
  }

  void openFrom(NavigationEntry::Source source, const QString& title) {
    NavigationEntry entry;
    entry.source = source;
    entry.caption = title;
    entry.image = 3;
    window.opener()->open(entry);
  }
  static QList<QMainWindow*> gridWindows() {
    QList<QMainWindow*> windows;
    for (QWidget* widget : QApplication::allWidgets())
      if (widget->objectName() == "frmDBGrid" && widget->isVisible())
        windows.append(static_cast<QMainWindow*>(widget));
    return windows;
  }
  static QStringList captions() {
    QStringList result;
    for (QMainWindow* grid : gridWindows()) result.append(grid->windowTitle());
    // Sorting makes the comparison independent of the order in which windows were created.
    result.sort();
    return result;
  }

  TfrmMain window{f.context};
};

TEST_F(DispatchGridWindows, TreeReusesTheLastGridWindowAndTheBarOpensAnother) {
  openFrom(NavigationEntry::Source::TreeDoubleClick, "设备管理");
  EXPECT_EQ(captions(), QStringList{"设备管理"});
  // The single row inserted into 设备 shows up as 记录数:1.
  EXPECT_EQ(window.statusPanels()->panelText(MainStatusBar::ActiveWindow), "记录数:1");

  openFrom(NavigationEntry::Source::TreeDoubleClick, "人员名册");
  EXPECT_EQ(captions(), QStringList{"人员名册"});

  openFrom(NavigationEntry::Source::BarButton, "设备管理");
  EXPECT_EQ(captions(), (QStringList{"人员名册", "设备管理"}));
  EXPECT_TRUE(gridWindows().first()->windowFlags() & Qt::WindowStaysOnTopHint);
  const QMdiArea& workArea = *window.mdiArea();
  for (QMainWindow* grid : gridWindows())
    EXPECT_EQ(grid->geometry(), QRect(workArea.mapToGlobal(QPoint(0, 0)), workArea.size()));
}

TEST_F(DispatchGridWindows, BareLibraryOpensGridWindowsAsChildrenOfTheMainWindow) {
  f.context.state.bareLibrary = true;
  // This calls the grid target directly with OpenNew, bypassing navigation entries.
  window.opener()->targets().openGrid({"设备", "设备", ""}, qor::shell::GridPlacement::OpenNew);
  ASSERT_EQ(window.mdiArea()->subWindowList().size(), 1);
  EXPECT_EQ(window.mdiArea()->subWindowList().first()->widget()->objectName(), "frmDBGrid");
}

TEST_F(DispatchGridWindows, TheRelationCommandDefinesTheDetailsOfTheLastGridWindowsApplication) {
  QAction* relation = window.action("actRelation");
  relation->setEnabled(true);
  // Triggering before any grid window exists must have no effect and raise no dialog.
  relation->trigger();  // nothing without a grid window
  openFrom(NavigationEntry::Source::BarButton, "人员名册");
  openFrom(NavigationEntry::Source::BarButton, "设备管理");
  relation->setEnabled(true);  // the window here has no library open
  QString shownFor;
  // The handler is registered before the trigger so that it catches the dialog when it is shown;
  // reject closes it without saving.
  qor::test::whenModal<qor::definition::TfrmRelation>([&](qor::definition::TfrmRelation* dialog) {
    shownFor = dialog->findChild<QLineEdit*>("edtTitle")->text();
    dialog->reject();
  });
  relation->trigger();
  EXPECT_EQ(shownFor, "设备管理");
}

}  // namespace
