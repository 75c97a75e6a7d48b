#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace qor::data {
class Connection;
}

namespace qor::collab {

// The prefix table of the phone look-up: ranges of seven-digit prefixes (start, end) with
// their city and a url text whose part after the first blank names the network. The library
// holds it; the system only reads it.
inline const QString kPhonePrefixTable = QStringLiteral("手机归属地");

struct PhoneRegion {
  QString city;
  QString url;
};

// Reads nothing: fails as the engine does when the library has no prefix table.
void checkPhonePrefixTable(data::Connection& connection);

// The range holding the seven-digit prefix, found through the index on start: the range
// with the greatest start not above the prefix, when its end reaches the prefix.
std::optional<PhoneRegion> findPhoneRegion(data::Connection& connection, qint64 prefix);

// The lines the look-up shows for a region, or "手机地区:未知!!!" without one.
QStringList phoneRegionLines(const std::optional<PhoneRegion>& region);

}  // namespace qor::collab
