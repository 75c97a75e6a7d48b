#pragma once

#include <QString>

namespace qor::data {
class Connection;
}
namespace qor::ui {
class Prompter;
}

namespace qor::core {

struct ConnectionState;

// What the "打开" command's file dialog led to.
struct OpenedDataSource {
  enum class Outcome {
    Cancelled,    // the file dialog was cancelled
    LibraryFile,  // a ".qor" file: the caller opens it as a library (with the login)
    Connected,    // a plain data source is open on the shared connection: bare-library mode
    Failed,       // the connection failed and the user has been told why
  };
  Outcome outcome = Outcome::Cancelled;
  QString path;
};

// The connection string of a plain data source chosen in the "打开" dialog, by the dialog's
// filter index (2 Access, 3 xBase, 4 Visual FoxPro, 5 Paradox, 6 Excel, 7 file DSN).
QString dataSourceConnectionString(int filterIndex, const QString& path);

// The "打开" command after the current library has been closed: clears the bare-library
// flag and the identifier quotes, asks for the file (starting in the folder of the file
// opened last) and connects plain data sources (registering the Paradox DSN first; "[" "]"
// quotes for a workbook). A file whose content is of another kind than the type chosen in
// the dialog opens as the kind its content shows. An Access file that refuses the password is
// retried once with a password the user types.
OpenedDataSource openDataSource(data::Connection& connection, ui::Prompter& prompter,
                                ConnectionState& state, const QString& programFolder);

}  // namespace qor::core
