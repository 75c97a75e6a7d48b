#include <gtest/gtest.h>
#include <QFile>

#include "grid/DesktopOpening.h"
#include "grid/LinkTarget.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

using qor::grid::Opening;

namespace {

const char* nameOf(Opening opening) {
  switch (opening) {
    case Opening::Open:
      return "opened";
    case Opening::Ask:
      return "asked";
    case Opening::Refuse:
      return "refused";
  }
  return "?";
}

TEST(DesktopOpening, AttachmentsOpenOnlyUnderAPlainExtensionThatCannotRun) {
  const QByteArray text("报告正文");
  const struct {
    const char* extension;
    QByteArray contents;
    Opening expected;
  } cases[] = {
      {".doc", text, Opening::Open},
      {".XLSX", text, Opening::Open},
      {".jpge", text, Opening::Open},
      {".sh", text, Opening::Refuse},
      {".desktop", text, Opening::Refuse},
      {".EXE", text, Opening::Refuse},
      {".AppImage", text, Opening::Refuse},
      {".py", text, Opening::Refuse},
      {".doc;sh", text, Opening::Refuse},
      {"/../x.doc", text, Opening::Refuse},
      {".d o c", text, Opening::Refuse},
      {".toolongext", text, Opening::Refuse},
      {"doc", text, Opening::Refuse},  // no dot: not an extension
      {".", text, Opening::Refuse},
      {".txt", QByteArray("#!/bin/sh\nrm -rf ~\n"), Opening::Refuse},
      {".doc",
       QByteArray("\x7f"
                  "ELF\x02\x01\x01",
                  7),
       Opening::Refuse},
      {".pdf", QByteArray("MZ\x90\x00", 4), Opening::Refuse},
      {".txt", QByteArray("[Desktop Entry]\nExec=xterm\n"), Opening::Refuse},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(nameOf(qor::grid::attachmentOpening(QString::fromUtf8(c.extension), c.contents)),
                 nameOf(c.expected))
        << c.extension;
}

TEST(DesktopOpening, LinksOpenWebAndMailAddressesAskForTheRestAndNeverRunAFile) {
  qor::test::TempDir folder;
  ASSERT_TRUE(qor::test::writeFile(folder.file("说明.doc"), "正文"));
  ASSERT_TRUE(qor::test::writeFile(folder.file("安装.sh"), "echo"));
  ASSERT_TRUE(qor::test::writeFile(folder.file("工具"), "echo"));
  ASSERT_TRUE(QFile::setPermissions(folder.file("工具"),
                                    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  ASSERT_TRUE(qor::test::writeFile(folder.file("程序.txt"), QByteArray("\x7f"
                                                                       "ELF\x02",
                                                                       5)));
  const struct {
    const char* cell;
    Opening expected;
  } cases[] = {
      {"http://www.example.com/a.html", Opening::Open},
      {"HTTPS://example.com", Opening::Open},
      {"张三@example.com", Opening::Open},
      {"ftp://example.com/a.doc", Opening::Ask},
      {"smb://server/share", Opening::Ask},
      {"说明.doc", Opening::Ask},
      {".", Opening::Ask},  // the program folder itself
      {"缺少的文件.doc", Opening::Ask},
      {"安装.sh", Opening::Refuse},
      {"工具", Opening::Refuse},
      {"程序.txt", Opening::Refuse},
      {"启动.desktop", Opening::Refuse},  // refused by its type, present or not
  };
  for (const auto& c : cases) {
    const QUrl target = qor::grid::linkTarget(QString::fromUtf8(c.cell), folder.path());
    EXPECT_STREQ(nameOf(qor::grid::linkOpening(target)), nameOf(c.expected)) << c.cell;
  }
  EXPECT_EQ(qor::grid::linkOpening(QUrl::fromLocalFile(folder.file("说明.doc"))), Opening::Ask);
  EXPECT_EQ(qor::grid::linkOpening(QUrl::fromLocalFile(folder.file("安装.sh"))), Opening::Refuse);
}

}  // namespace
