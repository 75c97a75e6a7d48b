#pragma once

#include <QList>
#include <QString>

namespace qor::data {
class Connection;
}

namespace qor::definition {

// One field's value list as the value-list window edits it.
struct ValueListPage {
  QString caption;  // trimmed Cfield, else trimmed EField
  QString field;    // EField as stored
  QString text;     // Range as stored
};

// The pages of an application's value lists, in the dictionary's row order: every row with
// a value list, and every row without a type (the text fields registered for a detail
// table). Errors reach the caller.
QList<ValueListPage> readValueListPages(data::Connection& connection, const QString& appTitle);

// Stores each page's text as its field's value list, all or nothing. Errors reach the caller.
void saveValueLists(data::Connection& connection, const QString& appTitle,
                    const QList<ValueListPage>& pages);

}  // namespace qor::definition
