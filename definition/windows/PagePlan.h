#pragma once

#include <QString>
#include <QStringList>

namespace qor::definition {

// The pages of a new data form, as the wizard's page steps lay them out.

// The largest page count a data form may have.
inline constexpr int kMaxPageCount = 10;

// The most page-start fields a form may have: one page fewer than the largest count.
inline constexpr int kMaxPageFields = kMaxPageCount - 1;

// The page count the page fields give: each of them starts a page after the first.
int pageCountFor(int pageFieldCount);

// The caption a page starts with: title + "(&" + n + ")", n counting from 1.
QString presetPageCaption(const QString& title, int page);

// The page count the form keeps: the chosen count for a multi-page form when above 0,
// otherwise 0.
int keptPageCount(bool multiPage, int chosenCount);

// The stored captions: one line per page, each ending in CR LF; empty unless the form has
// two pages or more.
QString storedPageCaptions(int pageCount, const QStringList& captions);

}  // namespace qor::definition
