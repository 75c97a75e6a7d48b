#pragma once

#include <QByteArray>
#include <QVariant>

#include "support/DictionaryFixture.h"
#include "support/Pictures.h"

namespace qor::test {

// What the first document holds as its attachment.
inline const QByteArray kDocumentReport("报告正文");

// The table 文档 of the tests on files kept in records: 编号, 名称, the attachment 文件 with
// its extension in 文件kzm, the picture 照片 and the memo 备注. 0001 "说明.doc" holds
// kDocumentReport as ".txt" and a red 4×3 picture; 0002 "张三@example.com" holds no file,
// and in 照片 something that is no picture.
inline void createDocumentTable(DictionaryFixture& dict) {
  dict.createTable(
      "文档",
      {{"编号", "varchar(10) PRIMARY KEY"},
       {"名称", "varchar(40)"},
       {"文件", "image"},
       {"文件kzm", "varchar(10)"},
       {"照片", "image"},
       {"备注", "text"}},
      {{"0001", "说明.doc", kDocumentReport, ".txt", imageBytes(filledImage({4, 3}, Qt::red)),
        QVariant()},
       {"0002", "张三@example.com", QVariant(), QVariant(), QByteArray("不是图片"), QVariant()}});
}

}  // namespace qor::test
