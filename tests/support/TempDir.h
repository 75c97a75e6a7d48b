#pragma once

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

namespace qor::test {

// A temporary folder removed with the test; fails the test when it cannot be made.
class TempDir {
 public:
  TempDir() { EXPECT_TRUE(dir_.isValid()) << "cannot create a temporary folder"; }
  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return QDir(dir_.path()).filePath(name); }

 private:
  QTemporaryDir dir_;
};

}  // namespace qor::test
