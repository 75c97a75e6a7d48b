#pragma once

#include <QObject>
#include <QString>

class QFrame;
class QMenu;
class QPlainTextEdit;

namespace qor::ui {
class Prompter;
class RecordBinder;
}  // namespace qor::ui

namespace qor::forms {

// The pop-up menu of a data form's memo ("MemoMenu"): 插入文件 puts a text file into the
// memo; 编辑窗口 opens the large memo editor ("MemoEditorPanel") over the page, bound to the
// same field, with 文件(&F) inserting a text or RTF file, 保存(&S) saving the text to a file
// and 确定(&O) closing it. A read-only memo only shows and saves.
class MemoFieldMenu : public QObject {
  Q_OBJECT

 public:
  MemoFieldMenu(QPlainTextEdit& memo, QString field, ui::RecordBinder& binder,
                ui::Prompter& prompter);

 private:
  void loadFile();
  void openEditor();
  void insertIntoEditor();
  void saveEditorText();
  void closeEditor();
  QFrame* createEditorPanel(QWidget& page);

  QPlainTextEdit& memo_;
  QString field_;
  ui::RecordBinder& binder_;
  ui::Prompter& prompter_;
  QMenu* menu_;
  QFrame* panel_ = nullptr;
  QPlainTextEdit* editor_ = nullptr;
};

}  // namespace qor::forms
