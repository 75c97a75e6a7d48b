/*
 * offerConversion asks whether to convert and then for a target path, and only then builds the
 * dialog and runs convert. convert passes convertToLibraryFile a progress callback. Each call
 * updates the bar and label, processes events so the cancel button can be clicked, and returns
 * false once cancel was pressed. A data::DataError and a cancelled copy are each told through the
 * prompter and give an empty path.
 */
#include "definition/windows/LibraryConversionDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "definition/LibraryConversion.h"
#include "platform/data/DataError.h"
#include "platform/ui/Prompter.h"

namespace qor::definition {

namespace {

const QString kCaption = QStringLiteral("系统提示");

QString conversionQuestion(const data::Connection& source, const QString& sourcePath) {
  const QString name = QFileInfo(sourcePath).fileName();
  // The wording depends on whether the source already holds library metadata: converting then
  // makes it usable for login, otherwise it makes the data editable.
  if (holdsLibraryMetadata(source))
    return QStringLiteral(
               "“%1”是 Access 格式的资源库，只能读取。\n"
               "要把它转换为本系统的资源库文件吗？转换后即可登录使用。")
        .arg(name);
  return QStringLiteral(
             "“%1”是 Access 数据库，只能读取。\n"
             "要把它转换为本系统的资源库文件吗？转换后即可修改其中的数据。")
      .arg(name);
}

// The new file's name, asked until it names no existing file; relative names are put
// beside the source and ".qor" is added when missing. No value when the user cancels.
std::optional<QString> askTargetPath(const QString& sourcePath, ui::Prompter& prompter) {
  QString suggestion = suggestedLibraryPath(sourcePath);
  for (;;) {
    const auto typed = prompter.inputText(kCaption, QStringLiteral("转换后的资源库文件:"),
                                          QDir::toNativeSeparators(suggestion));
    // A cancelled prompt, or an entry of only spaces, ends the loop with no path.
    if (!typed || typed->trimmed().isEmpty()) return std::nullopt;
    // Relative input resolves against the source file's folder, while absolute input stays as
    // typed; with the source /data/old.mdb and the input "new", the path becomes /data/new, and
    // then /data/new.qor below.
    QString path = QFileInfo(sourcePath)
                       .absoluteDir()
                       .absoluteFilePath(QDir::fromNativeSeparators(typed->trimmed()));
    // The suffix check ignores case, so "lib.QOR" is kept as it is.
    if (QFileInfo(path).suffix().compare(QLatin1String("qor"), Qt::CaseInsensitive) != 0)
      path += QStringLiteral(".qor");
    // Only a path that does not exist yet is returned; otherwise the user is warned and asked
    // again.
    if (!QFileInfo::exists(path)) return path;
    prompter.warn(
        kCaption,
        QStringLiteral("文件“%1”已经存在，请换一个文件名。").arg(QDir::toNativeSeparators(path)));
    // The suggestion is computed again from the source path each round, so the prompt shows it
    // again and not the rejected name.
    suggestion = suggestedLibraryPath(sourcePath);
  }
}

QString reportOf(const ConversionResult& result, const QString& target) {
  QString text = QStringLiteral("转换完成，已生成“%1”。\n").arg(QDir::toNativeSeparators(target));
  // Adds one line per copied table, such as "Orders: 120 行".
  for (const ConvertedTable& table : result.tables)
    text += QStringLiteral("\n%1: %2 行").arg(table.name).arg(table.rows);
  return text;
}

}  // namespace

LibraryConversionDialog::LibraryConversionDialog(data::Connection& source, const QString& target,
                                                 ui::Prompter& prompter, QWidget* parent)
    : QDialog(parent), source_(source), target_(target), prompter_(prompter) {
  setObjectName(QStringLiteral("LibraryConversionDialog"));
  setWindowTitle(QStringLiteral("转换为资源库文件"));
  setWindowModality(Qt::ApplicationModal);
  auto* layout = new QVBoxLayout(this);
  tableLabel_ = new QLabel(this);
  tableLabel_->setObjectName(QStringLiteral("lblTable"));
  layout->addWidget(tableLabel_);
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("progress"));
  layout->addWidget(progress_);
  auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  layout->addWidget(cancel, 0, Qt::AlignRight);
  // This only sets a flag; the running copy sees it at its next progress callback.
  connect(cancel, &QPushButton::clicked, this, [this] { cancelRequested_ = true; });
}

QString LibraryConversionDialog::offerConversion(data::Connection& source,
                                                 const QString& sourcePath, ui::Prompter& prompter,
                                                 QWidget* parent) {
  if (!prompter.confirm(kCaption, conversionQuestion(source, sourcePath))) return {};
  const auto target = askTargetPath(sourcePath, prompter);
  if (!target) return {};
  LibraryConversionDialog dialog(source, *target, prompter, parent);
  return dialog.convert() ? *target : QString();
}

bool LibraryConversionDialog::showProgress(int done, int count, const QString& table, int rows) {
  // The range is set on every call, because the table count comes with each callback.
  progress_->setRange(0, count);
  progress_->setValue(done);
  tableLabel_->setText(
      rows == 0 ? QStringLiteral("正在转换 %1 ...").arg(table)
                : QStringLiteral("正在转换 %1 ... 已复制 %2 条记录").arg(table).arg(rows));
  // Processing events here keeps the dialog painted and lets the cancel click reach its slot
  // during the long copy.
  QApplication::processEvents();
  // Returning false once cancel was pressed is how the copy is told to stop.
  return !cancelRequested_;
}

bool LibraryConversionDialog::convert() {
  // show and not exec: the dialog stays visible while the copy runs on this same thread.
  show();
  ConversionResult result;
  try {
    result = convertToLibraryFile(source_, target_,
                                  [this](int done, int count, const QString& table, int rows) {
                                    return showProgress(done, count, table, rows);
                                  });
  } catch (const data::DataError& error) {
    // The progress window is hidden before each message, on failure as well as after the copy.
    hide();
    prompter_.error(kCaption, QStringLiteral("转换失败，没有生成文件。\n") + error.message());
    return false;
  }
  hide();
  if (result.cancelled) {
    prompter_.inform(kCaption, QStringLiteral("转换已取消，没有生成文件。"));
    return false;
  }
  prompter_.inform(kCaption, reportOf(result, target_));
  return true;
}

}  // namespace qor::definition
