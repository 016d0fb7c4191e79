/*
 * Converts list models to and from sections of a XniFile and binds the generic store of
 * modeles/magasin.h to them through GENRE. On reading, _lire_modele checks each coded value
 * against its table and puts a fallback in place of an unknown one, so a damaged setting does not
 * stop the rest of the model from loading. On writing, _ecrire_modele replaces the model's whole
 * section. The store functions at the end only pass GENRE on; name checks and file handling are
 * done by the templates they call.
 */
#include "listes/modele.h"

#include <algorithm>
#include <charconv>

#include "listes/colonnes.h"
#include "listes/creation.h"
#include "listes/lignes.h"
#include "xni/unicode.h"

namespace qovi::db::listes {

namespace {

using common3::XniValue;
using common3::xni::trim;

constexpr Paire pointes[] = {{"", "Tous"}, {"oui", "Pointés"}, {"non", "Non pointés"}};

std::string _texte(const XniValue& v) { return v.is_text() ? std::string(trim(v.text())) : ""; }

// A signed whole decimal number, negative ones as 0; anything else 0.
std::int64_t _entier(const XniValue& v) {
  std::string t = _texte(v);
  // std::from_chars takes a minus sign but no plus, so one leading plus is dropped first: "+12"
  // reads as 12.
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  std::int64_t n = 0;
  const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), n);
  // The whole text must be used up: "12a" stops before the end and gives 0, as does a number too
  // large for 64 bits.
  if (t.empty() || erreur != std::errc() || fin != t.data() + t.size()) return 0;
  return std::max<std::int64_t>(n, 0);
}

bool dans(Table table, std::string_view code) { return libelle(table, code).has_value(); }
template <class C>
bool parmi(const C& codes, std::string_view code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::string code_ou(std::string code, bool connu, std::string_view defaut) {
  return connu ? code : std::string(defaut);
}

// Reads elements such as "nom:desc"; one without a colon is all key and sorts ascending, as does
// any direction other than "desc". A value that is no list, or holds no known key, gives no level
// at all, not the "nom" level a fresh Modele starts with.
std::vector<std::pair<std::string, std::string>> tri_lu(const XniValue& v) {
  std::vector<std::pair<std::string, std::string>> tri;
  if (!v.is_list()) return tri;
  for (const XniValue& element : v.list()) {
    // Counts accepted levels only, so an unknown key does not use up one of the NB_TRIS places.
    if (static_cast<int>(tri.size()) >= NB_TRIS) break;
    const std::string t = _texte(element);
    const auto deux_points = t.find(':');
    const std::string cle = t.substr(0, deux_points);
    const std::string sens =
        deux_points == std::string::npos ? "" : std::string(trim(t.substr(deux_points + 1)));
    if (parmi(TRIS(), cle)) tri.emplace_back(cle, std::string(sens == DESC ? DESC : ASC));
  }
  return tri;
}

// Keeps the order and any duplicates of the file and drops unknown codes. If nothing is left the
// standard columns come back, so a model read from a file has at least one column.
std::vector<std::string> colonnes_lues(const XniValue& v) {
  std::vector<std::string> colonnes;
  if (v.is_list())
    for (const XniValue& element : v.list())
      if (const std::string cle = _texte(element); parmi(COLONNES(), cle)) colonnes.push_back(cle);
  return colonnes.empty() ? COLONNES_LISTE() : colonnes;
}

// Zero means "no limit" and is written as empty text, which _entier reads back as 0.
std::string nombre(std::int64_t n) { return n ? std::to_string(n) : ""; }

Modele _predefini(std::string nom, std::string titre, std::vector<std::pair<std::string, std::string>> tri) {
  Modele m = modele_vide(std::move(nom));
  m.titre = std::move(titre);
  m.tri = std::move(tri);
  return m;
}

// The null entry is the name normaliser. modeles::slug calls it without a check, so slug must not
// be used with this kind unless a function is given here.
const modeles::Genre<Modele> GENRE{FICHIER,      PREFIXE,        FORMAT,  PREDEFINIS,
                                   _lire_modele, _ecrire_modele, nullptr, ""};

}  // namespace

const Table POINTES = pointes;

// Built on the first call, so the default member initialiser of Modele can use it even while other
// static objects are still being constructed.
const std::vector<std::string>& COLONNES_LISTE() {
  static const std::vector<std::string> r{"nr",  "titre",      "nom",   "classement", "type",
                                          "cat", "federation", "ligue", "club"};
  return r;
}

Modele modele_vide(std::string nom) {
  Modele m;
  m.nom = std::move(nom);
  return m;
}

// Each key must repeat the model's own nom: nom_valide looks names up by key to stop a saved model
// from taking a built-in name.
const Modeles& PREDEFINIS() {
  static const Modeles r = [] {
    const std::vector<std::pair<std::string, std::string>> par_classement{{"classement", "desc"},
                                                                          {"nom", "asc"}};
    Modeles p;
    p["Liste alphabétique"] =
        _predefini("Liste alphabétique", "Liste alphabétique des participants", {{"nom", "asc"}});
    p["Liste par classement"] =
        _predefini("Liste par classement", "Liste des participants par classement", par_classement);
    Modele jeunes = _predefini("Jeunes par catégorie", "Liste des jeunes par catégorie", par_classement);
    // With cat_min left empty the range is open below, so this keeps every known category up to
    // and including "Jun".
    jeunes.cat_max = "Jun";
    jeunes.regrouper = "categorie";
    jeunes.colonnes = {"nr", "nom", "classement", "type", "cat", "naissance", "club"};
    p["Jeunes par catégorie"] = std::move(jeunes);
    return p;
  }();
  return r;
}

bool nom_valide(std::string_view nom) { return modeles::nom_valide(GENRE, nom); }

std::filesystem::path chemin_fichier(const std::filesystem::path& xni) {
  return modeles::chemin_dans_donnees(xni, FICHIER);
}

// The section name must start with PREFIXE, which modeles::lire_fichier checks before calling.
// What follows, trimmed, is the model's name; if that is empty, lire_fichier skips the model.
Modele _lire_modele(const common3::XniFile& doc, const std::string& section) {
  const auto lu = [&](const char* cle) { return doc.get(section, cle, XniValue{}); };
  const auto texte = [&](const char* cle) { return _texte(lu(cle)); };
  Modele m = modele_vide(std::string(trim(std::string_view(section).substr(PREFIXE.size()))));
  m.titre = texte("titre");
  m.tri = tri_lu(lu("tri"));
  m.joueurs = code_ou(texte("joueurs"), parmi(CODES_FILTRES, texte("joueurs")), "tous");
  for (auto [champ, cle] : {std::pair{&m.cat_min, "cat_min"}, std::pair{&m.cat_max, "cat_max"}})
    *champ = code_ou(texte(cle), dans(CATEGORIES, texte(cle)), "");
  // Upper-cased before the look-up, so "f" and "F" in the file mean the same.
  const std::string sexe = common3::xni::majuscules_ascii(texte("sexe"));
  m.sexe = code_ou(sexe, !sexe.empty() && dans(SEXES, sexe), "");
  m.pointes = code_ou(texte("pointes"), dans(POINTES, texte("pointes")), "");
  m.club = texte("club");
  // trier looks this code up with at(), which throws for an unknown one, so a bad value from the
  // file has to be replaced here.
  m.regrouper = code_ou(texte("regrouper"), REGROUPEMENTS().count(texte("regrouper")) > 0, "");
  m.sortie = code_ou(texte("sortie"), dans(SORTIES, texte("sortie")), "html");
  m.saut = code_ou(texte("saut"), dans(SAUTS, texte("saut")), "");
  // Ends up between 0 and LIGNES_PAGE_MAX: "900" becomes 500 and "-3" becomes 0.
  m.lignes_page = std::min<std::int64_t>(_entier(lu("lignes_page")), LIGNES_PAGE_MAX);
  m.elo_min = _entier(lu("elo_min"));
  m.elo_max = _entier(lu("elo_max"));
  m.colonnes = colonnes_lues(lu("colonnes"));
  m.tous_tournois = common3::est_vrai(XniValue(texte("tous_tournois")));
  return m;
}

void _ecrire_modele(common3::XniFile& doc, const Modele& m) {
  const std::string section = std::string(PREFIXE) + std::string(trim(m.nom));
  // Removing the old section first makes saving under an existing name a full replacement, and no
  // key that this function does not write survives from before.
  if (doc.has_section(section)) doc.remove_section(section);
  std::vector<std::string> tri;
  // Gives the "key:direction" form that tri_lu splits again; keep the two in step.
  for (const auto& [cle, sens] : m.tri) tri.push_back(cle + ":" + sens);
  doc.set(section, "titre", m.titre);
  doc.set(section, "tri", XniValue(tri));
  // The first element names std::pair and so fixes the type of the braced ones after it. Values
  // are written as they stand; unknown codes are only replaced when the section is read again.
  for (auto [cle, valeur] : {std::pair{"joueurs", &m.joueurs},
                             {"cat_min", &m.cat_min},
                             {"cat_max", &m.cat_max},
                             {"sexe", &m.sexe},
                             {"pointes", &m.pointes},
                             {"club", &m.club},
                             {"regrouper", &m.regrouper},
                             {"sortie", &m.sortie},
                             {"saut", &m.saut}})
    doc.set(section, cle, *valeur);
  doc.set(section, "lignes_page", nombre(m.lignes_page));
  doc.set(section, "elo_min", nombre(m.elo_min));
  doc.set(section, "elo_max", nombre(m.elo_max));
  doc.set(section, "colonnes", XniValue(m.colonnes));
  doc.set(section, "tous_tournois", m.tous_tournois ? "1" : "0");
}

Modeles lire_fichier(const std::filesystem::path& chemin) { return modeles::lire_fichier(GENRE, chemin); }
Modeles lire(const std::filesystem::path& xni) { return modeles::lire(GENRE, xni); }
void enregistrer(const std::filesystem::path& xni, const Modele& modele) {
  modeles::enregistrer(GENRE, xni, modele);
}
// The name is joined to the prefix untrimmed, while _ecrire_modele trims it, so pass it as lire
// returned it. A name with no section changes nothing in the document.
void supprimer(const std::filesystem::path& xni, std::string_view nom) {
  modeles::supprimer(GENRE, xni, nom);
}
// Unlike enregistrer, this does not check the name, so a built-in model can be exported too.
void exporter(const Modele& modele, const std::filesystem::path& chemin) {
  modeles::exporter(GENRE, modele, chemin);
}

}  // namespace qovi::db::listes
