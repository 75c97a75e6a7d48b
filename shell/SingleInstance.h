#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace qor::shell {

// Keeps a second copy of the program from running: a lock file in the user's runtime
// folder, held for the life of this object. A lock left by a copy that died is taken over.
class SingleInstance {
 public:
  explicit SingleInstance(const QString& name);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // False when another running copy holds the lock.
  bool acquired() const { return acquired_; }
  static QString lockPath(const QString& name);

 private:
  std::unique_ptr<QLockFile> lock_;
  bool acquired_ = false;
};

}  // namespace qor::shell
