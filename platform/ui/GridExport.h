#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/ui/GridExportTable.h"

class QTableView;

namespace qor::data {
class Recordset;
}

namespace qor::ui {

class Prompter;

// What the export of a grid works on and with.
struct GridExportSource {
  const QTableView& grid;             // text, web page, rich text and spreadsheets: what it shows
  data::Recordset& records;           // CSV and XML: its data set, every record and field
  RichTextReader richText = {};       // plain text of rich-text memos, where the grid has them
  QStringList unreadableFields = {};  // of the data set: the user may not read them
};

// The export command of a grid window: asks for the file in the save dialog (filter
// exportFilter()), gives the name the format's extension, writes the file (text, web
// page, rich text, .xls and .xlsx workbooks from the grid under the selection rule of
// GridPart::Selection; CSV and XML from the data set without its unreadable fields; the
// Word table from the whole grid),
// and asks file name + "文件已生成!打开吗？"; on Yes hands the file to `openFile`. A
// failure is shown with its reason and nothing is asked; a CSV export of no records
// writes no file and says "当前的数据记录为空!".
void exportGrid(const GridExportSource& source, Prompter& prompter,
                const std::function<void(const QString& path)>& openFile);

}  // namespace qor::ui
