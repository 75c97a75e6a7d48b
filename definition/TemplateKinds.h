#pragma once

#include <QString>

namespace qor::definition {

// The two registries of document templates: Word documents whose bookmarks receive a
// record's fields, and Excel workbooks whose sheet receives the records as rows.
enum class TemplateKind { Word, Excel };

struct TemplateRegistry {
  TemplateKind kind;
  QString caption;        // of the template definition window
  QString templateTable;  // one row per template
  QString mappingTable;   // one row per field of a template
  QString fileColumn;     // the template's file, relative to the program folder inside it
  QString mappingColumn;  // where a field goes: a bookmark or a column number
  QString mappingTitle;   // that column's title in the mapping grid
  QString fileFilter;     // of the file dialog choosing the template
};

const TemplateRegistry& templateRegistry(TemplateKind kind);

}  // namespace qor::definition
