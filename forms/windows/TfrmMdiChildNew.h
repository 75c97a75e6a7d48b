#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "core/records/DepartmentRestriction.h"

class QBoxLayout;
class QLabel;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace qor::core {
struct AppContext;
}
namespace qor::data {
class Recordset;
}
namespace qor::grid {
class RecordRules;
}
namespace qor::ui {
class RecordBinder;
}

namespace qor::forms {

struct FormWindowOptions;
class FormLayout;

// The data form: one record of a table at a time, in controls generated from the table's
// fields, the dictionary and the stored layout, with a tool bar to add, change, delete,
// save and page through the records. Mode "add" starts a new record, "edit" edits the
// current one, "display" only shows; the empty mode (the navigation tree's) browses the
// table from its first record. Given a source record set (a grid window's), the form works
// on it instead of reading the table itself.
class TfrmMdiChildNew : public QDialog {
  Q_OBJECT

 public:
  TfrmMdiChildNew(core::AppContext& context, const QString& table, const QString& caption,
                  const QString& mode, const QString& filter, data::Recordset* sourceRecords,
                  QWidget* parent = nullptr);
  ~TfrmMdiChildNew() override;

  // False when the record set or the form's definition could not be read (the failure has
  // been shown).
  bool isReady() const { return ready_; }
  data::Recordset* records() const { return records_; }

  // Esc and closing the window ask first while a record is being edited.
  void reject() override;

 private:
  bool openRecords(const QString& filter, data::Recordset* sourceRecords);
  void attachRecordRules(const QString& filter);
  void buildWindow(const FormWindowOptions& options);
  QToolButton* addButton(QWidget* bar, const QString& name, const QString& caption,
                         const std::function<void()>& action);
  QWidget* buildToolBar();
  // The bar of 确认 and 取消 (preceded by 添加 when addName is given), those two named
  // after the bar: name + "Ok", name + "Cancel".
  QWidget* buildConfirmBar(const QString& name, const QString& addName, QBoxLayout* layout);
  void buildPages(const FormWindowOptions& options, const FormLayout& layout);
  void applyWindowStyle(const QString& style);
  void applyGeometry(const FormLayout& layout);
  // Below level 0 in a resource library, the user's ownership and update right.
  void readUpdateRight();
  void applyRights();
  void applyMode();
  void watchRecords();
  void updateButtons();
  void showRecordCount();
  // Puts the focus into the first control that takes it, showing its page.
  void focusFirstControl();
  bool mayClose();
  // Asks whether a record being edited is saved: false to stay.
  bool mayLeaveRecord();
  // Runs a command on the records; a database failure is shown, not thrown.
  void run(const std::function<void(data::Recordset&)>& command);

  // 查询: shows the query panel, made on first use, or hides it.
  void queryClick();
  void addClick();
  void editClick();
  void deleteClick();
  // 确认: saves the record and closes the window, unless the save fails.
  void confirmClick();
  // 取消 of the confirm bars: forgets the record's changes and closes the window.
  void cancelAndCloseClick();

  core::AppContext& context_;
  QString table_;
  QString mode_;
  core::DepartmentRestriction restriction_;
  std::unique_ptr<data::Recordset> ownRecords_;
  std::unique_ptr<grid::RecordRules> rules_;
  data::Recordset* records_ = nullptr;
  bool ready_ = false;
  bool isOwner_ = true;
  bool mayUpdate_ = true;
  ui::RecordBinder* binder_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
  QTabWidget* pageControl_ = nullptr;
  QList<QWidget*> controls_;
  QLabel* recordCount_ = nullptr;
  QWidget* toolBar_ = nullptr;
  QWidget* rightBar_ = nullptr;
  QList<QToolButton*> okButtons_;
  QToolButton* btnAdd_ = nullptr;
  QToolButton* btnEdit_ = nullptr;
  QToolButton* btnDelete_ = nullptr;
  QToolButton* btnCancel_ = nullptr;
  QToolButton* btnSave_ = nullptr;
  QWidget* queryPanel_ = nullptr;
};

}  // namespace qor::forms
