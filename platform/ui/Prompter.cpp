#include "platform/ui/Prompter.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>

namespace qor::ui {

QString toQtFilter(const QString& pipeFilter) {
  const QStringList parts = pipeFilter.split(QLatin1Char('|'));
  QStringList entries;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    entries << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns.trimmed());
  }
  return entries.join(QStringLiteral(";;"));
}

namespace {

QMessageBox::Icon toQtIcon(Icon icon) {
  switch (icon) {
    case Icon::Information:
      return QMessageBox::Information;
    case Icon::Warning:
      return QMessageBox::Warning;
    case Icon::Error:
      return QMessageBox::Critical;
    case Icon::Question:
      return QMessageBox::Question;
    case Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

struct ButtonPair {
  Button ours;
  QMessageBox::StandardButton qt;
};
constexpr ButtonPair kButtons[] = {
    {Button::Ok, QMessageBox::Ok},         {Button::Cancel, QMessageBox::Cancel},
    {Button::Yes, QMessageBox::Yes},       {Button::No, QMessageBox::No},
    {Button::Abort, QMessageBox::Abort},   {Button::Retry, QMessageBox::Retry},
    {Button::Ignore, QMessageBox::Ignore},
};

std::optional<FileChoice> fileChoice(const QString& path, const QString& filter,
                                     const QString& selectedFilter) {
  if (path.isEmpty()) return std::nullopt;
  const int index = toQtFilter(filter).split(QStringLiteral(";;")).indexOf(selectedFilter);
  return FileChoice{path, index < 0 ? 1 : index + 1};
}

QString nthQtFilter(const QString& filter, int index) {
  return toQtFilter(filter).split(QStringLiteral(";;")).value(index - 1);
}

}  // namespace

Button WidgetPrompter::message(const QString& caption, const QString& text, Icon icon,
                               Buttons buttons, const QString& detail) {
  QMessageBox box(toQtIcon(icon), caption, text, QMessageBox::NoButton, parent_);
  box.setInformativeText(detail);
  for (const auto& pair : kButtons)
    if (buttons.testFlag(pair.ours)) box.addButton(pair.qt);
  const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
  for (const auto& pair : kButtons)
    if (pair.qt == answer) return pair.ours;
  return buttons.testFlag(Button::Cancel) ? Button::Cancel
         : buttons.testFlag(Button::No)   ? Button::No
                                          : Button::Ok;
}

std::optional<QString> WidgetPrompter::inputText(const QString& caption, const QString& prompt,
                                                 const QString& initial, Echo echo) {
  bool ok = false;
  const QString text = QInputDialog::getText(
      parent_, caption, prompt, echo == Echo::Masked ? QLineEdit::Password : QLineEdit::Normal,
      initial, &ok);
  if (!ok) return std::nullopt;
  return text;
}

std::optional<FileChoice> WidgetPrompter::openFile(const QString& caption, const QString& folder,
                                                   const QString& filter, int filterIndex) {
  QString selected = nthQtFilter(filter, filterIndex);
  const QString path =
      QFileDialog::getOpenFileName(parent_, caption, folder, toQtFilter(filter), &selected);
  return fileChoice(path, filter, selected);
}

std::optional<FileChoice> WidgetPrompter::saveFile(const QString& caption, const QString& folder,
                                                   const QString& filter, int filterIndex,
                                                   const QString& defaultExtension,
                                                   ExistingFile existing) {
  QFileDialog dialog(parent_, caption, folder, toQtFilter(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, existing == ExistingFile::Replace);
  dialog.setDefaultSuffix(defaultExtension);
  dialog.selectNameFilter(nthQtFilter(filter, filterIndex));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return fileChoice(dialog.selectedFiles().constFirst(), filter, dialog.selectedNameFilter());
}

std::optional<QString> WidgetPrompter::chooseFolder(const QString& caption, const QString& folder) {
  const QString path = QFileDialog::getExistingDirectory(parent_, caption, folder);
  if (path.isEmpty()) return std::nullopt;
  return path;
}

}  // namespace qor::ui
