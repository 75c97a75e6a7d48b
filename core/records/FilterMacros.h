#pragma once

#include <QString>

namespace qor::core {

struct UserState;

// Expands the macros of an application filter (sFilter): the first "UserName" is taken out
// and the logged-in user's name, in single quotes, is appended at the end ("录入人=UserName"
// -> "录入人='张三'"); every "&Now" becomes today's date text.
QString ExpandFilterMacros(const QString& userName, const QString& text);

// The application's record filter: sFilter with its macros expanded. "USERID=UserName"
// restricts ordinary users (level 3) to their own records and nobody else.
QString ApplicationFilter(const QString& filter, const UserState& user);

}  // namespace qor::core
