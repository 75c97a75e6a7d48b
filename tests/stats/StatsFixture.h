#pragma once

#include <gtest/gtest.h>
#include <QDate>
#include <QStringList>
#include <QTest>

#include "core/library/AppContext.h"
#include "platform/data/Connection.h"
#include "platform/data/LoadedRows.h"
#include "support/DictionaryFixture.h"
#include "support/ScriptedPrompter.h"

namespace qor::test {

// A library on each engine with the equipment table 设备 of the application 设备管理, whose
// dictionary lists 设备分类 and 单价 as statistics fields.
class StatsTest : public DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    if (IsSkipped()) return;
    dict->createTable("设备",
                      {{"编号", "varchar(10) PRIMARY KEY"},
                       {"分类", "varchar(20)"},
                       {"部门", "varchar(20)"},
                       {"单价", "float"},
                       {"数量", "integer"},
                       {"购置日期", "DateTime"}},
                      {{"0001", "打印机", "技术部", 1500.0, 2, QDate(2016, 3, 4)},
                       {"0002", "电脑", "财'务科", 5000.0, 5, QDate(2016, 11, 20)},
                       {"0003", "电脑", "技术部", 4000.0, 2, QDate(2017, 3, 1)},
                       {"0004", "电话", "后勤科", 80.0, 1, QDate(2025, 3, 4)},
                       {"0005", "电脑", "技术部", 4500.0, 3, QVariant()}});
    appId = dict->addApplication("设备管理", "设备");
    dict->addField("设备管理", "分类", {{"Cfield", "设备分类"}, {"CountFlag", true}});
    dict->addField("设备管理", "单价", {{"Cfield", "单价"}, {"CountFlag", true}});
    logIn("admin", 0, QString());
  }

  void logIn(const QString& user, int level, const QString& group) {
    dict->enterApplication("设备管理", user, level, group);
    context().app.deptField = "部门";
  }

  core::AppContext& context() { return library->context(); }

  // The rows of a statement as texts, one "a|b|..." a row, reals in their shortest form.
  QStringList rows(const QString& sql, const data::Params& params = {}) {
    const data::LoadedRows loaded = db().load(sql, params);
    QStringList result;
    for (int row = 0; row < loaded.rowCount; ++row) {
      QStringList cells;
      for (const data::ColumnValues& column : loaded.columns) {
        const QVariant value = column.value(row);
        cells << (value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'g', 12)
                                                      : value.toString());
      }
      result << cells.join('|');
    }
    return result;
  }

  // Types text character by character, Chinese included, into the widget.
  static void type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
      const bool latin = c.unicode() < 128 && c.isLetterOrNumber();
      const auto key = latin ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
      QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), {});
    }
  }

  int appId = 0;
};

}  // namespace qor::test
