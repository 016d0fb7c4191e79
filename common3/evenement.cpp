/*
 * Reads an event file into an Evenement and writes it back. lire fills the tournaments first,
 * since order lines find them by name and colours by position. The parsed document stays in doc,
 * and enregistrer updates it key by key instead of building a new one; optional keys such as
 * table_per_page are written only when already there or no longer at their default. Relative
 * tournament and reference names are resolved against the event's folder, without following links.
 * One name, fichier_attente, can also be saved by itself, which is why enregistrer may look for it
 * on disk.
 */
#include "evenement.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <system_error>

#include "xni/motif.h"
#include "xni/unicode.h"

namespace common3 {

// nouveau parses this text to give a new event its document; it does not set the fields of the
// Evenement, which keep their own defaults.
const std::string_view MODELE =
    "\n"
    "[event]\n"
    "    name  = ''\n"
    "    tournois = [\n"
    "  ]\n"
    "    auto_publish  = 0\n"
    "    page_refresh  = 0\n"
    "    auto_save  = 0\n"
    "\t# table_per_page = 15\n"
    "# page_refresh : 20  # en secondes , par defaut 20s\n"
    "# auto_save: 20    # en secondes  600=10mn 900=15mn  par defaut pas de sauvegarde !\n"
    "# auto_publish : 30  # en secondes. au minimum 600 soit 10mn\n"
    "\n"
    "[colors]\n"
    "\n"
    "[brisquel]\n"
    "    event_id  = ''\n"
    "    event_pass  = ''\n";

namespace {

const std::string EVENT(S_EVENT);
const std::string COULEURS(S_COULEURS);
const std::string ORDRE(S_ORDRE);
const std::string AFFECTATION(S_AFFECTATION);
const std::string BRISQUEL(S_BRISQUEL);
const std::string DORVIK(S_DORVIK);
const std::string GROUPE(S_GROUPE);
const std::string ATTENTE(CLE_ATTENTE);

std::string trim(std::string_view s) { return std::string(xni::trim(s)); }

// ---- paths, by the rules of POSIX ----

namespace chemins {

bool isabs(std::string_view p) { return !p.empty() && p.front() == '/'; }

std::string join(std::string_view a, std::string_view b) {
  // An absolute second part replaces the first: join("/a", "/b") gives "/b", while join("/a", "b")
  // gives "/a/b".
  if (isabs(b) || a.empty()) return std::string(b);
  return std::string(a) + (a.back() == '/' ? "" : "/") + std::string(b);
}

std::string normpath(std::string_view p) {
  if (p.empty()) return ".";
  std::size_t initiaux = 0;
  // POSIX lets exactly two leading slashes have a meaning of their own, so they are kept; three or
  // more count as one.
  if (p.front() == '/') initiaux = (p.starts_with("//") && !p.starts_with("///")) ? 2 : 1;
  std::vector<std::string_view> parties;
  std::size_t debut = 0;
  while (debut <= p.size()) {
    std::size_t fin = p.find('/', debut);
    if (fin == std::string_view::npos) fin = p.size();
    std::string_view c = p.substr(debut, fin - debut);
    debut = fin + 1;
    if (c.empty() || c == ".") continue;
    // A ".." is kept only where nothing can be taken back: at the start of a relative path or
    // after another kept "..". So "/a/b/../c" gives "/a/c", "../x" stays as it is, and "/.." gives
    // "/".
    if (c != ".." || (initiaux == 0 && parties.empty()) || (!parties.empty() && parties.back() == "..")) {
      parties.push_back(c);
    } else if (!parties.empty()) {
      parties.pop_back();
    }
  }
  std::string r(initiaux, '/');
  for (std::size_t i = 0; i < parties.size(); ++i) r += (i ? "/" : "") + std::string(parties[i]);
  return r.empty() ? "." : r;
}

std::string abspath(std::string_view p) {
  return normpath(isabs(p) ? std::string(p) : join(std::filesystem::current_path().string(), p));
}

std::string basename(std::string_view p) {
  const std::size_t i = p.rfind('/');
  return std::string(i == std::string_view::npos ? p : p.substr(i + 1));
}

std::string dirname(std::string_view p) {
  const std::size_t i = p.rfind('/');
  if (i == std::string_view::npos) return "";
  std::string tete(p.substr(0, i + 1));
  if (tete.find_first_not_of('/') != std::string::npos) {
    while (tete.size() > 1 && tete.back() == '/') tete.pop_back();
  }
  return tete;
}

// The path without its extension: the part from the last dot of the last
// component, unless only dots precede that dot.
std::string sans_extension(std::string_view p) {
  const std::size_t sep = p.rfind('/');
  const std::size_t debut_nom = sep == std::string_view::npos ? 0 : sep + 1;
  const std::size_t point = p.rfind('.');
  if (point == std::string_view::npos || point < debut_nom) return std::string(p);
  for (std::size_t i = debut_nom; i < point; ++i) {
    if (p[i] != '.') return std::string(p.substr(0, point));
  }
  return std::string(p);
}

std::vector<std::string_view> composants(std::string_view p) {
  std::vector<std::string_view> r;
  std::size_t debut = 0;
  while (debut < p.size()) {
    std::size_t fin = std::min(p.find('/', debut), p.size());
    if (fin > debut) r.push_back(p.substr(debut, fin - debut));
    debut = fin + 1;
  }
  return r;
}

std::string relpath(std::string_view chemin, std::string_view depart) {
  const std::string a = abspath(chemin);
  const std::string d = abspath(depart);
  const auto ca = composants(a);
  const auto cd = composants(d);
  std::size_t i = 0;
  while (i < ca.size() && i < cd.size() && ca[i] == cd[i]) ++i;
  std::string r;
  // One ".." for each component of depart past the common part, then the rest of chemin: "/e/t/a"
  // seen from "/e/x" gives "../t/a".
  for (std::size_t j = i; j < cd.size(); ++j) r = join(r, "..");
  for (std::size_t j = i; j < ca.size(); ++j) r = join(r, ca[j]);
  return r.empty() ? "." : r;
}

// A relative name stored with Windows separators, read on this system.
std::string depuis_windows(std::string s) {
  // A name with a drive letter or a leading backslash is not relative on Windows and has no
  // equivalent here, so it is returned unchanged; "t\a.dade" becomes "t/a.dade". front() is
  // reached only once a backslash was found, so never on an empty string.
  const bool lecteur = s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]));
  if (s.find('\\') == std::string::npos || lecteur || s.front() == '\\') return s;
  for (char& c : s) {
    if (c == '\\') c = '/';
  }
  return s;
}

}  // namespace chemins

// ---- reading helpers ----

// A value read as text; a list or dict written by hand becomes its text form.
std::string texte(const XniValue& v) { return v.is_text() ? v.text() : to_text(v); }

std::string texte_de(const XniFile& doc, const std::string& section, const std::string& cle) {
  return texte(doc.get(section, cle, XniValue("")));
}

std::int64_t _entier(const XniFile& doc, const std::string& cle) {
  // A value that is no integer reads as 0, so a mistake made by hand does not prevent the event
  // from opening.
  try {
    return doc.get_int(EVENT, cle, 0);
  } catch (const XniError&) {
    return 0;
  }
}

// Decimal text of a key made only of decimal digits ("01" gives "1"), or none.
std::optional<std::string> nombre_decimal(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::string chiffres;
  for (std::size_t i = 0; i < s.size();) {
    int v = xni::valeur_chiffre(xni::suivant(s, i));
    if (v < 0) return std::nullopt;
    // Leading zeros are dropped while nothing is kept yet, so "0012" gives "12" and "000" leaves
    // nothing, returned as "0". Working on text lets a key of any length through without overflow.
    if (!chiffres.empty() || v != 0) chiffres += static_cast<char>('0' + v);
  }
  return chiffres.empty() ? "0" : chiffres;
}

std::optional<std::int64_t> petit_nombre(std::string_view s) {
  auto n = nombre_decimal(s);
  // 18 digits always fit in 64 bits, so stoll cannot overflow.
  if (!n || n->size() > 18) return std::nullopt;
  return std::stoll(*n);
}

void lire_ordres(const XniFile& doc, std::vector<TournoiEvenement>& tournois) {
  std::map<std::string, std::int64_t> ordres;
  for (const auto& item : doc.get_list(ORDRE, "tournois", std::vector<std::string>{})) {
    // Cut at the last ';': "Open;3" gives Open the order 3. A line without ';', without a name or
    // without a plain number is skipped, and the last line wins for a repeated name.
    const std::size_t pv = item.rfind(';');
    const std::string nom = pv == std::string::npos ? "" : trim(std::string_view(item).substr(0, pv));
    const std::string nombre = trim(pv == std::string::npos ? item : std::string_view(item).substr(pv + 1));
    auto n = petit_nombre(nombre);
    if (!nom.empty() && n) ordres[nom] = *n;
  }
  for (auto& t : tournois) {
    auto it = ordres.find(t.nom);
    // 0 stands for no order of its own: rang then uses the position in the list.
    t.ordre = it == ordres.end() ? 0 : it->second;
  }
}

void lire_couleurs(const XniFile& doc, Evenement& ev) {
  if (!doc.has_section(COULEURS)) return;
  for (const auto& cle : doc.options(COULEURS)) {
    auto n = nombre_decimal(cle);
    if (!n) continue;
    const std::string couleur = trim(texte_de(doc, COULEURS, cle));
    auto rang = petit_nombre(*n);
    // Key 0 is the default colour and key n the n-th tournament, so "02" colours the second one.
    // Keys past the last tournament or too long for petit_nombre are ignored.
    if (rang == 0) {
      ev.couleur_defaut = couleur;
    } else if (rang && *rang <= static_cast<std::int64_t>(ev.tournois.size())) {
      ev.tournois[static_cast<std::size_t>(*rang - 1)].couleur = couleur;
    }
  }
}

void lire_section_event(const XniFile& doc, Evenement& ev) {
  ev.nom = texte_de(doc, EVENT, "name");
  ev.nom_court = trim(texte_de(doc, EVENT, "nom_court"));
  for (const auto& l : doc.get_list(EVENT, "tournois", std::vector<std::string>{})) {
    ev.tournois.push_back(TournoiEvenement::depuis_ligne(l));
    ev.tournois.back().fichier = chemins::depuis_windows(ev.tournois.back().fichier);
  }
  lire_ordres(doc, ev.tournois);
  ev.auto_publish = _entier(doc, "auto_publish");
  ev.page_refresh = _entier(doc, "page_refresh");
  ev.auto_save = _entier(doc, "auto_save");
  ev.table_per_page = std::max<std::int64_t>(_entier(doc, "table_per_page"), 0);
  // A missing key means exclusive, while a key that is present but unreadable gives 0 and so not
  // exclusive.
  ev.exclusif = !doc.has_option(EVENT, "exclusif") || _entier(doc, "exclusif") != 0;
  ev.fichier_attente = trim(texte_de(doc, EVENT, ATTENTE));
}

void lire_affectation(const XniFile& doc, Evenement& ev) {
  for (const auto& r : doc.get_list(AFFECTATION, "regles", std::vector<std::string>{})) {
    if (!trim(r).empty()) ev.regles_affectation.push_back(trim(r));
  }
  ev.assignment_reference = chemins::depuis_windows(trim(texte_de(doc, AFFECTATION, "reference")));
  ev.noter_regle = trim(texte(doc.get(AFFECTATION, "noter_regle", XniValue("0")))) == "1";
}

void lire_comptes(const XniFile& doc, Evenement& ev) {
  ev.event_id = texte_de(doc, BRISQUEL, "event_id");
  ev.event_pass = texte_de(doc, BRISQUEL, "event_pass");
  // The file's format key is not read: 2 is set here, and ecrire_comptes writes the field over a
  // format key that is already there.
  ev.format_brisquel = 2;
  try {
    ev.json_complet = doc.get_int(BRISQUEL, "complet", 0) == 1;
  } catch (const XniError&) {
    ev.json_complet = false;
  }
  ev.dorvik_id = texte_de(doc, DORVIK, "event_id");
  ev.dorvik_pass = texte_de(doc, DORVIK, "event_pass");
  ev.dorvik_codeweb = texte_de(doc, DORVIK, "Codeweb");
  // Reading and ecrire_comptes walk the same table of keys and member pointers, so a field added
  // there is both read and written.
  for (const auto& c : CHAMPS_GROUPE) ev.*c.champ = texte_de(doc, GROUPE, std::string(c.cle));
}

// ---- writing helpers ----

std::string _attente_du_fichier(const std::string& chemin) {
  // A missing or unreadable file gives an empty name, so that enregistrer can still go on to write
  // it.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(chemin, ec)) return "";
  try {
    return trim(texte_de(load(chemin), EVENT, ATTENTE));
  } catch (const XniError&) {
    return "";
  } catch (const std::system_error&) {
    return "";
  }
}

bool autre_fichier(const std::string& argument, const std::string& actuel) {
  // Compared as normalised absolute paths, so "a.xni" and "./a.xni" are the same file. An empty
  // path on either side is not another file.
  return !argument.empty() && !actuel.empty() && chemins::abspath(argument) != chemins::abspath(actuel);
}

std::string un_ou_zero(bool b) { return b ? "1" : "0"; }

void ecrire_couleurs(XniFile& doc, const Evenement& ev) {
  std::vector<std::pair<std::string, std::string>> couleurs{{"0", ev.couleur_defaut}};
  for (std::size_t i = 0; i < ev.tournois.size(); ++i)
    couleurs.emplace_back(std::to_string(i + 1), ev.tournois[i].couleur);
  auto couleur_de = [&](const std::string& cle) {
    for (const auto& [k, c] : couleurs) {
      if (k == cle) return c;
    }
    return std::string();
  };
  // Removes the keys whose colour is now empty. With two tournaments a key "3" finds no entry and
  // goes too, so its colour does not pass to a tournament added later; keys that are not numbers
  // stay.
  if (doc.has_section(COULEURS)) {
    for (const auto& cle : doc.options(COULEURS)) {
      auto n = nombre_decimal(cle);
      if (n && couleur_de(*n).empty()) doc.remove_option(COULEURS, cle);
    }
  }
  for (const auto& [cle, couleur] : couleurs) {
    if (!couleur.empty()) doc.set(COULEURS, cle, couleur);
  }
}

// Tournament lines, delays, exclusivity, tables per page and order lines.
void ecrire_tournois_et_reglages(XniFile& d, const Evenement& ev) {
  std::vector<std::string> lignes;
  for (const auto& t : ev.tournois) lignes.push_back(t.ligne());
  d.set(EVENT, "tournois", XniValue(lignes));
  for (const auto& [cle, valeur] :
       {std::pair{REGLAGES[0], ev.auto_publish}, std::pair{REGLAGES[1], ev.page_refresh},
        std::pair{REGLAGES[2], ev.auto_save}}) {
    d.set(EVENT, std::string(cle), valeur);
  }
  d.set(EVENT, "exclusif", un_ou_zero(ev.exclusif));
  if (d.has_option(EVENT, "table_per_page") || ev.table_per_page != 0) {
    d.set(EVENT, "table_per_page", ev.table_per_page);
  }
  std::vector<std::string> ordres;
  for (const auto& t : ev.tournois) {
    if (t.ordre != 0) ordres.push_back(t.nom + ";" + std::to_string(t.ordre));
  }
  // An empty list is still written over an existing section, or cleared orders would come back at
  // the next reading.
  if (d.has_section(ORDRE) || !ordres.empty()) d.set(ORDRE, "tournois", XniValue(ordres));
}

void ecrire_affectation(XniFile& doc, const Evenement& ev) {
  std::vector<std::string> regles;
  for (const auto& r : ev.regles_affectation) {
    if (!trim(r).empty()) regles.push_back(trim(r));
  }
  if (doc.has_section(AFFECTATION) || !regles.empty()) doc.set(AFFECTATION, "regles", XniValue(regles));
  if (doc.has_option(AFFECTATION, "reference") || !ev.assignment_reference.empty()) {
    doc.set(AFFECTATION, "reference", ev.assignment_reference);
  }
  if (doc.has_option(AFFECTATION, "noter_regle") || ev.noter_regle) {
    doc.set(AFFECTATION, "noter_regle", un_ou_zero(ev.noter_regle));
  }
}

void ecrire_comptes(XniFile& doc, const Evenement& ev) {
  doc.set(BRISQUEL, "event_id", ev.event_id);
  doc.set(BRISQUEL, "event_pass", ev.event_pass);
  if (doc.has_option(BRISQUEL, "format") || ev.format_brisquel != 2)
    doc.set(BRISQUEL, "format", ev.format_brisquel);
  if (doc.has_option(BRISQUEL, "complet") || ev.json_complet)
    doc.set(BRISQUEL, "complet", un_ou_zero(ev.json_complet));
  // The three keys are written together as soon as one has a value, or when the section exists, so
  // that emptied values are cleared in it.
  if (doc.has_section(DORVIK) || !ev.dorvik_id.empty() || !ev.dorvik_pass.empty() ||
      !ev.dorvik_codeweb.empty()) {
    doc.set(DORVIK, "event_id", ev.dorvik_id);
    doc.set(DORVIK, "event_pass", ev.dorvik_pass);
    doc.set(DORVIK, "Codeweb", ev.dorvik_codeweb);
  }
  bool groupe = doc.has_section(GROUPE);
  for (const auto& c : CHAMPS_GROUPE) groupe = groupe || !(ev.*c.champ).empty();
  if (!groupe) return;
  for (const auto& c : CHAMPS_GROUPE) {
    const std::string cle(c.cle);
    std::optional<std::string> commentaire;
    if (!doc.has_option(GROUPE, cle)) commentaire = std::string(c.commentaire);
    doc.set(GROUPE, cle, ev.*c.champ, commentaire);
  }
}

}  // namespace

// ---- tournaments ----

std::string TournoiEvenement::ligne() const {
  // An empty password is written as SANS_MOT_DE_PASSE, which depuis_ligne turns back into an empty
  // one.
  const std::string mdp = mot_de_passe.empty() ? std::string(SANS_MOT_DE_PASSE) : mot_de_passe;
  const std::pair<const std::string*, const char*> champs[] = {
      {&nom, "nom court"}, {&fichier, "fichier"}, {&numero, "numéro"}, {&mdp, "mot de passe"}};
  for (const auto& [texte, label] : champs) {
    // A ';' inside a field would shift the fields after it when the line is read back, and a line
    // break would cut the line in two, so such a field is refused.
    if (texte->find(';') != std::string::npos || texte->find('\n') != std::string::npos) {
      throw XniError((nom.empty() ? "?" : nom) + " : « " + std::string(SEPARATEUR) + " » interdit dans le " +
                     label);
    }
  }
  return trim(nom) + ";" + trim(fichier) + ";" + trim(numero) + ";" + trim(mdp) + ";" + (affiche ? "1" : "0");
}

TournoiEvenement TournoiEvenement::depuis_ligne(std::string_view ligne) {
  std::vector<std::string> p;
  std::size_t debut = 0;
  for (;;) {
    const std::size_t fin = ligne.find(';', debut);
    p.push_back(
        trim(ligne.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut)));
    if (fin == std::string_view::npos) break;
    debut = fin + 1;
  }
  // Missing fields become empty and those past the fifth are ignored: "Open;o.dade" gives no
  // number, no password and a tournament not shown.
  p.resize(std::max<std::size_t>(p.size(), 5));
  return TournoiEvenement(p[0], p[1], p[2], p[3] == SANS_MOT_DE_PASSE ? "" : p[3],
                          !(p[4] == "0" || p[4].empty()));
}

std::int64_t Evenement::rang(const TournoiEvenement& t) const {
  if (t.ordre != 0) return t.ordre;
  for (std::size_t i = 0; i < tournois.size(); ++i) {
    // Found by address, so t must be an element of tournois itself: with three tournaments, a copy
    // without an order gets 4.
    if (&tournois[i] == &t) return static_cast<std::int64_t>(i + 1);
  }
  return static_cast<std::int64_t>(tournois.size() + 1);
}

std::string mot_de_passe_valable(std::string_view mot_de_passe) {
  const std::string m = trim(mot_de_passe);
  // An X alone or a text starting with _ or - counts as no password and gives an empty string.
  if (m.empty() || m == "X" || m.front() == '_' || m.front() == '-') return "";
  return m;
}

// ---- names ----

std::string erreur_nom_court(std::string_view nom_court) {
  static const xni::Motif permis("[A-Za-z0-9_-]*");
  if (xni::longueur(nom_court) > NOM_COURT_MAX) {
    return "Nom court : " + std::to_string(NOM_COURT_MAX) + " caractères au plus";
  }
  if (permis.correspond_entier(nom_court)) return "";
  return "Nom court : lettres sans accent, chiffres, « _ » et « - » seulement (ni espace ni caractère "
         "spécial)";
}

std::string nettoyer_nom_fichier(std::string_view texte, std::size_t longueur) {
  static const xni::Motif autres("[^0-9A-Za-z]+");
  UErrorCode st = U_ZERO_ERROR;
  const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(st);
  auto u = icu::UnicodeString::fromUTF8(icu::StringPiece(texte.data(), static_cast<int32_t>(texte.size())));
  // NFKD splits an accented letter into its base letter and a combining mark; the mark is not
  // ASCII and is dropped below. "Été 2024 !" becomes "Ete 2024 !", then "Ete_2024_", then
  // "Ete_2024". If ICU fails, the accented letters are lost whole.
  icu::UnicodeString decompose = U_SUCCESS(st) ? nfkd->normalize(u, st) : u;
  std::string ascii;
  for (int32_t i = 0; i < decompose.length(); ++i) {
    if (decompose.charAt(i) < 0x80) ascii += static_cast<char>(decompose.charAt(i));
  }
  std::string r = autres.remplacer(ascii, [](const auto&) { return std::string("_"); });
  const std::size_t debut = r.find_first_not_of('_');
  if (debut == std::string::npos) return "";
  r = r.substr(debut, r.find_last_not_of('_') - debut + 1);
  return r.substr(0, longueur);
}

std::string nom_fichier_attente(std::string_view texte) {
  std::string nom = trim(texte);
  std::string bas = nom;
  for (char& c : bas) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // "b" gives "b.dade" and "B.DADE" stays as typed; an empty name stays empty, which
  // erreur_fichier_attente refuses.
  if (!nom.empty() && !bas.ends_with(".dade")) nom += ".dade";
  return nom;
}

// ---- paths of an event ----

std::string Evenement::dossier() const {
  return chemin.empty() ? "" : chemins::dirname(chemins::abspath(chemin));
}

std::string Evenement::chemin_registre() const {
  if (chemin.empty()) return "";
  // A name from the file is taken only as a bare name beside the event: never a path elsewhere.
  const bool nom_nu = fichier_attente.find_first_of("/\\") == std::string::npos && fichier_attente != "." &&
                      fichier_attente != "..";
  if (!fichier_attente.empty() && nom_nu) return chemins::join(dossier(), fichier_attente);
  // Without a usable fichier_attente the name is derived from the event's own: its extension is
  // replaced by SUFFIXE_REGISTRE.
  return chemins::sans_extension(chemins::abspath(chemin)) + std::string(SUFFIXE_REGISTRE);
}

std::string Evenement::nom_attente_propose() const {
  return chemins::sans_extension(chemins::basename(chemin)) + std::string(SUFFIXE_ATTENTE);
}

std::string Evenement::prefixe_fichiers() const {
  // A hand-edited event file may hold any short name: only a valid one becomes part of a file name.
  const std::string court(trim(nom_court));
  // Tried in order: the short name if valid, the cleaned event name, the cleaned file name.
  // nettoyer_nom_fichier returns an empty string when no letter or digit is left, which moves on
  // to the next.
  for (std::string p : {erreur_nom_court(court).empty() ? court : std::string(), nettoyer_nom_fichier(nom),
                        nettoyer_nom_fichier(chemins::sans_extension(chemins::basename(chemin)))}) {
    if (!p.empty()) return p;
  }
  return "Evenement";
}

std::string Evenement::chemin_tournoi(const TournoiEvenement& t) const {
  if (chemins::isabs(t.fichier) || chemin.empty()) return t.fichier;
  return chemins::normpath(chemins::join(dossier(), t.fichier));
}

std::string Evenement::chemin_reference(const std::optional<std::string>& fichier) const {
  // No argument means the stored reference, while an empty string means no reference and comes
  // back empty.
  const std::string f = fichier.value_or(assignment_reference);
  if (f.empty() || chemins::isabs(f) || chemin.empty()) return f;
  return chemins::normpath(chemins::join(dossier(), f));
}

std::string Evenement::fichier_relatif(const std::string& chemin_choisi) const {
  const std::string complet = chemins::abspath(chemin_choisi);
  if (chemin.empty()) return complet;
  const std::string relatif = chemins::relpath(complet, dossier());
  // Files under the event's folder are given relative, so they still resolve if the whole folder
  // moves; others stay absolute. With the event in /e, /e/t/a.dade gives t/a.dade and /x/a.dade
  // stays.
  return relatif.starts_with("..") ? complet : relatif;
}

std::string Evenement::erreur_fichier_attente(const std::string& nom) const {
  std::string bas = nom;
  for (char& c : bas) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (nom.empty() || bas == ".dade") return "Indiquez un nom de fichier.";
  if (!bas.ends_with(".dade") || nom.find_first_of("\\/:*?\"<>|;") != std::string::npos) {
    return "Nom de fichier .dade, sans dossier ni caractère \\ / : * ? \" < > | ;";
  }
  // File names are compared exactly here: no case folding on this system.
  const std::string cible = chemins::join(dossier(), nom);
  for (const auto& t : tournois) {
    if (chemin_tournoi(t) == cible) return "« " + nom + " » est déjà un tournoi de l'événement.";
  }
  std::error_code ec;
  if (std::filesystem::exists(cible, ec)) return "Le fichier « " + nom + " » existe déjà.";
  return "";
}

void Evenement::enregistrer_fichier_attente() {
  // The file is read again so that only this key changes on disk and unsaved edits stay in memory;
  // doc gets the name too, to agree with it at the next save.
  XniFile disque = load(chemin);
  disque.set(EVENT, ATTENTE, fichier_attente);
  disque.save();
  if (doc) doc->set(EVENT, ATTENTE, fichier_attente);
}

// ---- reading ----

Evenement nouveau(const std::string& chemin) {
  Evenement ev;
  ev.chemin = chemin;
  ev.doc = std::make_shared<XniFile>();
  ev.doc->read_string(MODELE);
  return ev;
}

Evenement lire(const std::string& chemin) {
  Evenement ev;
  ev.chemin = chemin;
  ev.doc = std::make_shared<XniFile>(chemin);
  lire_section_event(*ev.doc, ev);
  lire_affectation(*ev.doc, ev);
  lire_couleurs(*ev.doc, ev);
  lire_comptes(*ev.doc, ev);
  return ev;
}

// ---- writing ----

void Evenement::enregistrer(const std::string& chemin_arg) {
  // Worked out before chemin is replaced, since it compares the two.
  const bool ailleurs = autre_fichier(chemin_arg, chemin);
  if (!chemin_arg.empty()) chemin = chemin_arg;
  if (chemin.empty()) throw XniError("Pas de fichier pour l'événement");
  std::shared_ptr<XniFile> d = doc ? doc : nouveau().doc;
  if (ailleurs) {
    // The name belongs to the event at the old path, so an event saved elsewhere does not share
    // that file. At the same path an empty name is looked up on disk first, so a name stored there
    // meanwhile is not erased.
    fichier_attente.clear();
  } else if (fichier_attente.empty()) {
    fichier_attente = _attente_du_fichier(chemin);
  }
  if (!fichier_attente.empty()) {
    d->set(EVENT, ATTENTE, fichier_attente);
  } else if (d->has_option(EVENT, ATTENTE)) {
    d->remove_option(EVENT, ATTENTE);
  }
  d->set(EVENT, "name", nom);
  const std::string court = trim(nom_court);
  // Like the checks in ligne(), this throws before save is reached, so a refused event leaves the
  // file on disk as it was.
  if (std::string e = erreur_nom_court(court); !e.empty()) throw XniError(e);
  if (d->has_option(EVENT, "nom_court") || !court.empty()) d->set(EVENT, "nom_court", court);
  ecrire_tournois_et_reglages(*d, *this);
  ecrire_affectation(*d, *this);
  ecrire_couleurs(*d, *this);
  ecrire_comptes(*d, *this);
  // event.xni holds passwords: a new file is private to its owner.
  d->save(chemin, "", 0600);
  doc = d;
}

}  // namespace common3
