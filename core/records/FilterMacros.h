#pragma once

#include <QString>

namespace qor::core {

// Expands the macros of an application filter (sFilter): the first "UserName" is taken out
// and the logged-in user's name, in single quotes, is appended at the end ("录入人=UserName"
// -> "录入人='张三'"); every "&Now" becomes today's date text.
QString ExpandFilterMacros(const QString& userName, const QString& text);

}  // namespace qor::core
