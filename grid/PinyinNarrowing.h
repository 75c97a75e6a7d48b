#pragma once

#include <QString>
#include <QStringList>

#include "core/util/Pinyin.h"

namespace qor::data {
class Connection;
}

namespace qor::grid {

// The distinct values of a table's column as texts (an empty value as an empty text), read
// when the find bar's value box is entered for a field. Errors reach the caller.
QStringList distinctValues(data::Connection& connection, const QString& table,
                           const QString& field);

// The record filter while the user types pinyin initials ("rmrb", "rm?b") into the value
// box: the values whose characters have those initials, each as "[field]='value'" joined by
// " or " (which the filter tests by one look-up per row), within the window's record filter. An
// empty text, or one that matches no value, gives the window's record filter alone.
QString pinyinNarrowingFilter(const QString& field, const util::PinyinInitialsMatcher& values,
                              const QString& typed, const QString& windowFilter);

}  // namespace qor::grid
