/*
 * Keeps the process-wide edition settings and turns them into CSS. `definir_rapports` converts
 * loosely typed preference values into a checked `Rapports` and swaps it in under a mutex;
 * `rapports` hands out copies under the same mutex. `_css_grise` and `_css_arbitre` each take such
 * a copy when called, so a page reflects the settings at the moment it is built. The built-in
 * sheets are constants, and `style_modele` joins them into a template for the arbiter.
 */
#include "export/editions/rapports.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "xni/unicode.h"

namespace qovi::db {

namespace {

std::mutex verrou_reglages;
Rapports reglages;

// Truth as the preferences mean it: none, false, zero and empty values are false.
bool verite(const nlohmann::json& v) {
  if (v.is_null()) return false;
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  // Only emptiness counts for text, so "0" and "false" are true.
  if (v.is_string()) return !v.get_ref<const std::string&>().empty();
  return !v.empty();
}

// Numbers outside the range are replaced, not clamped: 201 gives 45, not 200. A float is refused
// even when whole, so 50.0 also gives 45.
int lignes_valides(const nlohmann::json& v) {
  if (!v.is_number_integer()) return LIGNES_PAR_PAGE;
  auto n = v.get<std::int64_t>();
  return n >= LIGNES_MIN && n <= LIGNES_MAX ? static_cast<int>(n) : LIGNES_PAR_PAGE;
}

int grise_valide(const nlohmann::json& v) {
  // false equals 0, and 2.0 equals 2, as the preferences may hand them over.
  double x;
  if (v.is_boolean())
    x = v.get<bool>() ? 1 : 0;
  else if (v.is_number())
    x = v.get<double>();
  else
    return 2;
  // Only exact matches pass: true becomes 1, which is not in GRISES, and so gives 2, as 2.5 does.
  for (int g : GRISES)
    if (x == g) return g;
  return 2;
}

}  // namespace

void definir_rapports(const ArgumentsRapports& a) {
  Rapports nouveaux;
  nouveaux.lignes = lignes_valides(a.lignes);
  nouveaux.pagine = verite(a.pagine);
  nouveaux.a23 = verite(a.a23);
  nouveaux.sa = verite(a.sa);
  nouveaux.grise = grise_valide(a.grise);
  nouveaux.css = a.css.is_string() ? a.css.get<std::string>() : std::string();
  // All conversion happens before the lock, so it is held only for the move, and an exception
  // while converting leaves the old settings in place.
  std::lock_guard verrou(verrou_reglages);
  reglages = std::move(nouveaux);
}

Rapports rapports() {
  std::lock_guard verrou(verrou_reglages);
  return reglages;
}

const std::string STYLE_HTML = R"(
body { font-family: Segoe UI, Arial, sans-serif; font-size: 9pt; margin: 2em; color: #222; }
h1 { font-size: 1.5em; margin-bottom: 0.2em; text-align: center; }
p.info { color: #555; margin-top: 0; text-align: center; }
table { border-collapse: collapse; margin: 0 auto; }
th, td { border: 1px solid #ccc; padding: 1px 6px; white-space: nowrap; }
th { background: #eee; text-align: center; }
td.n { text-align: right; }
td.c { text-align: center; }
p.pied { text-align: center; }
tr.g td { background: #f7f7f7; }
p.pied { color: #555; font-size: 0.9em; }
tr.groupe td { background: #e2e8f0; font-weight: bold; border-top: 2px solid #64748b; padding-top: 3px; }
tr.sous td { background: #fff; font-weight: bold; padding-top: 4px; }
.page + .page { border-top: 1px dashed #bbb; margin-top: 2em; padding-top: 1em; }
@media print {
 body { margin: 0; }
 /* fonds imprimés (grisé, en-têtes, groupes) même sans « Graphiques d'arrière-plan » */
 th, td { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
 tr.g td { background: #e6e6e6; } /* un peu plus foncé : #f7f7f7 ne se voit pas sur papier */
 .page { break-after: page; page-break-after: always; }
 .page:last-child { break-after: auto; page-break-after: auto; }
 .page + .page { border-top: none; margin-top: 0; padding-top: 0; }
}
)";

// Unlike STYLE_HTML, which shades rows marked with class g, this sheet has no row shading;
// `_css_grise` adds it by row position.
const std::string STYLE_TR = R"(
body { font-family: Segoe UI, Arial, sans-serif; font-size: 9pt; margin: 2em; color: #222; }
h1 { font-size: 1.5em; margin-bottom: 0.2em; text-align: center; }
h2 { font-size: 1.1em; margin: 1.2em 0 0.3em; text-align: center; }
p.info { color: #555; margin-top: 0; text-align: center; }
table { border-collapse: collapse; margin: 0 auto; }
th, td { border: 1px solid #ccc; padding: 1px 6px; white-space: nowrap; }
th { background: #eee; text-align: center; }
td.n { text-align: right; } td.c { text-align: center; } td.x { background: #d4d4d4; }
.ronde { break-inside: avoid; page-break-inside: avoid; }
@media print {
 body { margin: 0; }
 th, td { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
)";

// STYLE_TR must stay defined above this line: strings at namespace scope in one source file are
// initialised from top to bottom, and this one copies it.
const std::string STYLE_COUPE = STYLE_TR + R"(
.arbre { display: flex; width: max-content; margin: 1em auto 0; } /* plus large que la fenêtre : défilement */
.tour { display: flex; flex-direction: column; flex: none; min-width: 17em; } /* s'élargit : noms en entier */
.tour h2 { margin: 0; }
.tour p.info { font-size: 0.9em; margin-bottom: 0.4em; }
.cases { flex: 1; display: flex; flex-direction: column; justify-content: space-around; }
.match { border: 1px solid #999; margin: 0.35em 0.7em; background: #fff; break-inside: avoid; }
.match.egal { border: 2px solid #e8590c; background: #fff0e0; }
.match.resolu { border: 2px solid #4a9a4a; background: #eef8ee; }
.j { display: flex; padding: 1px 4px; }
.j + .j { border-top: 1px solid #ddd; }
.no { flex: none; min-width: 2.2em; padding-right: 0.3em; color: #777; }
.sc { flex: none; min-width: 3em; text-align: right; white-space: nowrap; padding-left: 0.3em; }
.sc .et { margin-left: 0.6em; }
.cl { width: 0.8em; height: 0.8em; margin: auto 0.4em auto 0; border: 1px solid #555; flex: none; }
.cl.B { background: #fff; }
.cl.N { background: #333; }
.cl.x { border-color: transparent; }
.nom { flex: 1; white-space: nowrap; }
.q { font-weight: bold; }
.e .nom { color: #999; text-decoration: line-through; }
.vide { color: #aaa; font-style: italic; }
.pf { margin: 1.2em 0.7em 0; color: #555; font-weight: bold; }
.troisieme { border: 1px solid #999; margin: 0.35em 0.7em; padding: 4px; text-align: center; }
.champion { border: 2px solid #333; margin: 0.35em 0.7em; padding: 4px; font-weight: bold; text-align: center; }
.tour.echelle { flex: none; min-width: 0; width: 0; visibility: hidden; } /* hauteurs seules */
.feuille + .feuille { break-before: page; margin-top: 3em; } /* écran : feuilles séparées */
.feuille .match { break-inside: auto; } /* coupure au même endroit sur chaque feuille (collage) */
@media print {
 body { margin: 0; font-size: 8pt; }
 .arbre { width: auto; }
 .tour { flex: 1 1 auto; min-width: auto; }
 .tour.echelle { flex: none; min-width: 0; }
 .feuille + .feuille { margin-top: 0; }
}
)";

std::string _css_grise(std::string_view fond, std::string_view fond_x) {
  const int n = rapports().grise;
  if (n == 0) return "";
  // Rows count from 1 and the first shaded one is n + 1: for a setting of 2 the selector is 2n+3,
  // hence rows 3, 5, 7; for 3 it is 3n+4, hence rows 4, 7, 10.
  const std::string s = "tr:nth-child(" + std::to_string(n) + "n+" + std::to_string(n + 1) + ")";
  std::string css = "\n";
  css += " " + s + " td { background: " + std::string(fond) + "; } " + s +
         " td.x { background: " + std::string(fond_x) + "; }\n";
  css += " @media print { " + s + " td { background: #e6e6e6; } " + s +
         " td.x { background: " + std::string(fond_x) + "; } }\n";
  return css;
}

std::string _css_arbitre() {
  const std::string p = rapports().css;
  if (p.empty()) return "";
  const std::filesystem::path chemin(p);
  const std::string f = chemin.filename().string();
  // Each failure below returns this CSS comment instead of throwing, so an unreadable sheet leaves
  // the page with its built-in style and a trace naming the file.
  const std::string illisible = "\n/* feuille de style illisible : " + f + " */\n";

  std::error_code ec;
  // A directory can open as a stream on Linux and fail only on reading, so it is ruled out first.
  // A missing path gives false here and is caught by the open below.
  if (std::filesystem::is_directory(chemin, ec)) return illisible;
  std::ifstream in(chemin, std::ios::binary);
  if (!in) return illisible;
  std::string texte((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return illisible;
  // The sheet lands in the middle of the style element, where a byte order mark would become part
  // of its first selector.
  if (texte.starts_with("\xEF\xBB\xBF")) texte.erase(0, 3);
  if (!common3::xni::utf8_valide(texte)) return illisible;

  // The sheet must never close the page's style element.
  std::string sur;
  sur.reserve(texte.size());
  for (std::size_t i = 0; i < texte.size(); ++i) {
    sur += texte[i];
    // Each "</" becomes "<\/", which HTML no longer reads as the start of an end tag. A "<" as the
    // last byte is left alone; the newline added after the sheet keeps it apart from what follows.
    if (texte[i] == '<' && i + 1 < texte.size() && texte[i + 1] == '/') sur += '\\';
  }
  return "\n/* " + f + " */\n" + sur + "\n";
}

std::string style_modele() {
  // Both sheets begin with a newline, so each heading comment stands on its own line. STYLE_COUPE
  // already contains STYLE_TR, so the second heading covers both.
  return "/* Feuille de style des éditions HTML de qovi : style par défaut.\n"
         "   Elle est ajoutée après le style par défaut de chaque édition : il suffit d'y garder\n"
         "   les règles à changer. Elle vaut pour toutes les éditions et tous les tournois. */\n"
         "\n"
         "/* Listes, appariements, classement, grille américaine, prix */" +
         STYLE_HTML + "\n/* Toutes rondes, Berger, forfaits, coupe */" + STYLE_COUPE;
}

}  // namespace qovi::db
