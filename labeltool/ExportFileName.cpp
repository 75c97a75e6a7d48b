#include "labeltool/ExportFileName.h"

namespace qor::labeltool {

QString withXlsExtension(const QString& chosenName) {
  if (chosenName.right(3).compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
    return chosenName;
  return chosenName + QLatin1String(".xls");
}

}  // namespace qor::labeltool
