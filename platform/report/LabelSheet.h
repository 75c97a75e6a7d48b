#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <memory>

#include "platform/report/LabelReport.h"

class QPrinter;

namespace qor::report {

// One label's values by field name (names compared without case).
using LabelRecord = QHash<QString, QString>;

// The labels of a list of records laid out by a label report: Columns × Rows labels a
// page, filled row by row in record order. prepare() encodes every barcode first, so a
// value the symbology cannot carry is reported before anything is printed.
class LabelSheet {
 public:
  LabelSheet(LabelReport report, const QList<LabelRecord>& records);
  ~LabelSheet();
  LabelSheet(const LabelSheet&) = delete;
  LabelSheet& operator=(const LabelSheet&) = delete;

  // False with a message naming the record when a barcode cannot be encoded.
  bool prepare(QString* error);
  int pageCount() const;

  // Sets the printer to the report's page size with no margins (before a preview opens).
  void setUpPrinter(QPrinter& printer) const;
  // Prints all pages (after a successful prepare()); a PDF printer gives a PDF file.
  void print(QPrinter& printer) const;

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace qor::report
