#pragma once

#include <QStringList>
#include <QWidget>
#include <memory>

#include "core/util/Pinyin.h"
#include "platform/data/FieldKind.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace qor::data {
class Connection;
class Recordset;
}  // namespace qor::data
namespace qor::ui {
class Prompter;
}

namespace qor::grid {

// A field the find bar and the group panel offer: its name, caption and kind.
struct OfferedField {
  QString name;
  QString caption;
  data::FieldKind kind = data::FieldKind::Unknown;
};

// The find bar at the foot of a grid window: a field, a relation and a value, to filter
// the grid (筛选, a toggle that restores the window's filter), to find the next record
// that matches, and to narrow the grid by pinyin initials while the value is typed.
class FindBar : public QWidget {
  Q_OBJECT

 public:
  FindBar(data::Connection& connection, ui::Prompter& prompter, QWidget* parent = nullptr);

  // The window's records, table, offered fields and record filter (its full filter as the
  // grid applies it). Resets the toggle and the relation.
  void attach(std::shared_ptr<data::Recordset> records, const QString& table,
              const QList<OfferedField>& fields, const QString& windowFilter);
  // 取表格值: with it ticked, a double click on a cell puts its field and text here.
  void takeCellValue(const QString& fieldName, const QString& text);

  void btnFilterClick();
  void SpeedButton5Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const OfferedField* selectedField() const;
  void readPinyinValues();
  void narrowByPinyin(const QString& text);
  void applyRecordFilter(const QString& filter);
  bool valueFits(bool forFind);
  void notFound();

  data::Connection& connection_;
  ui::Prompter& prompter_;
  std::shared_ptr<data::Recordset> records_;
  QString table_;
  QList<OfferedField> fields_;
  QString windowFilter_;
  bool filterNext_ = true;  // the next 筛选 applies a filter; false: it restores
  QString pinyinField_;
  util::PinyinInitialsMatcher pinyinValues_;

  QComboBox* field_;
  QComboBox* relation_;
  QLineEdit* value_;
  QPushButton* filter_;
  QCheckBox* takeGridValues_;
};

}  // namespace qor::grid
