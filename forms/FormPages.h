#pragma once

#include <QStringList>

namespace qor::forms {

struct FormOptions;

// The tab captions of a form's pages: "基本信息" for a one-page form; otherwise line i of
// PageCaption for page i, "第i页" where that line is missing or blank.
QStringList pageCaptions(const FormOptions& options);

// Whether a field begins the next page: it is listed in PageField (names compared without
// case) and the form has more than one page.
bool beginsNextPage(const FormOptions& options, const QString& fieldName);

}  // namespace qor::forms
