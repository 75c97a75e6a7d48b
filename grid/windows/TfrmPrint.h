#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QSpinBox;

namespace qor::grid {

// Which records a template fill prints.
enum class PrintRangeKind { Cancelled = -1, CurrentRecord = 0, AllRecords = 1, CurrentN = 2 };

// What the print range dialog leaves for its caller besides the range: the N of "当前的N条
// 记录" and the two switches. The caller keeps them from one fill to the next.
struct PrintRangeSettings {
  int recordCount = 1;
  bool makeFile = true;       // "生成文件": a preview file instead of printing at once
  bool templateFile = false;  // "模板文件": a template for data exchange
};

// "打印范围设置": the range of records to print and the switches of the print.
class TfrmPrint : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmPrint(const PrintRangeSettings& settings, QWidget* parent = nullptr);

  PrintRangeKind chosenRange() const;
  PrintRangeSettings settings() const;

 private:
  QButtonGroup* ranges_ = nullptr;
  QSpinBox* countBox_ = nullptr;
  QCheckBox* makeFileSwitch_ = nullptr;
  QCheckBox* templateSwitch_ = nullptr;
};

// Shows the dialog modally: Cancelled on "取消"; on "确定" the chosen range, with the
// settings taken from the dialog.
PrintRangeKind choosePrintRange(PrintRangeSettings& settings, QWidget* parent = nullptr);

}  // namespace qor::grid
