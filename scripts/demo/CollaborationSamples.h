#pragma once

#include <QDate>

namespace qor::data {
class Connection;
}

namespace qor::demo {

// The tables of the built-in modules with sample rows, the modules' nodes in a directory
// "办公协同", and a reminder on the register's 购置日期:
// - 一周工作安排: notes for the working days of the week holding `today`;
// - 手机归属地: ranges of 100 seven-digit prefixes under 29 three-digit heads, each with a
//   city and a url text "<service number> <network>", made up here.
void addCollaborationSamples(data::Connection& connection, const QDate& today);

}  // namespace qor::demo
