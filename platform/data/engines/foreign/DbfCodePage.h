#pragma once

#include <QByteArray>

namespace qor::data {

// The iconv name of a dBase table's code page, from what shapelib reports for it: the
// language driver byte of the header ("LDID/77") or the text of a ".cpg" file beside the
// table ("936", "UTF-8"). Tables that name none, or one not listed, are read as GBK, the
// code page of the Chinese dBase and FoxPro programs these files come from.
QByteArray dbfCodePage(const char* shapelibCodePage);

}  // namespace qor::data
