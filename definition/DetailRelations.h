#pragma once

#include <QString>
#include <optional>

namespace qor::data {
class Connection;
}

namespace qor::definition {

// The rules of an application's detail sections (usys_mastdetail rows).

inline constexpr int kMaxDetails = 10;

// What is missing from a detail about to be saved, and the field to fill in.
struct DetailProblem {
  QString message;
  QString field;  // "SecondTable" or "DetailTitle"
};
std::optional<DetailProblem> detailProblem(const QString& secondTable, const QString& detailTitle);

// A link field left empty is stored as a single blank.
QString storedLinkField(const QString& field);

// The master table of an application: its FirstTable, or the title when that is empty.
// Errors reach the caller.
QString relationMasterTable(data::Connection& connection, const QString& appTitle);

}  // namespace qor::definition
