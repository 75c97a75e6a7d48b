#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace qor::ui {
class Prompter;
}

namespace qor::shell {

// An external application of the navigation: a program (or any file) or a web address.
struct ExternalTarget {
  QString title;
  QString target;  // relative to the program folder when it lies in it
  bool isWebAddress() const;
};

// "添加应用程序或网络资源" (or "修改应用程序或网络资源" for an existing entry, whose title
// cannot change): a title and a program, "浏览..." choosing the file. Nothing comes back when
// the user cancels, or when the entry is not a web address and either the title is empty or
// the file does not exist.
std::optional<ExternalTarget> editExternalTarget(ui::Prompter& prompter,
                                                 const QString& programFolder,
                                                 const std::optional<ExternalTarget>& existing,
                                                 QWidget* parent);

}  // namespace qor::shell
