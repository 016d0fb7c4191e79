// The arbiter's data folder before something is written there: created with the arbiter's agreement.
#pragma once

#include <filesystem>
#include <optional>

class wxWindow;

namespace qovi::forms::qovidata {

// The folder named by the program's settings; when missing, the arbiter is asked to create it.
// None when he declines or the folder cannot be made (after telling him why).
std::optional<std::filesystem::path> assurer(wxWindow* parent);

}  // namespace qovi::forms::qovidata
