#pragma once

#include <QDialog>
#include <memory>
#include <optional>

#include "platform/ui/ReportLines.h"
#include "platform/ui/ReportPage.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabBar;
class QWidget;

namespace qor::ui {

class TDBExpress;

// The grid report's preview, "打印预览": lays the report out once it has appeared (with a
// progress panel whose 取消 stops the layout), shows one page at a time with page
// navigation, and prints the pages from 起始页 to 结束页.
class TfrmPreviewDbGrid : public QDialog {
  Q_OBJECT

 public:
  TfrmPreviewDbGrid(TDBExpress& report, QWidget* parent = nullptr);
  ~TfrmPreviewDbGrid() override;

  int pageCount() const { return pageCount_; }
  int currentPage() const { return page_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  void layOut();
  void showPage(int page);
  void printPages();

  TDBExpress& report_;
  QSize pageSize_;  // screen pixels
  std::optional<ReportLines> lines_;
  ReportLook look_;
  int pageCount_ = 0;
  int page_ = 0;
  bool laidOut_ = false;
  bool cancelled_ = false;

  QLabel* pageImage_ = nullptr;
  QTabBar* pageTab_ = nullptr;
  QSpinBox* firstPage_ = nullptr;
  QSpinBox* lastPage_ = nullptr;
  QWidget* progressPanel_ = nullptr;
  QProgressBar* gauge_ = nullptr;
};

}  // namespace qor::ui
