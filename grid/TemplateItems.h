#pragma once

#include <QList>
#include <QString>

namespace qor::data {
class Connection;
}

namespace qor::grid {

// One item of a window's template menus: "模板1:报告.docx" for a Word template, "报表1:月报"
// for an Excel template, with the template's number (TableId).
struct TemplateItem {
  int tableId = 0;
  QString caption;
  // A Word template's stored file name (the item's hint); an Excel template's report name.
  QString text;
};

// The Word templates of the application, numbered from 1 in the library's order; a row
// without a file name gives no item and takes no number. Empty when the library has no
// template tables; other errors reach the caller.
QList<TemplateItem> wordTemplateItems(data::Connection& connection, const QString& appTitle);

// The Excel templates of the application, every row an item, numbered from 1.
QList<TemplateItem> excelTemplateItems(data::Connection& connection, const QString& appTitle);

}  // namespace qor::grid
