#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace qor::ui {
class Prompter;
}

namespace qor::forms {

// A data form's document field (a file, folder, web or mail address): a double click on
// its edit hands what it holds to the desktop, as a grid's link cell does: addresses at
// once, a file or folder after asking, never a file that could run. A name without a
// folder is looked for in `programFolder`.
class DocumentOpener : public QObject {
  Q_OBJECT

 public:
  DocumentOpener(QLineEdit& edit, ui::Prompter& prompter, QString programFolder);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void open();

  QLineEdit& edit_;
  ui::Prompter& prompter_;
  QString programFolder_;
};

}  // namespace qor::forms
