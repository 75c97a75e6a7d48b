#include "core/schema/TableDesign.h"

#include <algorithm>
#include <array>

namespace qor::core {

namespace {

struct DesignType {
  const char* word;        // UTF-8
  const char* serverType;  // "%1" takes the width
};

// Each word's type reads back as the kind the dictionary gives that word (TypeWords),
// except "图片": no engine has a picture type, so it reads back as a large object, which the
// grids and forms show as a picture.
constexpr std::array<DesignType, 11> kDesignTypes{{
    {"字符", "nvarchar(%1)"},
    {"整数", "int"},
    {"浮点", "float"},
    {"货币", "money"},
    {"日期", "date"},
    {"时间", "time"},
    {"日期时间", "datetime"},
    {"逻辑", "bit"},
    {"文本", "ntext"},
    {"图片", "image"},
    {"自动", "int IDENTITY(1,1) PRIMARY KEY"},
}};

const DesignType* findType(const QString& typeWord) {
  const auto found = std::find_if(
      kDesignTypes.begin(), kDesignTypes.end(),
      [&](const DesignType& type) { return typeWord == QString::fromUtf8(type.word); });
  return found == kDesignTypes.end() ? nullptr : &*found;
}

}  // namespace

const QStringList& designTypeWords() {
  static const QStringList words = [] {
    QStringList list;
    for (const DesignType& type : kDesignTypes) list.append(QString::fromUtf8(type.word));
    return list;
  }();
  return words;
}

bool isDesignTypeWord(const QString& typeWord) { return findType(typeWord) != nullptr; }

bool typeTakesWidth(const QString& typeWord) { return typeWord == QStringLiteral("字符"); }

bool isAutoNumberType(const QString& typeWord) { return typeWord == QStringLiteral("自动"); }

bool typeCanBeKey(const QString& typeWord) {
  return typeWord != QStringLiteral("文本") && typeWord != QStringLiteral("图片");
}

QString serverTypeOf(const FieldDesign& field) {
  const DesignType* type = findType(field.typeWord);
  if (!type) return {};
  const QString serverType = QString::fromLatin1(type->serverType);
  return typeTakesWidth(field.typeWord) ? serverType.arg(field.width) : serverType;
}

}  // namespace qor::core
