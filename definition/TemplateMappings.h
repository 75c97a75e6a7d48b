#pragma once

#include <QString>

namespace qor::data {
class Connection;
}

namespace qor::definition {

struct TemplateRegistry;

// The template a mapping belongs to.
struct MappedTemplate {
  int id = 0;        // Tableid
  QString table;     // the application's table the template was registered with
  QString appTitle;  // its application, whose FirstFieldList limits the fields
};

// A template without mapping rows gets one per field of its table, in the table's order
// (only the fields the application's FirstFieldList mentions, when that is not blank): a
// Word template maps each field to the bookmark of its name, an Excel template to the
// columns 1, 2, 3, ... A template with mapping rows keeps them. Returns the rows written.
// A table that cannot be read throws DataError and nothing is written.
int generateTemplateMappings(data::Connection& connection, const TemplateRegistry& registry,
                             const MappedTemplate& mapped);

}  // namespace qor::definition
