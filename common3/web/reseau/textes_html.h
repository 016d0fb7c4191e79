// The texts of the HTML elements that a page marks with an id: how the site clients read replies.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace common3::web {

// Key (id without the prefix) to cleaned text, in the order the keys first appear.
using TextesParId = nlohmann::ordered_map<std::string, std::string>;

// Every element whose id starts with `prefixe`: its text with entities decoded, <br> as line breaks,
// white space runs reduced to one space in each line, blank lines at both ends removed.
TextesParId textes_par_id(std::string_view page, std::string_view prefixe = "");

}  // namespace common3::web
