#pragma once

#include <QDialog>
#include <QList>
#include <memory>

#include "core/util/Pinyin.h"
#include "grid/GridStatement.h"
#include "stats/QueryConditions.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

namespace qor::data {
class Connection;
}
namespace qor::ui {
class Prompter;
}

namespace qor::stats {

// What a query runs on: the table, the fields offered, and the condition every statement
// keeps (the window's filter and the user's department restriction).
struct QuerySource {
  QString table;
  QList<QueryField> fields;
  grid::BoundCondition windowCondition;
  // Only the system user rewrites the condition's SQL ("编辑").
  bool mayEditSql = false;
};

// "查询": conditions and a sort order built from lists. One dialog serves one target and
// keeps its conditions and sort between openings.
class TfrmQuery : public QDialog {
  Q_OBJECT
 public:
  // Tables with more rows than this offer no value list (reading it would take long).
  static constexpr int kValueListRows = 12000;
  static constexpr int kMostValues = 5001;

  TfrmQuery(data::Connection& connection, ui::Prompter& prompter, QuerySource source,
            QWidget* parent = nullptr);
  ~TfrmQuery() override;

  // Shows the dialog modally; true when the user confirmed and the query ran.
  bool ask();
  // The query's own condition (without the window's), its order, and the rows it found.
  grid::BoundCondition condition() const { return conditions_.condition(); }
  QString order() const;
  int recordCount() const { return recordCount_; }

 private slots:
  void fieldChosen();
  void valueTyped(const QString& text);
  void btnAddClick();
  void btnDeleteClick();
  void btnEditClick();
  void btnOKClick();

 private:
  void buildConditionPage(QWidget* page);
  void buildSortPage(QWidget* page);
  void showDateMenu(const QPoint& at);
  const QueryField* currentField() const;
  Joiner joiner() const;
  void showConditions();
  void moveSortEntries(QListWidget* from, QListWidget* to, bool all);
  void moveSortEntry(int step);
  void updateSortButtons();
  bool runQuery();

  data::Connection& connection_;
  ui::Prompter& prompter_;
  QuerySource source_;
  QueryConditions conditions_;
  std::optional<int> tableRows_;  // read on first showing
  int recordCount_ = 0;
  util::PinyinInitialsMatcher valueMatcher_;
  QStringList values_;

  QListWidget* fieldList_ = nullptr;
  QComboBox* relation_ = nullptr;
  QLineEdit* value_ = nullptr;
  QListWidget* valueList_ = nullptr;
  QComboBox* joinerBox_ = nullptr;
  QListWidget* conditionLines_ = nullptr;
  QPlainTextEdit* conditionText_ = nullptr;
  QPushButton* editButton_ = nullptr;
  QListWidget* unsorted_ = nullptr;
  QListWidget* sorted_ = nullptr;
  QPushButton* moveRight_ = nullptr;
  QPushButton* moveAllRight_ = nullptr;
  QPushButton* moveLeft_ = nullptr;
  QPushButton* moveAllLeft_ = nullptr;
  QPushButton* moveUp_ = nullptr;
  QPushButton* moveDown_ = nullptr;
};

}  // namespace qor::stats
