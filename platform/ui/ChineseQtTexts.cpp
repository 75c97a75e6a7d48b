#include "platform/ui/ChineseQtTexts.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qor::ui {

void useChineseLocale() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }

ChineseQtTexts::ChineseQtTexts() {
  useChineseLocale();
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  const QLocale chinese(QLocale::Chinese, QLocale::China);
  for (const QString& catalogue : {QStringLiteral("qtbase"), QStringLiteral("qtmultimedia")}) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(chinese, catalogue, QStringLiteral("_"), folder)) {
      qWarning().noquote() << QStringLiteral(
                                  "Qt 的中文界面文字 %1_zh_CN.qm 不在 %2 中，"
                                  "请安装 qt6-translations-l10n")
                                  .arg(catalogue, folder);
      continue;
    }
    QCoreApplication::installTranslator(translator.get());
    translators_.push_back(std::move(translator));
  }
}

ChineseQtTexts::~ChineseQtTexts() {
  for (const auto& translator : translators_) QCoreApplication::removeTranslator(translator.get());
}

}  // namespace qor::ui
