#pragma once

#include <QHash>
#include <QString>
#include <optional>

#include "grid/RecordMatch.h"

namespace qor::data {
class Connection;
class Recordset;
}  // namespace qor::data
namespace qor::ui {
class Prompter;
}

namespace qor::grid {

// What the replace dialog asks for.
struct ReplaceRequest {
  QString field;                 // name of the field replaced in
  QString searchText;            // "查找内容"
  QString replacement;           // the replacement text, or the expression with fieldExpression
  bool fuzzy = false;            // "摸糊查找"
  bool caseSensitive = true;     // "区分大小写"
  bool wholeValue = false;       // "整个内容": the replacement is the whole new value
  bool fieldExpression = false;  // "字段": every record gets the expression's value
  // Field names by the captions the dialog shows: an expression may name a column either
  // way, since ticking "字段" puts the caption in the box.
  QHash<QString, QString> fieldsByCaption;
};

// Replaces values of one field of a data set as the replace dialog asks: one record at a
// time, left in edit until it is posted or cancelled, or every record of the data set in
// one transaction.
class FieldReplacer {
 public:
  // The data set must read and write through `connection`.
  FieldReplacer(data::Connection& connection, ui::Prompter& prompter, data::Recordset& records,
                ReplaceRequest request);

  // Whether a record's text of the field is one the search looks for.
  TextMatch searchMatch() const;
  // The new value of the current record: the expression's value with "字段", the
  // replacement with "整个内容", else the first occurrence of the search text replaced.
  QString newValue() const;

  // "替换": the current record takes its new value. A value longer than a text field asks
  // first (No leaves the record as it is); a record that cannot be edited is refused with a
  // warning. True when the record changed.
  bool replaceCurrent();
  // "全部替换": after the question, from the first record every matching record (every
  // record with "字段") is changed and posted in one transaction, and the count is told.
  // No to the length question stops there and takes back the changes before it (the count
  // told is 0). A failure rolls every change back, reads the records again and says how
  // many had been changed.
  void replaceAll();

 private:
  enum class Change { Made, Declined, Refused };
  // Why a replacement of every record ended early.
  struct Failure;
  Qt::CaseSensitivity caseSensitivity() const;
  Change changeCurrent(int field);
  std::optional<Failure> replaceEveryMatch(int field, int& changed);

  data::Connection& connection_;
  ui::Prompter& prompter_;
  data::Recordset& records_;
  ReplaceRequest request_;
};

}  // namespace qor::grid
