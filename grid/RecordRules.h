#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "core/dictionary/FieldListServices.h"
#include "grid/GridStatement.h"
#include "platform/data/TransactionGuard.h"

namespace qor::core {
struct UserState;
}
namespace qor::data {
class Connection;
class Recordset;
}  // namespace qor::data
namespace qor::ui {
class Prompter;
}

namespace qor::grid {

// The window the rules serve. A data form's differ from a grid's in two points: at save, a
// new record's numbering fields of text type are numbered again, in one transaction with the
// new row, so two users saving at once never get the same number (the grid only gives an
// empty one "1" while the table holds no number yet); and editing a record fills its empty
// fields that have a default.
enum class RulesWindow { Grid, DataForm };

// What the record rules know of the grid's application.
struct RecordRulesSetup {
  QString table;
  QString appTitle;
  QString deptField;  // the application's department column
  DepartmentRestriction restriction;
  QString postStatement;
  QString postMessage;
  // The record filter the window applies for its base filter; a group filter adds to it.
  QString baseFilter;
  RulesWindow window = RulesWindow::Grid;
};

// Whether the save checks and new-record rules run: both, the new-record rules only (the
// birthday and class-roster modes of a grid), or neither (while importing).
enum class RulesMode { Active, SaveChecksOff, Importing };

// The dictionary's rules for new, edited and saved records of a grid: numbering fields and
// their next number (per category and department), defaults, group presets, required and
// unique fields, and the application's post statement and message, run once the record is
// written (a statement the library refuses is shown, the record stays saved).
class RecordRules {
 public:
  RecordRules(data::Connection& connection, ui::Prompter& prompter, const core::UserState& user);

  // Reads the dictionary lists for the fields of records (none with Dictionary::None, as in a
  // bare library) and puts the rules on records' insert, new-record, edit and save events.
  enum class Dictionary { Read, None };
  void attach(data::Recordset& records, const RecordRulesSetup& setup, Dictionary dictionary);

  void setMode(RulesMode mode) { mode_ = mode; }
  RulesMode mode() const { return mode_; }
  // The next save is cancelled without a word.
  void skipNextSave() { skipNextSave_ = true; }

 private:
  bool beforeInsert();
  void newRecord();
  bool beforeEdit();
  void stateChanged();
  bool beforePost();
  void afterPost();

  void assignNumbers();
  void assignDefaults();
  void fillEmptyDefaults();
  void assignGroupPresets();
  void numberAtSave();
  // Begins the transaction a new record numbered at save is written in, with the table held
  // against other writers. Committed when the record set reports the post; a refused save
  // rolls it back at once, a failed write as soon as control is back in the event loop.
  void holdTableForNumbering();
  bool requiredFieldsFilled();
  bool uniqueValuesFree();
  void runPostStatement();
  // The current maximum of a numbering field among the records of the category value;
  // throws what the query throws.
  QString numberingMaximum(const QString& field, const QVariant& categoryValue);
  bool isEmptyValue(const QString& field) const;

  data::Connection& connection_;
  ui::Prompter& prompter_;
  const core::UserState& user_;
  data::Recordset* records_ = nullptr;
  RecordRulesSetup setup_;
  RulesMode mode_ = RulesMode::Active;
  bool skipNextSave_ = false;

  core::FieldValues defaults_;
  QStringList uniqueFields_;
  QStringList numberingFields_;
  core::RequiredFields requiredFields_;
  QMap<QString, QString> oldUniqueValues_;
  QString categoryField_;
  QVariant categoryValue_;

  std::optional<data::TransactionGuard> numbering_;
  bool postStatementDue_ = false;
  bool editStarting_ = false;
  // The context of the record set's signals and of the late rollback: both end with the rules.
  QObject events_;
  QMetaObject::Connection afterPostConnection_;
  QMetaObject::Connection stateConnection_;
};

}  // namespace qor::grid
