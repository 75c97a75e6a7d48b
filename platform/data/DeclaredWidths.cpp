/*
 * Rejects, before anything is written, text values longer than their columns' declared widths,
 * counting characters as code points; requireDeclaredWidths walks fields, values and stored values
 * in parallel by index and throws a TooLong DataError for the first value over its width.
 */
#include "platform/data/DeclaredWidths.h"

#include "platform/data/DataError.h"

namespace qor::data {

namespace {

// Characters as the engines count them: code points, a surrogate pair being one.
qsizetype characterCount(const QString& text) {
  qsizetype count = 0;
  // Only low surrogates are skipped, so a pair counts once: a letter followed by one character
  // outside the basic plane has size 3 but counts 2.
  for (qsizetype i = 0; i < text.size(); ++i)
    if (!text.at(i).isLowSurrogate()) ++count;
  return count;
}

}  // namespace

void requireDeclaredWidths(const std::vector<Field>& fields, const std::vector<QVariant>& values,
                           const std::vector<QVariant>& stored) {
  // Both values and a non-empty stored must hold at least one entry per field, as all three are
  // read by the same index.
  for (size_t i = 0; i < fields.size(); ++i) {
    const Field& field = fields[i];
    if (field.calculated || field.size <= 0 || !isTextKind(field.kind) || values[i].isNull())
      continue;
    if (!stored.empty() && stored[i] == values[i]) continue;
    const qsizetype length = characterCount(values[i].toString());
    if (length <= field.size) continue;
    throw DataError(QStringLiteral("【%1】字段内容太长: 最多可输入%2个字符, 现在是%3个字符,请检查!")
                        .arg(field.name)
                        .arg(field.size)
                        .arg(length),
                    DataErrorKind::TooLong);
  }
}

}  // namespace qor::data
