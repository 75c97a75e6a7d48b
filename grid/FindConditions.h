#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/data/FieldKind.h"

namespace qor::data {
struct Field;
}

namespace qor::grid {

// The relations of the find bar, in the order its selector lists them.
enum class Relation { Equal, Greater, GreaterEqual, Less, LessEqual, NotEqual, Like };
// "等于", "大于", "大于等于", "小于", "小于等于", "不等于", "模糊".
const QStringList& relationCaptions();

// The integer and float kinds, whose filter and find values must be numbers.
bool filterNeedsNumber(data::FieldKind kind);
// Whether the find bar's value suits the field for 筛选, and for 查找 (which takes a
// number or a date text for a date field).
bool filterValueFits(data::FieldKind kind, const QString& value);
bool findValueFits(data::FieldKind kind, const QString& value);

// The record-filter condition of the find bar's 筛选: "[field]>'12'", "[field] LIKE '北京*'"
// for 模糊 on text, "[field]=null" for an empty value. Quotes in the value are doubled.
QString findBarCondition(const QString& field, data::FieldKind kind, Relation relation,
                         const QString& value);

// A condition added to the window's full filter: "full and (condition)", or the condition
// alone when the full filter is empty.
QString narrowedFilter(const QString& fullFilter, const QString& condition);
// The condition narrowedFilter added to the full filter; empty when the filter is not such a
// narrowing of it.
QString narrowingCondition(const QString& fullFilter, const QString& filter);

// Whether a record's value of the field passes the find bar's relation to the typed text:
// numbers compare as numbers (模糊: the text contains the typed text, without case), other
// kinds compare their texts (模糊 likewise); an empty typed text finds empty values.
bool findMatches(const data::Field& field, const QVariant& value, Relation relation,
                 const QString& typed);

}  // namespace qor::grid
