#include "core/schema/TypeWords.h"

#include "platform/data/FieldKind.h"

namespace qor::core {

QString dictionaryTypeWord(data::FieldKind kind) {
  using data::FieldKind;
  switch (kind) {
    case FieldKind::String:
    case FieldKind::FixedChar:
    case FieldKind::WideString:
      return QStringLiteral("字符");
    case FieldKind::Smallint:
    case FieldKind::Integer:
    case FieldKind::Word:
      return QStringLiteral("整数");
    case FieldKind::Boolean:
      return QStringLiteral("逻辑");
    case FieldKind::Float:
      return QStringLiteral("浮点");
    case FieldKind::Currency:
      return QStringLiteral("货币");
    case FieldKind::BCD:
      return QStringLiteral("BCD");
    case FieldKind::Date:
      return QStringLiteral("日期");
    case FieldKind::Time:
      return QStringLiteral("时间");
    case FieldKind::DateTime:
      return QStringLiteral("日期时间");
    case FieldKind::Bytes:
      return QStringLiteral("字节");
    case FieldKind::VarBytes:
      return QStringLiteral("变字节");
    case FieldKind::AutoInc:
      return QStringLiteral("自动");
    case FieldKind::Blob:
      return QStringLiteral("大对象");
    case FieldKind::Memo:
      return QStringLiteral("文本");
    case FieldKind::Graphic:
      return QStringLiteral("图片");
    case FieldKind::ParadoxOle:
    case FieldKind::DBaseOle:
      return QStringLiteral("OLE对象");
    default:
      return QString();
  }
}

}  // namespace qor::core
