#pragma once

#include <gtest/gtest.h>
#include <memory>

#include "support/DictionaryFixture.h"
#include "support/LibraryFixture.h"

namespace qor::test {

// A fresh library on each engine for the grid's helper dialogs.
class GridDialogsTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    if (IsSkipped()) return;
    dict = std::make_unique<DictionaryFixture>(*library);
  }
  data::Connection& db() { return library->connection(); }
  ScriptedPrompter& prompter() { return library->prompter(); }

  std::unique_ptr<DictionaryFixture> dict;
};

template <typename W>
W* child(const QObject& parent, const char* name) {
  W* widget = parent.findChild<W*>(QLatin1String(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

}  // namespace qor::test
