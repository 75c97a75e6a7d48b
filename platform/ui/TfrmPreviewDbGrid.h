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
class QTimer;
class QWidget;

namespace qor::ui {

class TDBExpress;

// The grid report's preview, "打印预览": lays the report out once it has appeared, in short
// turns of the event loop over the records there were when it started (with a progress
// panel whose 取消 stops the layout), shows the first page as soon as its lines are laid
// out and then one page at a time with page navigation, and prints the pages from 起始页 to
// 结束页 as one job.
class TfrmPreviewDbGrid : public QDialog {
  Q_OBJECT

 public:
  TfrmPreviewDbGrid(TDBExpress& report, QWidget* parent = nullptr);
  ~TfrmPreviewDbGrid() override;

  // The pages laid out so far: every page once the layout has ended.
  int pageCount() const { return pageCount_; }
  bool layoutEnded() const { return layoutEnded_; }
  int currentPage() const { return page_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  void startLayout();
  void layOutMore();
  void endLayout();
  void showPage(int page);
  void printPages();

  TDBExpress& report_;
  QSize pageSize_;  // screen pixels
  std::optional<ReportLines> lines_;
  ReportLook look_;
  int pageCount_ = 0;
  int page_ = 0;
  int records_ = 0;      // to lay out, counted when the layout starts
  int laidRecords_ = 0;  // laid out so far
  bool layoutStarted_ = false;
  bool layoutEnded_ = false;

  QTimer* layout_ = nullptr;
  QLabel* pageImage_ = nullptr;
  QTabBar* pageTab_ = nullptr;
  QSpinBox* firstPage_ = nullptr;
  QSpinBox* lastPage_ = nullptr;
  QWidget* progressPanel_ = nullptr;
  QProgressBar* gauge_ = nullptr;
};

}  // namespace qor::ui
