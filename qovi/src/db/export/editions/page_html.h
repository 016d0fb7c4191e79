// The paginated page builder of every one-table HTML edition: cuts the lines into printed pages
// without separating a title from what follows it, repeats headings on each page, shades rows and
// writes the page into the tournament's `out` folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qovi::db {

class Tournoi;

// Alignment code ("n" right, "c" centred, "" left) and the text shown.
struct Cellule {
  std::string code;
  std::string valeur;
  bool operator==(const Cellule&) const = default;
};
using Cellules = std::vector<Cellule>;

// A sub-heading inside a group; with `cellules` it shows in the columns like a row.
struct SousTitre {
  std::string sous;
  std::optional<Cellules> cellules;
  bool operator==(const SousTitre&) const = default;
};

// An edition line: a row, a group title (a text) or a subtitle.
using LigneEdition = std::variant<Cellules, std::string, SousTitre>;
using LignesEdition = std::vector<LigneEdition>;

// Lines with the group and the subtitle in force before the first of them: a block, or a unit
// that the pager never cuts when it fits.
struct Bloc {
  std::optional<std::string> groupe;
  std::optional<std::string> sous;
  LignesEdition lignes;
  bool operator==(const Bloc&) const = default;
};

using Page = LignesEdition;

// `maxi` 0 means the setting "lignes".
std::vector<Bloc> _blocs(const LignesEdition& lignes);
std::vector<Bloc> _unites(const LignesEdition& lignes, int maxi = 0);
std::vector<Page> _paginer(const LignesEdition& lignes, int maxi = 0);
std::vector<Page> _paginer_groupes(const LignesEdition& lignes, int maxi = 0);
std::vector<Page> _par_groupes(const LignesEdition& lignes);
std::string _titre_court(std::string_view sous_titre);

struct OptionsPage {
  std::string marque{};                           // appended to the heading name
  std::string style{};                            // this edition's rules, before the arbiter's
  std::optional<int> par_page{};                  // line budget instead of the setting
  std::optional<std::string> nom{};               // heading name instead of the tournament's
  std::optional<std::filesystem::path> chemin{};  // file instead of the default path
  std::optional<std::string> saut{};              // "non", "lignes", "groupe", "section"
  std::vector<std::string> remarques{};           // said under the table of every page
};

// One paragraph per remark, escaped; "" when none.
std::string remarques_html(const std::vector<std::string>& remarques);

// Writes a whole edition at once: UTF-8, every line end CR LF, as all editions do.
void ecrire_document(const std::filesystem::path& chemin, const std::string& document);

// Builds the document, writes it (UTF-8, CR LF) and returns its path.
std::filesystem::path _page_html(const Tournoi& tournoi, std::string_view sous_titre,
                                 const std::vector<std::string>& entetes, const LignesEdition& lignes,
                                 std::string_view suffixe, const OptionsPage& options = {});

}  // namespace qovi::db
