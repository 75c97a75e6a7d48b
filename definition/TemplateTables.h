#pragma once

namespace qor::data {
class Connection;
}

namespace qor::definition {

// Makes the template tables a library lacks (one made before templates existed): the
// Word registry with its repair statements, the Excel registry, which has none, from the
// creation script. Tables that exist are left as they are. Errors reach the caller.
void createMissingTemplateTables(data::Connection& connection);

}  // namespace qor::definition
