#include "grid/ClassRosterTables.h"

namespace qor::grid {

std::optional<RosterTable> rosterTable(const QString& appTitle, const QString& table) {
  RosterCommand command;
  if (appTitle == u"学生毕业")
    command = RosterCommand::Graduate;
  else if (appTitle == u"学生调班")
    command = RosterCommand::ChangeClass;
  else if (appTitle == u"学生升级")
    command = RosterCommand::Promote;
  else
    return std::nullopt;
  const QString classes = QStringLiteral("班级管理");
  if (table == u"学生档案")
    return RosterTable{QStringLiteral("班级"), QStringLiteral("编号"), QStringLiteral("当前状态"),
                       classes, command};
  if (table.toUpper() == QLatin1String("T_JCYERXX"))
    return RosterTable{QStringLiteral("class"), QStringLiteral("bh"), QStringLiteral("state"),
                       QStringLiteral("t_Class"), command};
  if (table == u"幼儿信息")
    return RosterTable{QStringLiteral("class"), QStringLiteral("bh"), QStringLiteral("state"),
                       classes, command};
  return std::nullopt;
}

}  // namespace qor::grid
