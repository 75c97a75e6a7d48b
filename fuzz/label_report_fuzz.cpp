// The label report file of qorlabel: any bytes as a report, and a report that loads lays
// out a few labels with their barcodes.
#include "fuzz/FuzzInput.h"
#include "platform/report/LabelReport.h"
#include "platform/report/LabelSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qor::fuzz::InputFile input(QStringLiteral("bgsb.frm"));
  QString error;
  const auto report = qor::report::LabelReport::load(input.write(data, size), &error);
  if (!report) return 0;
  QList<qor::report::LabelRecord> records;
  for (const char* number : {"SB-0001", "6901234567892", ""})
    records.append({{QStringLiteral("bh"), QString::fromLatin1(number)},
                    {QStringLiteral("mc"), QStringLiteral("联想台式电脑")}});
  qor::report::LabelSheet sheet(*report, records);
  sheet.prepare(&error);
  sheet.pageCount();
  return 0;
}
