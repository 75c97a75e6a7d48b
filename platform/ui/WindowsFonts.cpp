#include "platform/ui/WindowsFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace qor::ui {

namespace {

struct Substitution {
  const char* windowsName;
  QStringList candidates;  // in order of preference; only installed ones are used
};

QStringList installed(const QStringList& candidates) {
  const QStringList families = QFontDatabase::families();
  QStringList result;
  for (const QString& name : candidates)
    if (families.contains(name, Qt::CaseInsensitive)) result << name;
  return result;
}

}  // namespace

void substituteWindowsFonts() {
  const QStringList serifCjk = {QStringLiteral("Noto Serif CJK SC"),
                                QStringLiteral("Noto Sans CJK SC"),
                                QStringLiteral("WenQuanYi Micro Hei")};
  const QStringList sansCjk = {QStringLiteral("Noto Sans CJK SC"),
                               QStringLiteral("WenQuanYi Micro Hei"),
                               QStringLiteral("DejaVu Sans")};
  const Substitution substitutions[] = {
      {"宋体", serifCjk},
      {"新宋体", serifCjk},
      {"SimSun", serifCjk},
      {"黑体", sansCjk},
      {"SimHei", sansCjk},
      {"MS Sans Serif", sansCjk},
      {"Microsoft Sans Serif", sansCjk},
      {"Tahoma", sansCjk},
  };
  for (const Substitution& s : substitutions) {
    const QStringList fonts = installed(s.candidates);
    if (!fonts.isEmpty()) QFont::insertSubstitutions(QString::fromUtf8(s.windowsName), fonts);
  }
}

}  // namespace qor::ui
