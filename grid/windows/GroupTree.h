#pragma once

#include <QStringList>
#include <QWidget>
#include <memory>

#include "grid/windows/FindBar.h"
#include "platform/data/Params.h"

class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qor::core {
struct ValueTreeNode;
struct GroupTreeRows;
}  // namespace qor::core
namespace qor::settings {
class IniFile;
}

namespace qor::grid {

// What the group tree of a grid window works on.
struct GroupTreeSource {
  std::shared_ptr<data::Recordset> records;
  QString table;
  QString appTitle;            // the settings section of the group keys
  QString rootCaption;         // the application's group hint; "全部" when empty
  QList<OfferedField> fields;  // the fields the group selectors offer
  QString sqlFilter;  // the window's full filter and restriction, for the tree's statements
  data::Params sqlParams;
  QString windowFilter;  // the grid's record filter
  // The records hold every row of the table (no department restriction or other condition
  // in their statement), so the tree may count them instead of reading the table again.
  bool recordsHoldWholeTable = false;
};

// The group tree ("分组显示") on the left of a grid window: the distinct values of up to
// three fields, filtering the grid by the clicked node; its pop-up menu, the button that
// hides it and the single-field selector shown when only one field groups.
class GroupTree : public QWidget {
  Q_OBJECT

 public:
  // `showCounts` is the process-wide flag that puts record counts after the values.
  GroupTree(data::Connection& connection, ui::Prompter& prompter, settings::IniFile& settings,
            bool& showCounts, QWidget* parent = nullptr);

  void attach(GroupTreeSource source);
  // Back to the hidden, empty tree of the window's own group settings, after a fixed tree
  // of another application.
  void reset();
  // Reads the group keys of the application and builds the tree when they ask for it.
  void loadGroupSettings();
  // Builds the tree again when a first group field is set (刷新, 刷新显示).
  void refresh();
  // A fixed one-level tree of the field under the caption, without the menu and the hide
  // button (the class tree of a class roster).
  void showFixedLevel(const QString& field, const QString& caption, int width);
  // The button that brings a hidden tree back, for the window to place.
  QToolButton* showButton() const { return showButton_; }
  QStringList groupFields() const { return groupFields_; }

  void TreeView1Click(QTreeWidgetItem* item);
  void ClassComboxChange(int index);
  void saveToFile();

 signals:
  // The text file the tree was saved to, for the desktop to open.
  void savedToFile(const QString& path);
  // A node was clicked and the grid filtered to it: its values from the first level down
  // (none for the root).
  void nodeChosen(const QStringList& values);

 private:
  void buildMenu();
  bool build();
  // The loaded records as the rows the tree counts, when they hold the text fields it groups.
  core::GroupTreeRows loadedRows() const;
  void addNode(QTreeWidgetItem* parent, const core::ValueTreeNode& node);
  QString fieldOfCaption(const QString& caption) const;
  int offeredIndexOf(const QString& fieldName) const;
  void hideTree();
  void showTree();

  data::Connection& connection_;
  ui::Prompter& prompter_;
  settings::IniFile& settings_;
  bool& showCounts_;
  GroupTreeSource source_;
  QStringList groupFields_;
  int shownWidth_ = 137;

  QLabel* title_;
  QToolButton* menuButton_;
  QToolButton* hideButton_;
  QTreeWidget* tree_;
  QMenu* menu_;
  QWidget* singleFieldBar_;
  QComboBox* singleField_;
  QToolButton* showButton_;
};

}  // namespace qor::grid
