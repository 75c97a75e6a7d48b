/*
 * Maps the dictionary tree's captions to nodes and turns each node into the record filter and row
 * count the editor uses. A caption is compared with the two fixed captions first, so any other
 * text becomes an application node. dictionaryApplicationTitles supplies the captions for those
 * application nodes. countDictionaryRows binds the title as a parameter, unlike the quoted literal
 * that dictionaryFilter builds.
 */
#include "definition/DictionaryNodes.h"

#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

namespace qor::definition {
namespace {

const QString kAllRows = QStringLiteral("全部属性");
const QString kPublicRows = QStringLiteral("公有属性");

}  // namespace

DictionaryNode allRowsNode() { return {DictionaryNodeKind::AllRows, kAllRows}; }

DictionaryNode publicRowsNode() { return {DictionaryNodeKind::PublicRows, kPublicRows}; }

DictionaryNode dictionaryNode(const QString& text) {
  // The comparison is exact and case-sensitive, so a title differing only in case stays an
  // application node.
  if (text == kAllRows) return allRowsNode();
  if (text == kPublicRows) return publicRowsNode();
  return {DictionaryNodeKind::Application, text};
}

QStringList dictionaryApplicationTitles(data::Connection& connection) {
  QStringList titles;
  // Rows whose Flag is empty, '2' or '3' are left out. A NULL Flag fails every <> test and is left
  // out too. distinct keeps one row per title.
  core::forEachRow(
      connection,
      core::librarySql(connection, QStringLiteral("select distinct {AppTitle} from {usys_system} "
                                                  "where {Flag}<>'' and {Flag}<>'3' and "
                                                  "{Flag}<>'2'")),
      {}, [&titles](const data::Recordset& row) { titles.append(row.value(0).toString()); });
  return titles;
}

QString dictionaryFilter(const DictionaryNode& node) {
  switch (node.kind) {
    case DictionaryNodeKind::AllRows:
      return QString();
    case DictionaryNodeKind::PublicRows:
      return QStringLiteral("(TableName=null) or (TableName='') ");
    case DictionaryNodeKind::Application:
      break;
  }
  // For an application title such as a'b, this gives TableName='a''b'.
  return QStringLiteral("TableName=") + core::textLiteral(node.text);
}

int countDictionaryRows(data::Connection& connection, const QString& appTitle) {
  // The title goes in as the named parameter Title rather than as quoted text.
  return connection
      .scalar(core::librarySql(
                  connection,
                  QStringLiteral("Select count(*) from {usys_dict} where {TableName}=:Title")),
              {{QStringLiteral("Title"), appTitle}})
      .toInt();
}

}  // namespace qor::definition
