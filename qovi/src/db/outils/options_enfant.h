#pragma once
// The options by which a program starts itself as a child for a risky file operation. Both programs' entry
// points test for them before any other start-up work: no window, no single-instance guard, no record of the
// run.

#include <optional>

namespace qovi::db {

// The exit code of the child operation that argv asks for, or none when it asks for none.
std::optional<int> executer_option_enfant(int argc, const char* const* argv);

}  // namespace qovi::db
