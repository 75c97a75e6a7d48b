/*
 * Tests IniFile, which reads and writes INI settings. Section and key names match without regard
 * to case, and typed reads fall back to a given default. Each write re-reads the file and saves it
 * by renaming a new file into place. A save keeps comments, blank lines and lines it cannot parse,
 * writes CRLF line ends in UTF-8, and can read GB18030 files and UTF-8 files with a BOM. Values
 * that would break the line format are quoted and escaped; fixed and random sets of them are
 * checked through expectValuesSurviveASave.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QRandomGenerator>

#include <filesystem>

#include "platform/settings/IniFile.h"
#include "platform/text/Encoding.h"
#include "platform/ui/WindowsColors.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

using qor::settings::IniFile;
using qor::test::readFile;
using qor::test::writeFile;

TEST(IniFile, NamesCompareWithoutCaseAndWritesKeepOtherLines) {
  qor::test::TempDir dir;
  const QString path = dir.file("qor2000.ini");
  ASSERT_TRUE(
      writeFile(path,
                "; settings\r\n[QOR2000]\r\nAppTitle=办公设备管理\r\nthis line is broken\r\n"
                "Mutex=1\r\n\r\n[Login]\r\nUserName=系统管理员\r\n"));
  IniFile ini(path);
  EXPECT_EQ(ini.readString("qor2000", "apptitle"), QString("办公设备管理"));
  EXPECT_TRUE(ini.readBool("QOR2000", "MUTEX", false));
  // keys() keeps the file's own spelling and order and skips the line without an '='.
  EXPECT_EQ(ini.keys("qor2000"), QStringList({"AppTitle", "Mutex"}));

  ASSERT_TRUE(ini.writeString("qor2000", "MUTEX", "0"));
  ASSERT_TRUE(ini.writeInteger("login", "SkinID", 2));
  ASSERT_TRUE(ini.writeString("Message", "Time", "5"));
  // A changed key keeps its place. A new key goes after its section's last key and before the
  // blank line. A new section is appended after a blank line, and every line ends in CRLF.
  EXPECT_EQ(readFile(path),
            QByteArray("; settings\r\n[QOR2000]\r\nAppTitle=办公设备管理\r\nthis line is broken\r\n"
                       "Mutex=0\r\n\r\n[Login]\r\nUserName=系统管理员\r\nSkinID=2\r\n\r\n"
                       "[Message]\r\nTime=5\r\n"));
}

TEST(IniFile, TypedReadsFallBackToDefaults) {
  qor::test::TempDir dir;
  const QString path = dir.file("a.ini");
  // LF line ends, a line with an empty key and an unclosed section header do not stop the other
  // reads.
  ASSERT_TRUE(writeFile(path, "[s]\nn=12\nbad=abc\nb=0\n=novalue\n[broken\n"));
  IniFile ini(path);
  EXPECT_EQ(ini.readInteger("s", "n", 3), 12);
  // A value that is not an integer gives the default, just as a missing key does.
  EXPECT_EQ(ini.readInteger("s", "bad", 3), 3);
  EXPECT_EQ(ini.readInteger("s", "missing", 7), 7);
  EXPECT_FALSE(ini.readBool("s", "b", true));
  // "0" reads as false. "abc" is neither true nor false, so readBool returns the default, true.
  EXPECT_TRUE(ini.readBool("s", "bad", true));
}

TEST(IniFile, ColoursReadAsWindowsColoursAndShowThroughThePalette) {
  using namespace qor::settings;
  qor::test::TempDir dir;
  const QString path = dir.file("c.ini");
  ASSERT_TRUE(writeFile(path, "[s]\nred=255\nblue=0xFF0000\nface=-16777201\nbad=x\n"));
  IniFile ini(path);
  // Colours are Windows colour values with red in the low byte: 255 is pure red and 0xFF0000 is
  // pure blue. The 0x prefix is accepted on read.
  EXPECT_EQ(ini.readColor("s", "red", wincolor::kBlack), WindowsColor::fromRgb(255, 0, 0));
  EXPECT_EQ(ini.readColor("s", "blue", wincolor::kBlack), WindowsColor::fromRgb(0, 0, 255));
  // A negative value reads as the system colour the test pairs it with, kBtnFace, not as an RGB
  // value.
  EXPECT_EQ(ini.readColor("s", "face", wincolor::kBlack), wincolor::kBtnFace);
  EXPECT_EQ(ini.readColor("s", "bad", wincolor::kWhite), wincolor::kWhite);
  EXPECT_EQ(ini.readColor("s", "missing", wincolor::kWindow), wincolor::kWindow);

  ASSERT_TRUE(ini.writeColor("s", "face", wincolor::kBtnFace));
  ASSERT_TRUE(ini.writeColor("s", "red", WindowsColor::fromRgb(0x12, 0x34, 0x56)));
  // Written colours are decimal: red 0x12, green 0x34, blue 0x56 becomes 0x563412 = 5649426. The
  // system colour writes back as the same negative number, and lines left alone keep their form,
  // such as blue's hex.
  EXPECT_EQ(readFile(path),
            QByteArray("[s]\r\nred=5649426\r\nblue=0xFF0000\r\nface=-16777201\r\nbad=x\r\n"));

  QPalette palette;
  palette.setColor(QPalette::Button, QColor(1, 2, 3));
  palette.setColor(QPalette::Base, QColor(4, 5, 6));
  // toQColor resolves system colours through the given palette (kBtnFace from Button, kWindow from
  // Base), while RGB colours pass straight through.
  EXPECT_EQ(qor::ui::toQColor(wincolor::kBtnFace, palette), QColor(1, 2, 3));
  EXPECT_EQ(qor::ui::toQColor(wincolor::kWindow, palette), QColor(4, 5, 6));
  EXPECT_EQ(qor::ui::toQColor(WindowsColor::fromRgb(0x12, 0x34, 0x56), palette),
            QColor(0x12, 0x34, 0x56));
  // toWindowsColor packs red into the low byte, the reverse of the read above.
  EXPECT_EQ(qor::ui::toWindowsColor(QColor(0x12, 0x34, 0x56)).value(), 0x563412u);
}

TEST(IniFile, ReadsGb18030AndUtf8WithBomAndWritesUtf8) {
  qor::test::TempDir dir;
  const QString gbPath = dir.file("gb.ini");
  ASSERT_TRUE(writeFile(gbPath, qor::text::toGb18030("[Login]\r\nUserName=系统管理员\r\n")));
  IniFile gb(gbPath);
  EXPECT_EQ(gb.readString("login", "username"), QString("系统管理员"));
  ASSERT_TRUE(gb.writeString("Login", "SkinID", "3"));
  // The GB18030 bytes are decoded on read, and after a write the whole file is UTF-8 without a
  // BOM.
  EXPECT_EQ(QString::fromUtf8(readFile(gbPath)),
            QString("[Login]\r\nUserName=系统管理员\r\nSkinID=3\r\n"));

  const QString bomPath = dir.file("bom.ini");
  ASSERT_TRUE(writeFile(bomPath, "\xEF\xBB\xBF[资源]\nInfoPlat=资源中心\n"));
  // The BOM is skipped, so the first section name is read as 资源 and not with a leading mark.
  EXPECT_EQ(IniFile(bomPath).readString("资源", "infoplat"), QString("资源中心"));
}

TEST(IniFile, PrivateFilesAreOwnerOnly) {
  qor::test::TempDir dir;
  const QString path = dir.file("secret.ini");
  IniFile ini(path);
  ini.setPrivate(true);
  ASSERT_TRUE(ini.writeString("DATABASE", "password", "x"));
  // A private file loses group and other read permission on save, and a fresh reader can still
  // read the value back.
  EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
  EXPECT_EQ(IniFile(path).readString("database", "PASSWORD"), QString("x"));
}

TEST(IniFile, AFailedSaveIsReported) {
  qor::test::TempDir dir;
  // A path below a regular file cannot be written, whoever runs the test.
  ASSERT_TRUE(writeFile(dir.file("plain"), "not a folder"));
  IniFile ini(dir.file("plain/qor2000.ini"));
  // The write reports failure and errorString explains it, while the regular file in the way keeps
  // its bytes.
  EXPECT_FALSE(ini.writeString("Login", "UserName", "张三"));
  EXPECT_FALSE(ini.errorString().isEmpty());
  EXPECT_EQ(readFile(dir.file("plain")), QByteArray("not a folder"));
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
  // Each object re-reads the file before saving. The second object's keys therefore survive, and
  // first's delete removes only Time, leaving an empty [Message] header.
  ASSERT_TRUE(first.deleteKey("Message", "Time"));
  EXPECT_EQ(readFile(path),
            QByteArray("[Login]\r\nUserName=张三\r\nSkinID=2\r\n\r\n[Message]\r\n"));
}

TEST(IniFile, DeleteAndEraseKeepTheRest) {
  qor::test::TempDir dir;
  const QString path = dir.file("d.ini");
  ASSERT_TRUE(writeFile(path, "[a]\nx=1\ny=2\n[b]\nz=3\n"));
  IniFile ini(path);
  ASSERT_TRUE(ini.deleteKey("A", "X"));
  ASSERT_TRUE(ini.eraseSection("B"));
  // Names match without regard to case here too. Erasing a section removes its header and keys,
  // and sections() lists what remains.
  EXPECT_EQ(readFile(path), QByteArray("[a]\r\ny=2\r\n"));
  EXPECT_EQ(ini.sections(), QStringList({"a"}));
}

namespace {

// Writes each value under its own key, then reads every one back from a fresh reader.
void expectValuesSurviveASave(const QStringList& values) {
  qor::test::TempDir dir;
  const QString path = dir.file("values.ini");
  {
    // The scope ends the writer before a fresh reader opens the file, so the values are read from
    // disk.
    IniFile ini(path);
    for (qsizetype i = 0; i < values.size(); ++i)
      ASSERT_TRUE(ini.writeString("Values", QString::number(i), values[i]));
  }
  const IniFile reread(path);
  // The key count shows that no value was split into extra lines that parse as keys.
  EXPECT_EQ(reread.keys("Values").size(), values.size());
  for (qsizetype i = 0; i < values.size(); ++i)
    EXPECT_EQ(reread.readString("Values", QString::number(i)), values[i]) << "value " << i;
}

}  // namespace

TEST(IniFile, HostileValuesReadBackAsWritten) {
  // Line breaks, edge spaces, quotes, backslashes, a NUL, and text shaped like a section, comment
  // or key must all come back unchanged. None of them may add entries; the DATABASE value would
  // add a password key if it were written raw.
  const QStringList values = {
      "two\r\nlines",
      "lone\nfeed",
      "lone\rreturn",
      "Evil\r\n[DATABASE]\r\npassword=x",
      " leading",
      "trailing ",
      "\t",
      QString(QChar(0xA0)) + "%no-break%" + QChar(0xA0),
      "\"quoted\"",
      "\"",
      "\"open",
      "close\"",
      "\"\"",
      "C:\\new\\rates\\",
      "\\n stays",
      "a\\\nb",
      QString("nul") + QChar(u'\0') + "inside",
      "key=value;x",
      "[section]",
      "; comment",
      "=",
      "",
      " ",
      "密码 ",
      "\\",
      "\\\"",
  };
  expectValuesSurviveASave(values);
}

TEST(IniFile, OrdinaryValuesAreWrittenAsTheyAre) {
  qor::test::TempDir dir;
  const QString path = dir.file("plain.ini");
  IniFile ini(path);
  // Values needing no escape are written raw, backslashes and inner quotes included.
  ASSERT_TRUE(ini.writeString("s", "path", "C:\\qor\\new\\办公设备.qor"));
  ASSERT_TRUE(ini.writeString("s", "odd", "say \"hi\""));
  ASSERT_TRUE(ini.writeString("s", "blank", " x"));
  ASSERT_TRUE(ini.writeString("s", "lines", "a\r\nb\\n"));
  // A leading space forces quotes. A line break forces quotes plus escapes: CR becomes \r, LF
  // becomes \n and a backslash becomes \\.
  EXPECT_EQ(QString::fromUtf8(readFile(path)),
            "[s]\r\npath=C:\\qor\\new\\办公设备.qor\r\nodd=say \"hi\"\r\nblank=\" x\"\r\n"
            "lines=\"a\\r\\nb\\\\n\"\r\n");
}

TEST(IniFile, RandomValuesReadBackAsWritten) {
  // A fixed seed makes every run produce the same 250 values, so a failure can be repeated.
  QRandomGenerator random(20061231);
  // Characters the settings care about come often; any other code point now and then.
  const QString special =
      QStringLiteral(" \t\r\n\"\\=;[]%rn0") + QChar(0xA0) + QChar(0x3000) + QChar(0);
  QStringList values;
  for (int i = 0; i < 250; ++i) {
    QString value;
    // Lengths run from 0 to 11. Half the characters come from the special set, a quarter from
    // Latin-1 and a quarter from all of Unicode.
    const int length = random.bounded(12);
    for (int j = 0; j < length; ++j) {
      const int pick = random.bounded(4);
      if (pick < 2) {
        value += special[random.bounded(int(special.size()))];
      } else if (pick == 2) {
        value += QChar(random.bounded(0x100));
      } else {
        char32_t code = random.bounded(0x110000);
        // Surrogate code points are not characters on their own, so any draw in that range becomes
        // U+4E2D.
        if (code >= 0xD800 && code < 0xE000) code = 0x4E2D;
        value += QString::fromUcs4(&code, 1);
      }
    }
    values << value;
  }
  expectValuesSurviveASave(values);
}
