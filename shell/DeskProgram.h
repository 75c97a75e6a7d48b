#pragma once

namespace qor::shell {

// The life of qordesk from process start to exit; returns the exit code.
int runDesk(int argc, char** argv);

}  // namespace qor::shell
