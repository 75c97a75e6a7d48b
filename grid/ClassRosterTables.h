#pragma once

#include <QString>
#include <optional>

namespace qor::grid {

// The command a class-roster window offers, by its application title.
enum class RosterCommand { Graduate, ChangeClass, Promote };

// The student tables the class-roster mode knows, with their fixed column names.
struct RosterTable {
  QString classColumn;
  QString keyColumn;
  QString statusColumn;
  QString classTable;  // its column "班级名称" lists the classes
  RosterCommand command = RosterCommand::Graduate;
};

// The roster of an application titled "学生毕业", "学生调班" or "学生升级" on the table
// "学生档案", "幼儿信息" or "T_JCYERXX" (any case); nothing for any other.
std::optional<RosterTable> rosterTable(const QString& appTitle, const QString& table);

}  // namespace qor::grid
