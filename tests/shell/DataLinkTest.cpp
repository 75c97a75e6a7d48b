#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "ConnectDialogInput.h"
#include "ShellFixture.h"
#include "platform/data/ConnectionString.h"
#include "shell/windows/TfrmConnectdb.h"
#include "shell/windows/TfrmDataLink.h"
#include "support/LibraryFixture.h"

using namespace qor;
using qor::core::DataLinkKind;
using qor::shell::TfrmConnectdb;
using qor::shell::TfrmDataLink;
using qor::test::LibraryFixture;

namespace {

QLineEdit* edit(QWidget& dialog, const char* name) { return dialog.findChild<QLineEdit*>(name); }

void chooseKind(TfrmDataLink& dialog, DataLinkKind kind) {
  dialog.findChild<QComboBox*>("cboKind")->setCurrentIndex(int(kind));
}

}  // namespace

TEST(TfrmDataLink, EnablesTheFieldsOfTheChosenKind) {
  LibraryFixture fixture;
  TfrmDataLink dialog(fixture.prompter());
  EXPECT_TRUE(edit(dialog, "edtFile")->isEnabled());
  EXPECT_FALSE(edit(dialog, "edtServer")->isEnabled());
  chooseKind(dialog, DataLinkKind::PostgreSQL);
  EXPECT_FALSE(edit(dialog, "edtFile")->isEnabled());
  edit(dialog, "edtServer")->setText("h:1");
  edit(dialog, "edtDatabase")->setText("d");
  EXPECT_EQ(dialog.connectionString(),
            "Provider=PostgreSQL;Host=h;Port=1;Database=d;User ID=;Password=");
}

// Connecting a file that is not there would make a new empty database in its place.
TEST(TfrmDataLink, RefusesAnSQLiteFileThatIsNotThere) {
  LibraryFixture fixture;
  const QString missing = fixture.folder() + "/没有.qor";
  const struct {
    QString file;
    QString message;
  } cases[] = {
      {"", "请选择数据库文件!"},
      {missing, "找不到文件“" + missing + "”"},
      {fixture.folder(), "找不到文件“" + fixture.folder() + "”"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    TfrmDataLink dialog(fixture.prompter());
    edit(dialog, "edtFile")->setText(c.file);
    fixture.prompter().expectMessage("系统提示", c.message, ui::Icon::Error);
    dialog.findChild<QPushButton*>("btnOk")->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
  }
  EXPECT_FALSE(QFile::exists(missing));
}

// "其他数据源..." in the connection dialog opens the data-link dialog and connects its source.
TEST(TfrmDataLink, ConnectsAnExistingSQLiteFileFromTheConnectionDialog) {
  LibraryFixture fixture;
  LibraryFixture other;
  const QString path = data::ConnectionString::parse(other.connectionString()).path();
  other.connection().close();
  qor::test::whenModal<TfrmDataLink>([&](TfrmDataLink* dialog) {
    edit(*dialog, "edtFile")->setText(path);
    dialog->findChild<QPushButton*>("btnOk")->click();
  });
  TfrmConnectdb connect(fixture.context(), TfrmConnectdb::Mode::AnySource);
  ASSERT_TRUE(test::chooseDriver(connect, "其他数据源..."));
  EXPECT_EQ(connect.result(), QDialog::Accepted);
  EXPECT_TRUE(fixture.connection().isOpen());
  EXPECT_EQ(data::ConnectionString::parse(fixture.connection().connectionString()).path(), path);
}
