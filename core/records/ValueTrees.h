#pragma once

#include <Qt>
#include <QString>

class QTreeWidget;

namespace qor::core {

struct AppContext;

// The grouping trees ("分组显示") of grids and data forms: the distinct values of up to three
// fields under one root. They read from the context the current application title (for the
// first field's choice list), the application filter (app.baseFilter, a condition text), the
// root caption (app.groupHint, "全部" when empty) and the count flag (app.groupShowsCounts),
// which adds "(n)" record counts to the captions.

// Image numbers of the nodes, kept in the items' data under these roles.
inline constexpr int kNodeImageRole = Qt::UserRole + 1;
inline constexpr int kNodeSelectedImageRole = Qt::UserRole + 2;
inline constexpr int kRootImage = 0;
inline constexpr int kValueImage = 4;
inline constexpr int kValueSelectedImage = 11;
inline constexpr int kListValueImage = 0;
inline constexpr int kListValueSelectedImage = 3;

// Root, the values of firstField, under each the values of secondField and under those the
// values of thirdField (secondField and thirdField may be empty); then the values of
// firstField's choice list that have no records. Errors of the tree's statements reach the caller.
void BuildGroupTree(const AppContext& context, QTreeWidget* tree, const QString& table,
                    const QString& firstField, const QString& thirdField, const QString& secondField);

// Root and one level: the lines of the field's choice list, or else its distinct values.
void BuildValueTree(const AppContext& context, QTreeWidget* tree, const QString& table, const QString& field);

// A node's caption turned back into its value: with the count flag on, the ten characters
// from the first "(" are removed.
QString StripCount(const AppContext& context, const QString& caption);

}  // namespace qor::core
