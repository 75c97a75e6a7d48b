#pragma once

#include <QFont>
#include <QString>

namespace qor::ui {

// The three texts of a page header or footer.
struct PageTexts {
  QString left;
  QString centre;
  QString right;
};

// What the grid printer prints around a grid: page header and footer texts (where
// "&[page]" stands for the page number) with their fonts, and the rich text (HTML) printed
// before and after the grid.
struct GridPrintTexts {
  PageTexts header;
  PageTexts footer;
  QFont headerFont;
  QFont footerFont;
  QString beforeGrid;
  QString afterGrid;
};

}  // namespace qor::ui
