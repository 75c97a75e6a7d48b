/*
 * Builds the dispatch test fixture. The constructor wires an ApplicationOpener to the recording
 * main window and to a RecordingDesktop, logs in admin at level 0 and, when the library is
 * available, creates and fills two user tables. addApplication inserts usys_system rows and
 * returns their id. plugTargets replaces the opener's targets with lambdas that append to
 * `opened`, which targetsOpened flattens into "target:title" strings. logIn and openEntry set the
 * user and hand one navigation entry to the opener.
 */
#include "DispatchFixture.h"

#include "core/library/AppContext.h"

namespace qor::test {

DispatchFixture::DispatchFixture(LibraryFixture::Kind kind) : f(kind) {
  auto recorder = std::make_unique<RecordingDesktop>();
  // The raw pointer must be taken before the move, because `recorder` is empty afterwards. The
  // opener owns the desktop, and `desktop` stays valid only as long as `opener` lives.
  desktop = recorder.get();
  opener = std::make_unique<shell::ApplicationOpener>(f.context, mainWindow, std::move(recorder));
  f.context.applicationTitle = QStringLiteral("办公设备管理系统");
  f.context.state.libraryOpen = true;
  logIn(QStringLiteral("admin"), 0);
  // On a library with no server the table setup is left out, and DispatchEngineTest::SetUp then
  // skips the test.
  if (!f.library.available()) return;
  f.connection.exec(QStringLiteral(
      "create table 设备管理 (编号 varchar(10), 部门 varchar(20), USERID varchar(20))"));
  f.connection.exec(QStringLiteral("create table 人员 (姓名 varchar(10))"));
  // The values are bound as named parameters, so the apostrophe in "O'Neil组" needs no escaping.
  const QList<QStringList> devices{{"1", "办公室", "张三"},
                                   {"2", "办公室", "李四"},
                                   {"3", "财务部", "张三"},
                                   {"4", "O'Neil组", "李四"}};
  for (const QStringList& device : devices)
    f.connection.exec(QStringLiteral("insert into 设备管理 values(:n,:d,:u)"),
                      {{"n", device[0]}, {"d", device[1]}, {"u", device[2]}});
}

int DispatchFixture::addApplication(const QString& title, const QString& flag, const QString& table,
                                    const data::Params& columns) {
  // The column list and the placeholder list are both built from `names`, so they stay in step
  // with `params`; for example, an extra ExeFileName gives "insert into
  // usys_system(AppTitle,Flag,FirstTable,ExeFileName)
  // values(:AppTitle,:Flag,:FirstTable,:ExeFileName)".
  QStringList names{"AppTitle", "Flag", "FirstTable"};
  data::Params params{{"AppTitle", title}, {"Flag", flag}, {"FirstTable", table}};
  for (const auto& column : columns) {
    names.append(column.first);
    params.append(column);
  }
  f.connection.exec(QStringLiteral("insert into usys_system(%1) values(:%2)")
                        .arg(names.join(u','), names.join(QStringLiteral(",:"))),
                    params);
  f.context.applicationTitles.append(title);
  // max(id) returns the newest row when the same title has been added more than once.
  return f.connection
      .scalar(QStringLiteral("select max(id) from usys_system where AppTitle=:t"), {{"t", title}})
      .toInt();
}

// This replaces the whole user identity at once; the group is empty unless one is given.
void DispatchFixture::logIn(const QString& name, int level, const QString& group) {
  f.context.user.userName = name;
  f.context.user.level = level;
  f.context.user.group = group;
}

void DispatchFixture::plugTargets() {
  shell::ApplicationTargets& targets = opener->targets();
  targets.setGridWindows(
      {[this](const shell::WindowRequest& request, shell::GridPlacement placement) {
         opened.append({"grid", request.title, request, placement});
         recentGrid = request.title;
       },
       [this] { return recentGrid; }});
  targets.setDataForm([this](const shell::WindowRequest& request) {
    opened.append({"form", request.title, request});
  });
  targets.setStatisticsWizard([this](const QString& title) {
    opened.append({"statistics", title});
  });
  targets.setValueListEditor([this](const QString& title) { opened.append({"list", title}); });
  targets.setCodeTableEditor([this](const QString& title) { opened.append({"codes", title}); });
  // Only these four module titles get a recording target.
  for (const QString module : {"手机归属地", "一周工作安排", "数据字典", "用户管理"})
    targets.setModule(module, [this, module] { opened.append({"module", module}); });
  // Whether the page counts as open is read from browserPageOpen at call time, so a test can
  // change it between two opens.
  targets.setBrowserPage({[this] { return browserPageOpen; },
                          [this](const QString& address) {
                            opened.append({"browser", address});
                          }});
  targets.setMediaPlayer([this](const QString& file) { opened.append({"media", file}); });
}

void DispatchFixture::openEntry(shell::NavigationEntry::Source source, const QString& caption,
                                int image, int parentImage) {
  shell::NavigationEntry entry;
  entry.source = source;
  entry.caption = caption;
  entry.image = image;
  entry.parentImage = parentImage;
  opener->open(entry);
}

QStringList DispatchFixture::targetsOpened() const {
  QStringList targets;
  for (const OpenedWindow& window : opened) targets.append(window.target + u':' + window.title);
  return targets;
}

void DispatchEngineTest::SetUp() {
  // Skipping in SetUp happens after the constructor has already run without tables, so the test
  // body is never reached.
  if (!f.library.available()) GTEST_SKIP() << f.library.skipReason().toStdString();
}

}  // namespace qor::test
