#include "core/dictionary/Captions.h"

namespace qor::core {

QString fieldCaption(const QString& cfield, const QString& fieldName) {
  return cfield.trimmed().isEmpty() ? fieldName : cfield;
}

QString gridTitle(const QString& gridTitleCaption, const QString& cfield,
                  const QString& fieldName) {
  if (!gridTitleCaption.trimmed().isEmpty()) return gridTitleCaption.trimmed();
  if (!cfield.trimmed().isEmpty()) return cfield.trimmed();
  return fieldName.trimmed();
}

}  // namespace qor::core
