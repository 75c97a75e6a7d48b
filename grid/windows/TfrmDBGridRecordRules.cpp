// The dictionary's rules for the records added, edited and saved in a grid window.
#include "grid/RecordRules.h"
#include "grid/windows/TfrmDBGridParts.h"
#include "platform/data/Recordset.h"

namespace qor::grid {

void TfrmDBGrid::applyRecordRules() {
  if (!d_->recordRules)
    d_->recordRules = std::make_unique<RecordRules>(*d_->context.connection, *d_->context.prompter,
                                                    d_->context.user);
  RecordRulesSetup setup;
  setup.table = d_->table;
  setup.appTitle = d_->app.title;
  setup.deptField = d_->app.deptField;
  setup.restriction = d_->restriction;
  setup.postStatement = d_->app.postStatement;
  setup.postMessage = d_->app.postMessage;
  setup.baseFilter = d_->fullFilter;
  d_->recordRules->attach(*d_->records, setup,
                          d_->context.state.bareLibrary ? RecordRules::Dictionary::None
                                                        : RecordRules::Dictionary::Read);
  // The birthday and class-roster modes save without the dictionary's checks.
  d_->recordRules->setMode(d_->mode == GridMode::Ordinary ? RulesMode::Active
                                                          : RulesMode::SaveChecksOff);
}

}  // namespace qor::grid
