#pragma once

#include <QPageLayout>
#include <memory>

class QPrinter;

namespace qor::ui {

class Prompter;

// The page reports are laid out on: the default printer's paper, or A4 when no printer is
// installed (the pages then go to a PDF file).
QPageLayout reportPageLayout(QPageLayout::Orientation orientation);

// The printer report pages go to, with the whole paper as its page: the default printer, or,
// when no printer is installed, a PDF file the user names (nothing when the user cancels).
std::unique_ptr<QPrinter> openReportPrinter(Prompter& prompter,
                                            QPageLayout::Orientation orientation);

}  // namespace qor::ui
