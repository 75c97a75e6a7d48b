#pragma once

#include <QString>

namespace qor::definition {

// What the new-application wizard defines: a grid application over a table, or a data form.
enum class NewAppMode { Grid, DataForm };

// The new application as the wizard hands it to the navigation tree, which writes it to
// usys_system. The wizard itself writes nothing.
struct NewAppResult {
  QString title;
  QString mainTable;
  QString description;  // the table name + "数据表" when left empty
  bool shared = false;
  QString fieldList;     // selected fields joined by ","; empty means every field
  int pageCount = 0;     // 0 for a single-page form
  QString pageFields;    // fields that start a new page, joined by ","
  QString pageCaptions;  // one line per page, each ending in CR LF; only for two pages or more
  bool fieldShortcuts = false;
  int labelColumnWidth = 160;
  int topMargin = 90;
  int formStyle = 0;  // 0 vertical, 1 horizontal
  bool createGridToo = false;
  // The wizard offers only the library's own tables, so these stay unset for now.
  bool externalTable = false;
  QString externalSource;
};

}  // namespace qor::definition
