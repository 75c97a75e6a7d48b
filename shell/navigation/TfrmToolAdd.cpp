#include "shell/navigation/TfrmToolAdd.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/Prompter.h"

namespace qor::shell {
namespace {

// The file of a target as stored: relative to the program folder when it lies in it.
QString storedTarget(const QString& target, const QString& programFolder) {
  const QString folder = QDir::cleanPath(programFolder) + QLatin1Char('/');
  if (!programFolder.isEmpty() && target.startsWith(folder, Qt::CaseInsensitive))
    return target.mid(folder.size());
  return target;
}

}  // namespace

bool ExternalTarget::isWebAddress() const {
  return target.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
         target.startsWith(QStringLiteral("www."), Qt::CaseInsensitive);
}

std::optional<ExternalTarget> editExternalTarget(ui::Prompter& prompter,
                                                 const QString& programFolder,
                                                 const std::optional<ExternalTarget>& existing,
                                                 QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("frmToolAdd"));
  dialog.setWindowTitle(existing ? QStringLiteral("修改应用程序或网络资源")
                                 : QStringLiteral("添加应用程序或网络资源"));
  auto* title = new QLineEdit(&dialog);
  title->setObjectName(QStringLiteral("edtTitle"));
  auto* program = new QLineEdit(&dialog);
  program->setObjectName(QStringLiteral("edtProgram"));
  if (existing) {
    title->setText(existing->title);
    title->setReadOnly(true);
    program->setText(existing->target);
  }
  auto* browse = new QPushButton(QStringLiteral("浏览..."), &dialog);
  browse->setObjectName(QStringLiteral("btnBrowse"));
  QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
    const auto file = prompter.openFile(QStringLiteral("增加实用程序"), programFolder,
                                        QStringLiteral("执行程序(*.exe)|*.exe|其它(*.*)|*.*"));
    if (!file) return;
    program->setText(file->path);
    if (title->text().isEmpty()) title->setText(QFileInfo(file->path).completeBaseName());
  });
  auto* programRow = new QHBoxLayout;
  programRow->addWidget(program, 1);
  programRow->addWidget(browse);
  auto* form = new QFormLayout(&dialog);
  form->addRow(QStringLiteral("标题(&T)"), title);
  form->addRow(QStringLiteral("程序名(&P)"), programRow);
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)
      ->setObjectName(QStringLiteral("btnOK"));
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("btnCancel"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;

  ExternalTarget chosen{title->text().trimmed(), program->text().trimmed()};
  const bool web = chosen.target.startsWith(QStringLiteral("www."), Qt::CaseInsensitive) ||
                   (chosen.isWebAddress() && !chosen.title.isEmpty());
  if (web) return chosen;
  const QString file = QFileInfo(chosen.target).isRelative()
                           ? QDir(programFolder).filePath(chosen.target)
                           : chosen.target;
  if (chosen.title.isEmpty() || !QFileInfo::exists(file)) return std::nullopt;
  chosen.target = storedTarget(file, programFolder);
  return chosen;
}

}  // namespace qor::shell
