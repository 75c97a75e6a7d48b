#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "platform/data/Params.h"

namespace qor::data {
class Connection;
}

namespace qor::core {

// The grouping trees ("分组显示") of grids and data forms: the distinct values of up to three
// fields under one root, built as plain nodes that a window turns into its tree widget.

// Image numbers of the nodes.
inline constexpr int kRootImage = 0;
inline constexpr int kValueImage = 4;
inline constexpr int kValueSelectedImage = 11;
inline constexpr int kListValueImage = 0;
inline constexpr int kListValueSelectedImage = 3;

struct ValueTreeNode {
  QString caption;
  int image = kRootImage;
  int selectedImage = kRootImage;
  QList<ValueTreeNode> children;
};

// What a tree is built from besides its table and fields.
struct ValueTreeSource {
  QString appTitle;         // the application whose dictionary gives the first field's choice list
  QString baseFilter;       // the application filter, a condition text; empty for all records
  QString rootCaption;      // "全部" when empty
  bool showCounts = false;  // adds "(n)" record counts to the captions
  data::Params filterParams;  // the values of the filter's placeholders
};

// The values of one row a group tree counts, by level (0 for the first field).
using LevelValues = std::function<QVariant(int level)>;
// Hands `row` the values of every row of a set.
using GroupRowSource = std::function<void(const std::function<void(const LevelValues& row)>& row)>;

// Rows a caller holds already (a grid's loaded records), counted in memory instead of by
// the tree's statements: the rows under the tree's filter, and the rows of the whole table
// (for the levels below the first when there is a filter). An empty source is read with a
// statement.
struct GroupTreeRows {
  GroupRowSource filtered;
  GroupRowSource all;
};

// Root, the values of firstField, under each the values of secondField and under those the
// values of thirdField (secondField and thirdField may be empty); then the values of
// firstField's choice list that have no records. Errors of the tree's statements reach the caller.
ValueTreeNode BuildGroupTree(data::Connection& connection, const ValueTreeSource& source,
                             const QString& table, const QString& firstField,
                             const QString& thirdField, const QString& secondField,
                             const GroupTreeRows& rows = {});

// The fields of the tree's levels, from the first down, in BuildGroupTree's argument order.
QStringList groupTreeFields(const QString& firstField, const QString& thirdField,
                            const QString& secondField);

// Root and one level: the lines of the field's choice list, or else its distinct values.
ValueTreeNode BuildValueTree(data::Connection& connection, const ValueTreeSource& source,
                             const QString& table, const QString& field);

// A node's caption turned back into its value: with counts shown, the ten characters from
// the first "(" are removed.
QString StripCount(const QString& caption, bool showCounts);

}  // namespace qor::core
