#pragma once

#include <gtest/gtest.h>
#include <QList>
#include <QString>
#include <QUrl>
#include <memory>

#include "DemoLibrary.h"
#include "core/library/AppContext.h"
#include "core/library/LibraryFile.h"
#include "grid/windows/GridHost.h"
#include "grid/windows/TfrmDBGrid.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/LibraryPassword.h"
#include "shell/dispatch/ApplicationRow.h"
#include "shell/dispatch/ApplicationValues.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace qor::test {

inline const QString kRegister = QStringLiteral("设备管理");

// The demo library and admin's grid window over its register (360 items).
class DemoRegisterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings::IniFile ini(dir.file("qor2000.ini"));
    const QString path = dir.file(demo::kLibraryFileName);
    demo::createDemoLibrary(path, settings::libraryPassword(ini), 360);
    core::connectLibraryFile(connection, path, settings::libraryPassword(ini));
    settingsFile = std::make_unique<settings::IniFile>(dir.file("qor2000.ini"));
    context.connection = &connection;
    context.settings = settingsFile.get();
    context.prompter = &prompter;
    context.user.userName = "admin";
    context.user.level = 0;
    const auto row = shell::findApplication(connection, kRegister);
    ASSERT_TRUE(row);
    shell::takeApplication(context.app, *row, connection, context.user, *settingsFile);
    // Templates named inside the program's folder are stored relative to it.
    context.user.programFolder = dir.path();
    openRegister();
    ASSERT_EQ(window->records()->recordCount(), 360);
  }

  // A new grid window over the register, reading what is defined for it now; what it hands
  // the desktop to open is kept in openedUrls.
  void openRegister() {
    const auto row = shell::findApplication(connection, kRegister);
    ASSERT_TRUE(row);
    grid::GridHost host;
    host.openUrl = [this](const QUrl& url) { openedUrls << url; };
    window = std::make_unique<grid::TfrmDBGrid>(context, host);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    window->showApplication(row->mainTable, row->title, QString());
  }

  // The register's 设备编号 in the grid's order.
  QStringList numbers() const {
    QStringList shown;
    const data::Recordset& records = *window->records();
    const int field = records.fieldIndex("设备编号");
    for (int row = 0; row < records.recordCount(); ++row)
      shown << records.valueAt(row, field).toString();
    return shown;
  }

  TempDir dir;
  data::Connection connection;
  std::unique_ptr<settings::IniFile> settingsFile;
  ScriptedPrompter prompter;
  core::AppContext context;
  QList<QUrl> openedUrls;
  std::unique_ptr<grid::TfrmDBGrid> window;
};

}  // namespace qor::test
