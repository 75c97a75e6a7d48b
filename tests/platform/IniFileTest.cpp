#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/settings/IniFile.h"
#include "platform/text/Encoding.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

using qor::settings::IniFile;
using qor::test::readFile;
using qor::test::writeFile;

TEST(IniFile, NamesCompareWithoutCaseAndWritesKeepOtherLines) {
  qor::test::TempDir dir;
  const QString path = dir.file("qor2000.ini");
  ASSERT_TRUE(writeFile(path,
                        "; settings\r\n[QOR2000]\r\nAppTitle=办公设备管理\r\nthis line is broken\r\n"
                        "Mutex=1\r\n\r\n[Login]\r\nUserName=系统管理员\r\n"));
  IniFile ini(path);
  EXPECT_EQ(ini.readString("qor2000", "apptitle"), QString("办公设备管理"));
  EXPECT_TRUE(ini.readBool("QOR2000", "MUTEX", false));
  EXPECT_EQ(ini.keys("qor2000"), QStringList({"AppTitle", "Mutex"}));

  ASSERT_TRUE(ini.writeString("qor2000", "MUTEX", "0"));
  ASSERT_TRUE(ini.writeInteger("login", "SkinID", 2));
  ASSERT_TRUE(ini.writeString("Message", "Time", "5"));
  EXPECT_EQ(readFile(path),
            QByteArray("; settings\r\n[QOR2000]\r\nAppTitle=办公设备管理\r\nthis line is broken\r\n"
                       "Mutex=0\r\n\r\n[Login]\r\nUserName=系统管理员\r\nSkinID=2\r\n\r\n"
                       "[Message]\r\nTime=5\r\n"));
}

TEST(IniFile, TypedReadsFallBackToDefaults) {
  qor::test::TempDir dir;
  const QString path = dir.file("a.ini");
  ASSERT_TRUE(writeFile(path, "[s]\nn=12\nbad=abc\nb=0\nc=255\nface=-16777201\n=novalue\n[broken\n"));
  IniFile ini(path);
  EXPECT_EQ(ini.readInteger("s", "n", 3), 12);
  EXPECT_EQ(ini.readInteger("s", "bad", 3), 3);
  EXPECT_EQ(ini.readInteger("s", "missing", 7), 7);
  EXPECT_FALSE(ini.readBool("s", "b", true));
  EXPECT_TRUE(ini.readBool("s", "bad", true));
  EXPECT_EQ(ini.readColor("s", "c", 0), QColor(255, 0, 0));
  EXPECT_EQ(ini.readColor("s", "missing", qor::settings::wincolor::kWhite), QColor(Qt::white));
  EXPECT_TRUE(ini.readColor("s", "face", 0).isValid());
  EXPECT_EQ(qor::settings::wincolor::fromColor(QColor(0x12, 0x34, 0x56)), 0x563412);
}

TEST(IniFile, ReadsGb18030AndUtf8WithBomAndWritesUtf8) {
  qor::test::TempDir dir;
  const QString gbPath = dir.file("gb.ini");
  ASSERT_TRUE(writeFile(gbPath, qor::text::toGb18030("[Login]\r\nUserName=系统管理员\r\n")));
  IniFile gb(gbPath);
  EXPECT_EQ(gb.readString("login", "username"), QString("系统管理员"));
  ASSERT_TRUE(gb.writeString("Login", "SkinID", "3"));
  EXPECT_EQ(QString::fromUtf8(readFile(gbPath)), QString("[Login]\r\nUserName=系统管理员\r\nSkinID=3\r\n"));

  const QString bomPath = dir.file("bom.ini");
  ASSERT_TRUE(writeFile(bomPath, "\xEF\xBB\xBF[资源]\nInfoPlat=资源中心\n"));
  EXPECT_EQ(IniFile(bomPath).readString("资源", "infoplat"), QString("资源中心"));
}

TEST(IniFile, SavesAtomicallyAndPrivateFilesAreOwnerOnly) {
  qor::test::TempDir dir;
  const QString path = dir.file("secret.ini");
  IniFile ini(path);
  ini.setPrivate(true);
  ASSERT_TRUE(ini.writeString("DATABASE", "password", "x"));
  EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
  // The save goes through a temporary file: a folder that cannot take one leaves the old
  // file whole and reports the failure.
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
  const bool canStillWrite = QFileInfo(dir.path()).isWritable();
  if (!canStillWrite) {
    EXPECT_FALSE(ini.writeString("DATABASE", "password", "y"));
    EXPECT_FALSE(ini.errorString().isEmpty());
  }
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(IniFile(path).readString("database", "PASSWORD"), QString("x"));
}

TEST(IniFile, SaveReplacesTheFileInsteadOfRewritingIt) {
  qor::test::TempDir dir;
  const QString path = dir.file("qor2000.ini");
  ASSERT_TRUE(writeFile(path, "[Login]\r\nSkinID=3\r\n"));
  // A second name for the old file keeps its content only when the save renames a new
  // file into place; writing into the old file would change both names.
  const QString oldName = dir.file("old.ini");
  std::filesystem::create_hard_link(path.toStdString(), oldName.toStdString());
  IniFile ini(path);
  ASSERT_TRUE(ini.writeInteger("Login", "SkinID", 2));
  EXPECT_EQ(readFile(oldName), QByteArray("[Login]\r\nSkinID=3\r\n"));
  EXPECT_EQ(readFile(path), QByteArray("[Login]\r\nSkinID=2\r\n"));
}

TEST(IniFile, WritesKeepKeysAnotherCopyWroteMeanwhile) {
  qor::test::TempDir dir;
  const QString path = dir.file("qor2000.ini");
  IniFile first(path);
  IniFile second(path);
  ASSERT_TRUE(first.writeString("Login", "UserName", "张三"));
  ASSERT_TRUE(second.writeInteger("Login", "SkinID", 2));
  ASSERT_TRUE(second.writeInteger("Message", "Time", 9));
  ASSERT_TRUE(first.deleteKey("Message", "Time"));
  EXPECT_EQ(readFile(path), QByteArray("[Login]\r\nUserName=张三\r\nSkinID=2\r\n\r\n[Message]\r\n"));
}

TEST(IniFile, DeleteAndEraseKeepTheRest) {
  qor::test::TempDir dir;
  const QString path = dir.file("d.ini");
  ASSERT_TRUE(writeFile(path, "[a]\nx=1\ny=2\n[b]\nz=3\n"));
  IniFile ini(path);
  ASSERT_TRUE(ini.deleteKey("A", "X"));
  ASSERT_TRUE(ini.eraseSection("B"));
  EXPECT_EQ(readFile(path), QByteArray("[a]\r\ny=2\r\n"));
  EXPECT_EQ(ini.sections(), QStringList({"a"}));
}
