#include <gtest/gtest.h>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include "platform/ui/WindowsFonts.h"

TEST(WindowsFonts, SettingsFontNamesMapToInstalledFonts) {
  qor::ui::substituteWindowsFonts();
  const QStringList families = QFontDatabase::families();
  for (const QString& windowsName : {QStringLiteral("宋体"), QStringLiteral("MS Sans Serif")}) {
    const QStringList substitutes = QFont::substitutes(windowsName);
    ASSERT_FALSE(substitutes.isEmpty()) << windowsName.toStdString();
    for (const QString& font : substitutes)
      EXPECT_TRUE(families.contains(font, Qt::CaseInsensitive)) << font.toStdString();
  }
}
