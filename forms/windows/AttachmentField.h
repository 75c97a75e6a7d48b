#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QLineEdit;
class QMenu;
class QWidget;

namespace qor::data {
class Recordset;
}
namespace qor::ui {
class Prompter;
}

namespace qor::forms {

class OleContainer;

// A data form's attachment: a file kept in a large-object field with its extension in the
// companion column "<field>kzm", shown in a read-only edit as "包含附件(.doc)|双击打开",
// "包含附件" (no extension stored) or "无附件,鼠标右键编辑". Its pop-up menu
// ("AttachmentMenu") inserts, opens and deletes the file; a double click opens it. Opening
// writes "tmp" + the extension into the user's private folder and hands that to the desktop,
// never a type or contents that could run. An OLE container keeps its field the same way:
// a left click opens the menu, and the box names the file only ("包含附件(.doc)").
class AttachmentField : public QObject {
  Q_OBJECT

 public:
  // An edit made read-only before stays locked; typing into it is never taken.
  AttachmentField(QLineEdit& edit, QString field, data::Recordset& records, ui::Prompter& prompter);
  // A container made read-only before stays locked.
  AttachmentField(OleContainer& container, QString field, data::Recordset& records,
                  ui::Prompter& prompter);

  // The file may still be opened, no longer inserted or deleted.
  void lock() { locked_ = true; }

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  AttachmentField(QWidget& control, QString field, data::Recordset& records, ui::Prompter& prompter,
                  bool locked);
  void popUpMenu(const QPoint& at);
  // What the control shows of the field: the edit adds how to open and edit the file.
  QString attachmentText() const;
  void showAttachment();
  void insertFile();
  void openFile();
  void deleteFile();
  // Changes the record; a database failure is shown, not thrown.
  void change(const std::function<void(int field)>& action);
  int fieldIndex() const;

  QWidget& control_;
  // One of the two.
  QLineEdit* edit_ = nullptr;
  OleContainer* container_ = nullptr;
  QString field_;
  data::Recordset& records_;
  ui::Prompter& prompter_;
  QMenu* menu_;
  QAction* insertItem_ = nullptr;
  QAction* deleteItem_ = nullptr;
  bool locked_;
};

}  // namespace qor::forms
