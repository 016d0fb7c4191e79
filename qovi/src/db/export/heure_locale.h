// The local date and time of now, as the journal and the exports write it.
#pragma once

#include <string>

namespace qovi::db {

// `format` in strftime's notation, such as "%Y-%m-%d %H:%M:%S".
std::string maintenant_local(const char* format);

}  // namespace qovi::db
