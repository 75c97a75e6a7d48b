#include "support/PdfTools.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace qor::test {

namespace {

// Runs a tool and returns its standard output; fails the test when it does not finish.
QString run(const QString& program, const QStringList& arguments, bool failOnExitCode = true) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(120000)) {
    ADD_FAILURE() << program.toStdString()
                  << " did not run: " << process.errorString().toStdString();
    return {};
  }
  if (failOnExitCode && process.exitCode() != 0)
    ADD_FAILURE() << program.toStdString()
                  << " failed: " << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

int pdfPageCount(const QString& pdfPath) {
  const QString info = run(QStringLiteral("pdfinfo"), {pdfPath});
  const auto match =
      QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
          .match(info);
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString pdfPageText(const QString& pdfPath, int page) {
  // 页 comes back as the radical ⻚ (U+2EDA), which has no compatibility form to undo.
  return run(QStringLiteral("pdftotext"),
             {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
              QString::number(page), pdfPath, QStringLiteral("-")})
      .normalized(QString::NormalizationForm_KC)
      .replace(QChar(0x2EDA), QChar(0x9875));
}

QStringList pdfBarcodes(const QString& pdfPath) {
  QTemporaryDir pages;
  run(QStringLiteral("pdftoppm"),
      {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), pdfPath,
       pages.filePath(QStringLiteral("page"))});
  QStringList images = QDir(pages.path()).entryList({QStringLiteral("page*.png")}, QDir::Files);
  QCollator numeric;
  numeric.setNumericMode(true);
  std::sort(images.begin(), images.end(), numeric);
  QStringList codes;
  for (const QString& image : images) {
    // zbarimg exits with 4 when a page holds no barcode; that is a finding, not a failure.
    const QString found =
        run(QStringLiteral("zbarimg"),
            {QStringLiteral("-q"), QStringLiteral("--raw"), pages.filePath(image)}, false);
    codes += found.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  return codes;
}

}  // namespace qor::test
