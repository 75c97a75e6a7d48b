#pragma once

#include <QStringList>

#include "core/library/LibraryKind.h"

namespace qor::data {
class Connection;
}

namespace qor::core {

// The statistics and footer fields of an application (application rows only).

// The application has a grouping field for the statistics functions (CountFlag); false when
// the library has no dictionary. Other errors reach the caller.
bool AppHasStatFields(data::Connection& connection, const QString& appTitle);

// Whether any column asks for a sum, average or count footer; a kind whose column the
// dictionary lacks (one rebuilt by its repair statement) is off. Other errors reach the caller.
struct FooterKinds {
  bool hasSum = false;
  bool hasAvg = false;
  bool hasCount = false;
};
FooterKinds GetFooterKinds(data::Connection& connection, const QString& appTitle);

// The fields with each kind of footer; none when the dictionary lacks a footer column.
// Other errors reach the caller.
struct FooterFields {
  QStringList sum;
  QStringList avg;
  QStringList count;
};
FooterFields GetFooterFields(data::Connection& connection, const QString& appTitle);

// The grouping fields of the statistics functions, captions and names as stored, in row
// order; empty in a bare library. Errors reach the caller.
struct StatFields {
  QStringList captions;
  QStringList fields;
};
StatFields GetStatFields(data::Connection& connection, LibraryKind library,
                         const QString& appTitle);

// The date-and-time grouping fields that carry age bands (a value list). Errors reach the caller.
QStringList GetDateStatFields(data::Connection& connection, const QString& appTitle);

}  // namespace qor::core
