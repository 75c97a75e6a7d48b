#include "core/library/TDModule.h"

#include "platform/data/Connection.h"

namespace qor::core {

TDModule::TDModule() : connection_(std::make_unique<data::Connection>()) {}

TDModule::~TDModule() = default;

}  // namespace qor::core
