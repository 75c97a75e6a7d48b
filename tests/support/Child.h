#pragma once

#include <gtest/gtest.h>
#include <QObject>
#include <QString>

namespace qor::test {

// The child of that object name, found by the name a window gives its component; a check
// fails (and nullptr comes back) when there is none.
template <typename W>
W* child(const QObject& parent, const char* name) {
  W* found = parent.findChild<W*>(QString::fromUtf8(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

}  // namespace qor::test
