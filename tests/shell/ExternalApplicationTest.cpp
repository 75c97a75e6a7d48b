/*
 * Tests external applications, which have Flag "2" and a target in ExeFileName, with the recording
 * targets plugged in. The cases cover a web address, an address opened by title, a music file, a
 * document and a program in the library folder. Results are read from desktop->urls and
 * desktop->programs and from targetsOpened.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include "DispatchFixture.h"

using qor::shell::NavigationEntry;
using qor::test::DispatchTest;

namespace {

class ExternalApplications : public DispatchTest {
 protected:
  ExternalApplications() { plugTargets(); }
  void addExternal(const QString& title, const QString& target) {
    addApplication(title, "2", {}, {{"ExeFileName", target}});
  }
  void clickBarButton(const QString& title) {
    NavigationEntry entry;
    entry.source = NavigationEntry::Source::BarButton;
    entry.caption = title;
    entry.image = 8;
    // Only bar-button entries here set `external`; the tree and menu entries go through openEntry
    // without it.
    entry.external = true;
    opener->open(entry);
  }
  QString inProgramFolder(const QString& name) {
    // An empty file is created in the library folder so the opener finds it there; a failed write
    // fails the test through EXPECT_TRUE.
    const QString path = QDir(f.library.folder()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
  }
};

TEST_F(ExternalApplications, WebAddressGoesToTheBrowserPageWhenItIsOpen) {
  addExternal("门户网站", " www.example.com ");
  openEntry(NavigationEntry::Source::TreeDoubleClick, "门户网站", 8, 0);
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(desktop->urls, QList<QUrl>({QUrl("http://www.example.com")}));

  browserPageOpen = true;
  clickBarButton("门户网站");
  EXPECT_EQ(targetsOpened(), QStringList({"browser:www.example.com"}));
  EXPECT_EQ(desktop->urls.size(), 1);
}

TEST_F(ExternalApplications, OpenByTitleStartsTheTarget) {
  addExternal("公司主页", "http://intranet/index.php");
  opener->openByTitle("公司主页", "2");
  EXPECT_EQ(desktop->urls, QList<QUrl>({QUrl("http://intranet/index.php")}));
}

TEST_F(ExternalApplications, MusicPlaysInTheMediaPlayer) {
  const QString music = inProgramFolder("迎宾曲.MP3");
  addExternal("迎宾曲", "迎宾曲.MP3");
  openEntry(NavigationEntry::Source::MenuItem, "迎宾曲(&M)", 10);
  EXPECT_EQ(targetsOpened(), QStringList({"media:" + music}));
}

TEST_F(ExternalApplications, DocumentInTheProgramFolderOpensFromThere) {
  const QString notes = inProgramFolder("说明.txt");
  addExternal("说明", "说明.txt");
  openEntry(NavigationEntry::Source::TreeDoubleClick, "说明", 10, 0);
  EXPECT_EQ(desktop->urls, QList<QUrl>({QUrl::fromLocalFile(notes)}));
}

TEST_F(ExternalApplications, ProgramStartsUnlessItsWindowIsUp) {
  const QString tool = inProgramFolder("计算器");
  // The owner-execute bit is what makes the file count as a program to start.
  QFile::setPermissions(tool, QFile::permissions(tool) | QFileDevice::ExeOwner);
  addExternal("计算器", "计算器");
  openEntry(NavigationEntry::Source::TreeDoubleClick, "计算器", 10, 0);
  EXPECT_EQ(desktop->programs, QStringList({tool}));

  // A window already up with the caption stops a second start.
  desktop->windows.append("计算器");
  openEntry(NavigationEntry::Source::TreeDoubleClick, "计算器", 10, 0);
  EXPECT_EQ(desktop->programs.size(), 1);
}

}  // namespace
