#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/dictionary/FieldListServices.h"
#include "grid/GridStatement.h"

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
};

// Whether the save checks and new-record rules run: both, the new-record rules only (the
// birthday and class-roster modes of a grid), or neither (while importing).
enum class RulesMode { Active, SaveChecksOff, Importing };

// The dictionary's rules for new, edited and saved records of a grid: numbering fields and
// their next number (per category and department), defaults, group presets, required and
// unique fields, and the application's post statement and message.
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
  bool beforePost();

  void assignNumbers();
  void assignDefaults();
  void assignGroupPresets();
  void renumberStringFields();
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
};

}  // namespace qor::grid
