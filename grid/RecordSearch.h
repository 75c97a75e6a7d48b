#pragma once

#include <QString>

#include "grid/RecordMatch.h"

namespace qor::data {
class Recordset;
}
namespace qor::ui {
class Prompter;
}

namespace qor::grid {

// Where a search starts: "第一条" from the first record, "下一条" after the current one.
enum class SearchStart { FirstRecord, AfterCurrent };

// The stepwise search of the record-find and replace dialogs over one field of a data set:
// the cursor moves to the record found, and the user is told when there is none.
class RecordSearch {
 public:
  // `restartQuestion` is asked when a search from the current record reaches the end.
  RecordSearch(data::Recordset& records, ui::Prompter& prompter, QString restartQuestion);

  // True when a record was found. A search after the current record that reaches the end
  // asks the restart question, and Yes searches from the first record.
  bool find(SearchStart start, int field, const TextMatch& matches);

 private:
  bool moveToMatch(int field, int fromRow, const TextMatch& matches);
  bool findFromFirst(int field, const TextMatch& matches);

  data::Recordset& records_;
  ui::Prompter& prompter_;
  QString restartQuestion_;
};

}  // namespace qor::grid
