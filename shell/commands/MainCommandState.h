#pragma once

namespace qor::shell {

// What is open in the main window: nothing, a data source without a library (tables only,
// nobody logged in), or a library with a logged-in user.
enum class LibraryAccess { None, DataSource, Library };

// The grid window opened last, as far as the main window's commands care: none, showing
// its rows, in edit mode ("编辑" ticked), or still loading its rows.
enum class GridActivity { None, Browsing, Editing, Loading };

// Everything the main window's commands are enabled by; the window fills it in one place
// and every command's rule reads it.
struct MainCommandState {
  LibraryAccess library = LibraryAccess::None;
  // The open source takes new tables (not a read-only file, nor another program's source).
  bool takesNewTables = false;
  int userLevel = 3;
  GridActivity grid = GridActivity::None;

  bool libraryOpen() const { return library == LibraryAccess::Library; }
  bool systemUser() const { return libraryOpen() && userLevel == 0; }
};

}  // namespace qor::shell
