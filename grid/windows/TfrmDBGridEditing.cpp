// The dictionary's rules for the records added, edited and saved in a grid window.
#include "grid/RecordRules.h"
#include "grid/windows/TfrmDBGrid.h"
#include "platform/data/Recordset.h"

namespace qor::grid {

void TfrmDBGrid::applyRecordRules() {
  if (!recordRules_)
    recordRules_ = std::make_unique<RecordRules>(*context_.connection, *context_.prompter, context_.user);
  RecordRulesSetup setup;
  setup.table = table_;
  setup.appTitle = app_.title;
  setup.deptField = app_.deptField;
  setup.restriction = restriction_;
  setup.postStatement = app_.postStatement;
  setup.postMessage = app_.postMessage;
  setup.baseFilter = recordFilter(fullFilter_);
  recordRules_->attach(*records_, setup,
                       context_.state.bareLibrary ? RecordRules::Dictionary::None
                                                  : RecordRules::Dictionary::Read);
  // The birthday and class-roster modes save without the dictionary's checks.
  recordRules_->setMode(mode_ == GridMode::Ordinary ? RulesMode::Active : RulesMode::SaveChecksOff);
}

}  // namespace qor::grid
