#include "platform/data/engines/foreign/DbfCodePage.h"

#include <QHash>

namespace qor::data {

namespace {

const QByteArray kDefaultCodePage = "GBK";

// Language driver ids of dBase, FoxPro and Visual FoxPro and their Windows code pages.
const QHash<int, QByteArray>& codePageByDriverId() {
  static const QHash<int, QByteArray> pages = {
      {0x01, "CP437"},  {0x02, "CP850"},  {0x03, "CP1252"}, {0x57, "CP1252"}, {0x58, "CP1252"},
      {0x59, "CP1252"}, {0x64, "CP852"},  {0x65, "CP866"},  {0x66, "CP865"},  {0x67, "CP861"},
      {0x4D, "GBK"},    {0x7A, "GBK"},    {0x4E, "CP949"},  {0x79, "CP949"},  {0x4F, "BIG5"},
      {0x78, "BIG5"},   {0x13, "CP932"},  {0x7B, "CP932"},  {0x7C, "CP874"},  {0x7D, "CP1255"},
      {0x7E, "CP1256"}, {0xC8, "CP1250"}, {0xC9, "CP1251"}, {0xCA, "CP1254"}, {0xCB, "CP1253"},
  };
  return pages;
}

}  // namespace

QByteArray dbfCodePage(const char* shapelibCodePage) {
  const QByteArray given = QByteArray(shapelibCodePage).trimmed();
  if (given.startsWith("LDID/"))
    return codePageByDriverId().value(given.mid(5).toInt(), kDefaultCodePage);
  if (given.isEmpty()) return kDefaultCodePage;
  bool isNumber = false;
  given.toInt(&isNumber);
  return isNumber ? "CP" + given : given;
}

}  // namespace qor::data
