#include "grid/RecordHint.h"

#include <QStringList>

#include "platform/data/Recordset.h"

namespace qor::grid {
namespace {

constexpr int kMaxHintLines = 60;

bool holdsValue(const QVariant& value) {
  return !value.isNull() && !(value.canConvert<QByteArray>() && value.toByteArray().isEmpty());
}

QString hintValue(const data::Recordset& records, int field) {
  const QVariant value = records.value(field);
  switch (records.field(field).kind) {
    case data::FieldKind::Memo:
    case data::FieldKind::FmtMemo:
      return value.toString();
    case data::FieldKind::Graphic:
      return holdsValue(value) ? QStringLiteral("(包含图片)") : QStringLiteral("(无图片)");
    case data::FieldKind::ParadoxOle:
    case data::FieldKind::DBaseOle:
      return holdsValue(value) ? QStringLiteral("(包含OLE对象)")
                               : QStringLiteral("(不包含OLE对象)");
    default:
      return records.displayText(field);
  }
}

}  // namespace

QString recordHint(const data::Recordset& records, const QList<HintColumn>& columns) {
  if (records.isEmpty()) return {};
  QStringList lines;
  for (const HintColumn& column : columns) {
    if (lines.size() == kMaxHintLines) {
      lines.append(QStringLiteral("......"));
      break;
    }
    lines.append(QStringLiteral("【") + column.title + QStringLiteral("】∶") +
                 hintValue(records, column.field));
  }
  return lines.join(u'\n');
}

}  // namespace qor::grid
