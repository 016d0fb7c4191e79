/*
 * Turns a flat list of rows, group titles and subtitles into a complete HTML document and writes
 * it. _page_html drives the work: decouper picks a paging mode, and the paging functions cut the
 * lines in stages, from blocks that open at a title, to units that merge a group fitting on one
 * page, to pages. Each page then becomes a div with its own heading, table and remarks. The
 * default budget, shading and paging come from rapports(), read at each call. Text stays raw
 * through paging and is escaped only when the HTML is assembled.
 */
#include "export/editions/page_html.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "export/chemins.h"
#include "export/editions/html_texte.h"
#include "export/editions/rapports.h"
#include "fichier/tournoi.h"
#include "xni/unicode.h"

namespace qovi::db {

namespace fs = std::filesystem;

namespace {

bool est_rangee(const LigneEdition& l) { return std::holds_alternative<Cellules>(l); }
const std::string* titre_groupe(const LigneEdition& l) { return std::get_if<std::string>(&l); }
const SousTitre* sous_titre_de(const LigneEdition& l) { return std::get_if<SousTitre>(&l); }

int budget(int maxi) { return maxi != 0 ? maxi : rapports().lignes; }

LigneEdition suite_groupe(const std::string& groupe) { return groupe + " (suite)"; }
// The continuation carries no cells, so a subtitle shown in columns is repeated as plain text
// across the table.
LigneEdition suite_sous(const std::string& sous) { return SousTitre{sous + " (suite)", std::nullopt}; }

// Group and subtitle in force at line i of a unit: the nearest title met walking back, else what
// the unit recorded.
std::optional<std::string> groupe_en_vigueur(const Bloc& unite, std::size_t i) {
  for (std::size_t k = i; k-- > 0;)
    if (auto g = titre_groupe(unite.lignes[k])) return *g;
  return unite.groupe;
}

std::optional<std::string> sous_en_vigueur(const Bloc& unite, std::size_t i) {
  for (std::size_t k = i; k-- > 0;) {
    if (auto s = sous_titre_de(unite.lignes[k])) return s->sous;
    // A group title met first ends the search: unite.sous belongs to the previous group and must
    // not be repeated under this one.
    if (titre_groupe(unite.lignes[k])) return std::nullopt;
  }
  return unite.sous;
}

}  // namespace

// Cuts at each title, except a subtitle directly after a group title, which stays in that title's
// block. G, S1, S2, row gives the blocks G S1 and S2 row.
std::vector<Bloc> _blocs(const LignesEdition& lignes) {
  std::vector<Bloc> blocs;
  std::optional<std::string> groupe, sous;
  for (const auto& ligne : lignes) {
    if (!est_rangee(ligne)) {
      const bool rejoint_titre =
          sous_titre_de(ligne) && !blocs.empty() &&
          std::all_of(blocs.back().lignes.begin(), blocs.back().lignes.end(),
                      [](const LigneEdition& l) { return titre_groupe(l) != nullptr; });
      // Recorded before groupe and sous change below, so a block holds the headings in force
      // before its first line, not those it brings.
      if (!rejoint_titre) blocs.push_back({groupe, sous, {}});
    }
    if (blocs.empty()) blocs.push_back({std::nullopt, std::nullopt, {}});
    if (auto g = titre_groupe(ligne)) {
      groupe = *g;
      sous.reset();
    } else if (auto s = sous_titre_de(ligne)) {
      sous = s->sous;
    }
    blocs.back().lignes.push_back(ligne);
  }
  return blocs;
}

// Gathers blocks by group, then joins a group's blocks into one unit when together they fit the
// budget. Blocks of 7 and 6 lines give one unit of 13 under a budget of 45, but stay two under 10.
std::vector<Bloc> _unites(const LignesEdition& lignes, int maxi) {
  const int n = budget(maxi);
  std::vector<std::vector<Bloc>> groupes;
  for (auto& bloc : _blocs(lignes)) {
    if (groupes.empty() || titre_groupe(bloc.lignes.front())) groupes.emplace_back();
    groupes.back().push_back(std::move(bloc));
  }
  std::vector<Bloc> unites;
  for (auto& groupe : groupes) {
    std::size_t total = 0;
    for (const auto& b : groupe) total += b.lignes.size();
    if (groupe.size() >= 2 && total <= static_cast<std::size_t>(n)) {
      Bloc unite{groupe.front().groupe, groupe.front().sous, {}};
      for (auto& b : groupe) unite.lignes.insert(unite.lignes.end(), b.lignes.begin(), b.lignes.end());
      unites.push_back(std::move(unite));
    } else {
      for (auto& b : groupe) unites.push_back(std::move(b));
    }
  }
  return unites;
}

std::vector<Page> _paginer(const LignesEdition& lignes, int maxi) {
  const auto n = static_cast<std::size_t>(budget(maxi));
  std::vector<Page> pages;
  Page page;
  for (const auto& unite : _unites(lignes, maxi)) {
    // A unit that does not fit in the space left starts a new page, even if it is longer than a
    // page itself: 40 lines followed by 8 exceed 45. The empty-page test avoids a blank first
    // page.
    if (!page.empty() && page.size() + unite.lignes.size() > n) {
      pages.push_back(std::move(page));
      // A moved-from vector has no guaranteed content, so clear() is what makes the page empty
      // again.
      page.clear();
      if (!titre_groupe(unite.lignes.front()) && unite.groupe) page.push_back(suite_groupe(*unite.groupe));
    }
    for (std::size_t i = 0; i < unite.lignes.size(); ++i) {
      const auto& ligne = unite.lignes[i];
      // Reached inside a unit longer than the page. The repeated headings count against the
      // budget, but the current line is added without a second test, so every cut still moves
      // forward.
      if (page.size() >= n) {
        pages.push_back(std::move(page));
        page.clear();
        if (auto g = groupe_en_vigueur(unite, i)) page.push_back(suite_groupe(*g));
        // A subtitle line brings its own heading, so only a row gets the subtitle repeated.
        if (est_rangee(ligne))
          if (auto s = sous_en_vigueur(unite, i)) page.push_back(suite_sous(*s));
      }
      page.push_back(ligne);
    }
  }
  if (!page.empty()) pages.push_back(std::move(page));
  return pages;
}

// Each group title opens a part, and lines before the first title form one of their own;
// _paginer_groupes pages each part separately, so no page mixes two groups.
std::vector<Page> _par_groupes(const LignesEdition& lignes) {
  std::vector<Page> parties;
  for (const auto& ligne : lignes) {
    if (parties.empty() || titre_groupe(ligne)) parties.emplace_back();
    parties.back().push_back(ligne);
  }
  return parties;
}

std::vector<Page> _paginer_groupes(const LignesEdition& lignes, int maxi) {
  std::vector<Page> pages;
  for (const auto& partie : _par_groupes(lignes))
    for (auto& p : _paginer(partie, maxi)) pages.push_back(std::move(p));
  return pages;
}

namespace {

using common3::xni::CodePoint;

// The code point at i and the position after it (one byte forward at worst).
std::pair<CodePoint, std::size_t> lire_point(std::string_view s, std::size_t i) {
  std::size_t apres = i;
  CodePoint c = common3::xni::suivant(s, apres);
  // If suivant did not advance, max() would still move one byte, so the loops built on this
  // function end.
  return {c, std::max(apres, i + 1)};
}

std::size_t apres_espaces(std::string_view s, std::size_t i) {
  while (i < s.size()) {
    auto [c, apres] = lire_point(s, i);
    if (!common3::xni::est_espace(c)) break;
    i = apres;
  }
  return i;
}

// Innermost parenthesised parts go, with the white space before them, in one pass.
std::string sans_parentheses(std::string_view s) {
  std::string reste;
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t j = apres_espaces(s, i);
    if (j < s.size() && s[j] == '(') {
      const std::size_t k = s.find_first_of("()", j + 1);
      if (k != std::string_view::npos && s[k] == ')') {
        i = k + 1;
        continue;
      }
    }
    const std::size_t apres = lire_point(s, i).second;
    reste.append(s.substr(i, apres - i));
    i = apres;
  }
  return reste;
}

// The whole piece must be Ronde, a space and at least one digit, with white space allowed around;
// Ronde 5bis fails because text follows the number.
bool est_libelle_ronde(std::string_view piece) {
  std::size_t i = apres_espaces(piece, 0);
  if (piece.substr(i, 6) != "Ronde ") return false;
  i += 6;
  std::size_t chiffres = 0;
  while (i < piece.size()) {
    auto [c, apres] = lire_point(piece, i);
    if (common3::xni::valeur_chiffre(c) < 0) break;
    i = apres;
    ++chiffres;
  }
  return chiffres > 0 && apres_espaces(piece, i) == piece.size();
}

std::string espaces_simplifies(std::string_view s) {
  std::string sortie;
  bool blanc = false;
  for (std::size_t i = 0; i < s.size();) {
    auto [c, apres] = lire_point(s, i);
    if (common3::xni::est_espace(c)) {
      blanc = true;
    } else {
      if (blanc && !sortie.empty()) sortie += ' ';
      blanc = false;
      sortie.append(s.substr(i, apres - i));
    }
    i = apres;
  }
  return sortie;
}

}  // namespace

// Keeps the first piece between dashes and, of the others, only round labels: Classement - Open A
// - Ronde 5 becomes Classement - Ronde 5.
std::string _titre_court(std::string_view sous_titre) {
  const std::string texte = sans_parentheses(sous_titre);
  std::string garde;
  std::size_t debut = 0;
  for (bool premier = true;; premier = false) {
    const std::size_t fin = texte.find(" - ", debut);
    // On the last piece fin is npos, and substr clips the huge length to the end of the text.
    const std::string_view piece = std::string_view(texte).substr(debut, fin - debut);
    if (premier)
      garde = piece;
    else if (est_libelle_ronde(piece))
      garde += " - " + std::string(piece);
    if (fin == std::string::npos) break;
    debut = fin + 3;
  }
  std::string court = espaces_simplifies(garde);
  // A title made only of a parenthesised part, such as (tout), would come out empty, so the
  // original is used.
  return court.empty() ? std::string(sous_titre) : court;
}

namespace {

std::string cellules_html(const Cellules& cellules) {
  std::string html;
  for (const auto& c : cellules) {
    html += c.code.empty() ? "<td>" : "<td class=" + c.code + ">";
    html += echapper_html(c.valeur) + "</td>";
  }
  return html;
}

// Rows count from each page start and each title; every `grise`-th is shaded.
std::string lignes_page(const Page& page, std::size_t colonnes, int grise) {
  std::string html;
  int compteur = 0;
  for (const auto& ligne : page) {
    if (!html.empty()) html += '\n';
    if (auto cellules = std::get_if<Cellules>(&ligne)) {
      ++compteur;
      const bool grisee = grise != 0 && compteur % grise == 0;
      html += (grisee ? "<tr class=\"g\">" : "<tr>") + cellules_html(*cellules) + "</tr>";
      continue;
    }
    compteur = 0;
    // The line is now either a group or a subtitle, so sous_titre_de cannot return null in the
    // next branch; a fourth kind of line would break that.
    if (auto g = titre_groupe(ligne)) {
      html += fmt::format("<tr class=\"groupe\"><td colspan={}>{}</td></tr>", colonnes, echapper_html(*g));
    } else if (const SousTitre* s = sous_titre_de(ligne); s->cellules) {
      html += "<tr class=\"sous\">" + cellules_html(*s->cellules) + "</tr>";
    } else {
      html += fmt::format("<tr class=\"sous\"><td colspan={}>{}</td></tr>", colonnes, echapper_html(s->sous));
    }
  }
  return html;
}

struct Decoupage {
  std::vector<Page> pages;
  bool pagination;
};

// An absent value and section follow the pagine setting; non gives one page without footer, while
// groupe and other values paginate whatever the setting.
Decoupage decouper(const LignesEdition& lignes, const OptionsPage& o) {
  const int maxi = o.par_page.value_or(0);
  if (!o.saut || *o.saut == "section") {
    const bool pagine = rapports().pagine;
    if (!o.saut) return {pagine ? _paginer(lignes, maxi) : std::vector<Page>{lignes}, pagine};
    return {pagine ? _paginer_groupes(lignes, maxi) : _par_groupes(lignes), pagine};
  }
  if (*o.saut == "non") return {{lignes}, false};
  if (*o.saut == "groupe") return {_paginer_groupes(lignes, maxi), true};
  return {_paginer(lignes, maxi), true};
}

}  // namespace

void ecrire_document(const fs::path& chemin, const std::string& document) {
  std::string octets;
  octets.reserve(document.size() + document.size() / 32);
  for (char c : document) {
    // Expects bare line feeds: a CR LF already in the document would come out as CR CR LF.
    if (c == '\n') octets += '\r';
    octets += c;
  }
  // Binary mode keeps a platform's text translation from adding a second carriage return.
  std::ofstream out(chemin, std::ios::binary | std::ios::trunc);
  if (out) out.write(octets.data(), static_cast<std::streamsize>(octets.size()));
  // Closing here flushes the buffer, so a failure at that point is still seen by the check below.
  if (out) out.close();
  if (!out)
    throw std::system_error(errno, std::generic_category(),
                            fmt::format("Impossible d'écrire le fichier {}", chemin.string()));
}

std::string remarques_html(const std::vector<std::string>& remarques) {
  std::string html;
  for (const auto& r : remarques) html += "<p class=\"remarque\">" + echapper_html(r) + "</p>\n";
  return html;
}

fs::path _page_html(const Tournoi& tournoi, std::string_view sous_titre,
                    const std::vector<std::string>& entetes, const LignesEdition& lignes,
                    std::string_view suffixe, const OptionsPage& options) {
  const int grise = rapports().grise;
  Decoupage d = decouper(lignes, options);
  // _paginer returns no page for no lines; one empty page keeps the headings and gives Page 1 / 1.
  if (d.pages.empty()) d.pages.emplace_back();

  // An empty nom is still a value: it gives an empty heading and not the tournament's name.
  const std::string entete_page = "<h1>" +
                                  echapper_html(options.nom.value_or(tournoi.nom()) + options.marque) +
                                  "</h1>\n<p class=\"info\">" + echapper_html(sous_titre) + "</p>";
  std::string rangee_titres = "<tr>";
  for (const auto& e : entetes) rangee_titres += "<th>" + echapper_html(e) + "</th>";
  rangee_titres += "</tr>";

  std::string corps;
  const std::size_t total = d.pages.size();
  for (std::size_t i = 0; i < total; ++i) {
    if (i > 0) corps += '\n';
    corps += "<div class=\"page\">\n" + entete_page + "\n<table>\n" + rangee_titres + "\n" +
             lignes_page(d.pages[i], entetes.size(), grise) + "\n</table>\n" +
             remarques_html(options.remarques);
    if (d.pagination) corps += fmt::format("<p class=\"pied\">Page {} / {}</p>\n", i + 1, total);
    corps += "</div>";
  }

  // Later style rules win at equal weight, so the edition overrides the common style and the
  // arbiter overrides both.
  const std::string document = "<!DOCTYPE html>\n<html lang=\"fr\"><head><meta charset=\"utf-8\">\n<title>" +
                               echapper_html(_titre_court(sous_titre)) + "</title>\n<style>" + STYLE_HTML +
                               options.style + _css_arbitre() + "</style></head><body>\n" + corps +
                               "\n</body></html>\n";

  const fs::path chemin =
      options.chemin && !options.chemin->empty() ? *options.chemin : _chemin(tournoi, suffixe);
  ecrire_document(chemin, document);
  return chemin;
}

}  // namespace qovi::db
