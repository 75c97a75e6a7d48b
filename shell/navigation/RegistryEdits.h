#pragma once

#include <QString>
#include <QStringList>

namespace qor::data {
class Connection;
}

namespace qor::shell {

// The writes of the navigation tree's editing commands to the application registry
// (usys_system), every value bound. Errors reach the caller.

// The order of the rows under one parent code: display order, then id, so rows of the same
// display order keep the order they were made in. A row without a display order counts as
// 0, the same on every engine (they would put it first or last).
inline constexpr const char* kSiblingOrder = "coalesce(DispId, 0), id";

// The code of the next node: the one after the largest code in use, "1" … "9", then
// "A00001" and upwards.
QString nextNodeCode(data::Connection& connection);

// The display order that puts a new row after the rows already under the parent code.
int nextDisplayOrder(data::Connection& connection, const QString& parentCode);

// A directory "新目录" after the other rows under the parent code; answers its id.
int addDirectory(data::Connection& connection, const QString& parentCode);

// The id of the row with the node code.
int idOfCode(data::Connection& connection, const QString& code);

// Whether any row has the title.
bool titleExists(data::Connection& connection, const QString& title);

// Gives the row the title. An application's dictionary rows, Word and Excel templates follow
// it, in one transaction with the row.
void renameDirectory(data::Connection& connection, int id, const QString& title);
void renameApplication(data::Connection& connection, int id, const QString& oldTitle,
                       const QString& newTitle);

void deleteRow(data::Connection& connection, int id);

// Moves the row under the directory of the target row.
void moveRow(data::Connection& connection, int movedId, int targetId);

// The titles of the row's siblings (the rows of its parent code) in display order, and the
// order written back: each title's position becomes its display order.
QStringList siblingTitles(data::Connection& connection, int id);
void writeOrder(data::Connection& connection, const QStringList& titles);

// An external application: a program file or a web address after the other rows under the
// parent code.
int addExternalApplication(data::Connection& connection, const QString& title,
                           const QString& target, const QString& owner, const QString& parentCode);
void updateExternalApplication(data::Connection& connection, int id, const QString& title,
                               const QString& target);

// The code of a row ("0" when the row has none or is gone).
QString codeOf(data::Connection& connection, int id);

}  // namespace qor::shell
