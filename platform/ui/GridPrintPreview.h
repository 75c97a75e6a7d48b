#pragma once

#include <QDialog>
#include <QPrinter>
#include <memory>

class QLabel;
class QSpinBox;
class QTimer;

namespace qor::ui {

class GridPages;
class GridPrinter;

// The grid printer's preview, "打印预览": shows one page at a time, zoomed in and out, with
// page navigation, and prints all pages or a chosen range as one job. The first page is
// shown as soon as the window appears; the other pages are laid out afterwards in short
// turns of the event loop, the page count growing until every page is known.
class GridPrintPreview : public QDialog {
  Q_OBJECT

 public:
  GridPrintPreview(const GridPrinter& printer, QWidget* parent = nullptr);
  ~GridPrintPreview() override;

  // The printer the pages are laid out for; 打印 prints on it.
  QPrinter& printer() { return printer_; }
  // The pages laid out so far; all of them once allPagesKnown().
  int pageCount() const;
  bool allPagesKnown() const;
  int currentPage() const { return page_; }
  // Prints pages `first` to `last` on `target` as one job; the pages printed.
  int printPages(QPrinter& target, int first, int last);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void restartLayout();
  void layOutMore();
  void showPage(int page);
  void zoomBy(double factor);
  void print();
  void showPageCount();

  const GridPrinter& gridPrinter_;
  QPrinter printer_{QPrinter::HighResolution};
  std::unique_ptr<GridPages> pages_;
  int page_ = 0;
  double zoom_ = 1;
  bool showLastWhenKnown_ = false;  // 最后一页 was pressed before every page was known

  QTimer* layout_ = nullptr;
  QLabel* pageImage_ = nullptr;
  QSpinBox* pageBox_ = nullptr;
  QLabel* pageCountLabel_ = nullptr;
  QLabel* zoomLabel_ = nullptr;
};

}  // namespace qor::ui
