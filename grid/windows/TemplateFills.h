#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace qor::core {
struct AppContext;
struct CurrentApp;
}  // namespace qor::core
namespace qor::data {
class Recordset;
}

namespace qor::grid {

struct PrintRangeSettings;
struct TemplateItem;

// What a window showing an application's records hands the template fills.
struct TemplateFillHost {
  core::AppContext& context;
  const core::CurrentApp& app;
  const data::Recordset& records;
  QWidget* window;                                    // parent of the dialogs
  std::function<void(const QString& path)> openFile;  // hands the filled copy to the desktop
};

// A Word template item chosen: asks the range in the print range dialog (current record,
// every record, or N records from the current one; "模板文件" fills the text form fields),
// fills the template with those records, writing only fields the user may read, and opens
// the filled copy. Failures are shown through the context's Prompter.
void fillWordTemplateItem(const TemplateFillHost& host, const TemplateItem& item,
                          PrintRangeSettings& rangeSettings);

// An Excel template item chosen: fills the template's sheet with every record, opens the
// filled copy and says how many records it holds.
void fillExcelTemplateItem(const TemplateFillHost& host, const TemplateItem& item);

}  // namespace qor::grid
