#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/library/ConnectionState.h"
#include "core/library/LibraryTitle.h"
#include "core/library/UserState.h"

namespace qor::data {
class Connection;
}
namespace qor::settings {
class IniFile;
}
namespace qor::ui {
class Prompter;
}

namespace qor::core {

// The application being opened or worked in, filled by the dispatch before a window opens.
struct CurrentApp {
  QString title;
  int number = 0;  // usys_system.id
  QString mainTable;
  QString fieldList;
  int pageCount = 1;
  QString pageCaption;
  QString pageField;
  QString recordHint;
  QString groupHint;
  QString postStatement;  // DDLSQL
  QString postMessage;    // DDLHint
  QString queryFields;
  QString deptField;  // DeptidName
  QString baseFilter;
  QString statFilter;
  QStringList groupFields;
  bool groupShowsCounts = false;
  QString codedGroupField;
  bool formOrGrid = false;
};

// Left by the new-application wizard for a data form it defined: the data form opened next
// for this title starts as a new form, with the designer tool bar shown and this layout.
struct NewFormMark {
  QString title;
  int topMargin = 90;
  int labelColumnWidth = 160;
};

// The process-wide state of the platform: one instance owned by the program and handed to
// windows and services, so that nothing hides in globals and a test builds any state.
struct AppContext {
  // The application title: the caption of error boxes that no window owns. Window
  // captions are set on their own, so it is kept here rather than as Qt's application
  // display name, which the window systems append to every window's caption.
  QString applicationTitle;
  data::Connection* connection = nullptr;  // the shared library connection
  settings::IniFile* settings = nullptr;   // qor2000.ini
  ui::Prompter* prompter = nullptr;
  UserState user;
  ConnectionState state;
  CurrentApp app;
  std::optional<NewFormMark> newForm;
  QStringList applicationTitles;  // titles of the application nodes the user can see
  QStringList arguments;          // command-line arguments after the program name
};

}  // namespace qor::core
