#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <QUuid>
#include <gtest/gtest.h>

#include "shell/SingleInstance.h"
#include "shell/WindowsFonts.h"

using qor::shell::SingleInstance;

TEST(SingleInstance, SecondCopyIsRefusedUntilTheFirstEnds) {
  const QString name = QStringLiteral("qordesk-test-") + QUuid::createUuid().toString(QUuid::Id128);
  {
    SingleInstance first(name);
    ASSERT_TRUE(first.acquired());
    SingleInstance second(name);
    EXPECT_FALSE(second.acquired());
  }
  SingleInstance afterwards(name);
  EXPECT_TRUE(afterwards.acquired());
}

TEST(WindowsFonts, SettingsFontNamesMapToInstalledFonts) {
  qor::shell::substituteWindowsFonts();
  const QStringList families = QFontDatabase::families();
  for (const QString& windowsName : {QStringLiteral("宋体"), QStringLiteral("MS Sans Serif")}) {
    const QStringList substitutes = QFont::substitutes(windowsName);
    ASSERT_FALSE(substitutes.isEmpty()) << windowsName.toStdString();
    for (const QString& font : substitutes)
      EXPECT_TRUE(families.contains(font, Qt::CaseInsensitive)) << font.toStdString();
  }
}
