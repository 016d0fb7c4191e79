// Text placed into HTML editions.
#pragma once

#include <string>
#include <string_view>

namespace qovi::db {

// Escapes & < > " and ' so that names, clubs or titles typed by anyone stay text in a page.
std::string echapper_html(std::string_view texte);

}  // namespace qovi::db
