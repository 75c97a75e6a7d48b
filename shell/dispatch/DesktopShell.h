#pragma once

#include <QString>

class QUrl;

namespace qor::shell {

// The desktop's own way of opening documents, web addresses and programs: what the
// dispatch starts outside the program. Tests put a recorder in its place.
class DesktopShell {
 public:
  virtual ~DesktopShell() = default;

  // Opens a document or web address with the desktop's program for it.
  virtual void openUrl(const QUrl& url) = 0;
  // Starts a program, shown normally, in the working folder.
  virtual void startProgram(const QString& program, const QString& workingFolder) = 0;
  // Brings a running top-level window of that caption to the front; false when none is
  // found.
  virtual bool showWindowTitled(const QString& caption) = 0;
};

// QDesktopServices and QProcess. Windows of other programs cannot be looked up portably,
// so only this program's own top-level windows are found by caption.
class SystemDesktopShell final : public DesktopShell {
 public:
  void openUrl(const QUrl& url) override;
  void startProgram(const QString& program, const QString& workingFolder) override;
  bool showWindowTitled(const QString& caption) override;
};

}  // namespace qor::shell
