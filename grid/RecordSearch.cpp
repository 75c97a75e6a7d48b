#include "grid/RecordSearch.h"

#include "platform/data/Recordset.h"
#include "platform/ui/Prompter.h"

namespace qor::grid {
namespace {

const QString kCaption = QStringLiteral("系统提示");

}  // namespace

RecordSearch::RecordSearch(data::Recordset& records, ui::Prompter& prompter,
                           QString restartQuestion)
    : records_(records), prompter_(prompter), restartQuestion_(std::move(restartQuestion)) {}

bool RecordSearch::moveToMatch(int field, int fromRow, const TextMatch& matches) {
  const int row = findRow(records_, field, fromRow, matches);
  if (row < 0) return false;
  records_.setRecNo(row + 1);
  return true;
}

bool RecordSearch::findFromFirst(int field, const TextMatch& matches) {
  if (moveToMatch(field, 0, matches)) return true;
  prompter_.inform(kCaption, QStringLiteral("对不起，没找到你指定的记录!"));
  return false;
}

bool RecordSearch::find(SearchStart start, int field, const TextMatch& matches) {
  if (start == SearchStart::FirstRecord) return findFromFirst(field, matches);
  // recNo counts from 1, so it is the row after the current one counted from 0.
  if (moveToMatch(field, records_.recNo(), matches)) return true;
  if (!prompter_.confirm(kCaption, restartQuestion_)) return false;
  return findFromFirst(field, matches);
}

}  // namespace qor::grid
