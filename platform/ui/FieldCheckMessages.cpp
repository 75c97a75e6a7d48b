#include "platform/ui/FieldCheckMessages.h"

namespace qor::ui {

FieldCheckMessage duplicateValueMessage(const QString& field) {
  return {QStringLiteral("【") + field + QStringLiteral("】字段内容不能重复,请检查!"), Icon::Error};
}

FieldCheckMessage emptyRequiredMessage(const QString& field, const QString& caption) {
  if (caption != field)
    return {field + u'(' + caption + QStringLiteral(")字段不能为空,请检查!"), Icon::Warning};
  return {QStringLiteral("【") + caption + QStringLiteral("】字段不能为空,请检查!"), Icon::Error};
}

}  // namespace qor::ui
