/*
 * Wraps an already escaped body in a complete HTML page, writes it to the path that `_chemin`
 * gives for the tournament and suffix, and returns that path. The tournament name, the subtitle
 * and the shortened title are escaped here; `corps` and the style text go in as they are.
 */
#include "export/editions/page_tr.h"

#include <string>

#include "export/chemins.h"
#include "export/editions/html_texte.h"
#include "export/editions/page_html.h"
#include "export/editions/rapports.h"
#include "fichier/tournoi.h"

namespace qovi::db {

std::filesystem::path _page_tr(const Tournoi& tournoi, std::string_view sous_titre, std::string_view corps,
                               std::string_view suffixe, std::string_view style) {
  const std::string feuille = (style.empty() ? STYLE_TR : std::string(style)) + _css_grise() + _css_arbitre();
  const std::string document = "<!DOCTYPE html>\n<html lang=\"fr\"><head><meta charset=\"utf-8\">\n<title>" +
                               echapper_html(_titre_court(sous_titre)) + "</title>\n<style>" + feuille +
                               "</style></head><body>\n<h1>" + echapper_html(tournoi.nom()) +
                               "</h1>\n<p class=\"info\">" + echapper_html(sous_titre) + "</p>\n" +
                               std::string(corps) + "\n</body></html>\n";
  const auto chemin = _chemin(tournoi, suffixe);
  // The text is built with LF only; the page on disk has CR LF.
  ecrire_document(chemin, document);
  return chemin;
}

}  // namespace qovi::db
