#pragma once

#include "platform/data/Recordset.h"

namespace qor::data {

// Holds the controls of a Recordset still while a command works through many of its rows;
// one reset follows when the command ends, also when it fails.
class HeldControls {
 public:
  explicit HeldControls(Recordset& records) : records_(records) { records_.disableControls(); }
  ~HeldControls() { records_.enableControls(); }
  HeldControls(const HeldControls&) = delete;
  HeldControls& operator=(const HeldControls&) = delete;

 private:
  Recordset& records_;
};

}  // namespace qor::data
