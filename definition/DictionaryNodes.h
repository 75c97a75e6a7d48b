#pragma once

#include <QString>
#include <QStringList>

namespace qor::data {
class Connection;
}

namespace qor::definition {

// The nodes of the dictionary editor's tree: two fixed ones, then one per application.
enum class DictionaryNodeKind { AllRows, PublicRows, Application };

struct DictionaryNode {
  DictionaryNodeKind kind = DictionaryNodeKind::AllRows;
  QString text;  // the node's caption: "全部属性", "公有属性" or the application title
};

DictionaryNode allRowsNode();
DictionaryNode publicRowsNode();
// The node of the tree caption (a fixed node's caption is never an application's).
DictionaryNode dictionaryNode(const QString& text);

// The titles of the grid applications and data forms, in the order the library returns
// them. Errors reach the caller.
QStringList dictionaryApplicationTitles(data::Connection& connection);

// The record filter that shows the node's dictionary rows: none for all rows, rows without
// an application for the public rows, the application's rows otherwise (a quote in the
// title doubled, so every title filters as itself).
QString dictionaryFilter(const DictionaryNode& node);

// The number of the application's dictionary rows. Errors reach the caller.
int countDictionaryRows(data::Connection& connection, const QString& appTitle);

}  // namespace qor::definition
