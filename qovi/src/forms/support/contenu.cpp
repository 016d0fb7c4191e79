#include "support/contenu.h"

#include <zip.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "brislog/envoi/fichier.h"
#include "fichier/stockage/acces.h"
#include "fichier/stockage/fichier_sqlite.h"
#include "xni_document.h"
#include "services/reglages/config.h"
#include "session_check/session.h"

namespace qovi::forms::support {

namespace fs = std::filesystem;

namespace {

std::string lire(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

bool lisible(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

void retirer_secrets(nlohmann::ordered_json& v, Masques* masques) {
  if (v.is_object()) {
    for (auto it = v.begin(); it != v.end();) {
      if (nom_secret(it.key())) {
        if (masques) masques->insert(it.key());
        it = v.erase(it);
      } else {
        retirer_secrets(it.value(), masques);
        ++it;
      }
    }
  } else if (v.is_array()) {
    for (auto& e : v) retirer_secrets(e, masques);
  } else if (v.is_string()) {
    v = masquer_valeurs(v.get<std::string>(), masques);
  }
}

std::string minuscules_nom(std::string_view s) {
  std::string n;
  for (char c : s) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return n;
}

// Letters, digits and the joiners of a setting's name; bytes of accented letters count as letters.
bool car_de_nom(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) || u >= 0x80 || c == '_' || c == '-' || c == '.';
}

bool car_fin_valeur(char c) {
  return std::isspace(static_cast<unsigned char>(c)) || c == ';' || c == ',' || c == '&' || c == '"' ||
         c == '\'' || c == ')' || c == ']' || c == '}';
}

// Where the scan of a URL's authority stopped on a quote that opens its password (right after the
// user's ":", closed by the same quote then "@" on the same line): the "@" after it, else npos. The
// quote may be escaped (user:\"secret\"@host), as a JSON text in a log writes one.
std::size_t mot_de_passe_cite(std::string_view texte, std::size_t debut, std::size_t arret) {
  if (arret >= texte.size() || texte[arret] != '"' || arret == debut) return std::string_view::npos;
  std::string_view ouvrant;
  if (texte[arret - 1] == ':')
    ouvrant = "\"";
  else if (arret - debut >= 2 && texte.substr(arret - 2, 2) == ":\\")
    ouvrant = "\\\"";
  else
    return std::string_view::npos;
  const auto ferme = texte.find(std::string(ouvrant) + "@", arret + 1);
  if (ferme == std::string_view::npos ||
      texte.substr(arret, ferme - arret).find('\n') != std::string_view::npos)
    return std::string_view::npos;
  return ferme + ouvrant.size();
}

// A password holding a raw "/", "?" or "#" (user:S1/0x@host) stops the scan inside it: once a ":" came
// before the stop and no "@", the authority runs to the first "@" further in the same word, then to the
// host's end. A port followed by a path holding "@" is masked too, which costs only readability.
std::size_t fin_mot_de_passe_brut(std::string_view texte, std::size_t debut, std::size_t fin) {
  const std::string_view avant = texte.substr(debut, fin - debut);
  if (fin >= texte.size() || std::string_view("/?#").find(texte[fin]) == std::string_view::npos ||
      avant.find('@') != std::string_view::npos || avant.find(':') == std::string_view::npos)
    return fin;
  auto mot = fin;
  while (mot < texte.size() && !std::isspace(static_cast<unsigned char>(texte[mot])) &&
         std::string_view("\"<>").find(texte[mot]) == std::string_view::npos)
    ++mot;
  const auto arobase = texte.substr(fin, mot - fin).find('@');
  if (arobase == std::string_view::npos) return fin;
  fin += arobase + 1;
  while (fin < texte.size() && !std::isspace(static_cast<unsigned char>(texte[fin])) &&
         std::string_view("/?#\"<>").find(texte[fin]) == std::string_view::npos)
    ++fin;
  return fin;
}

// The part between "://" and the host of every URL that carries one.
std::string masquer_identifiants_url(std::string_view texte) {
  std::string r;
  std::size_t pos = 0;
  for (;;) {
    const auto schema = texte.find("://", pos);
    if (schema == std::string_view::npos) break;
    const auto debut = schema + 3;
    auto fin = debut;
    while (fin < texte.size() && !std::isspace(static_cast<unsigned char>(texte[fin])) &&
           std::string_view("/?#\"<>").find(texte[fin]) == std::string_view::npos)
      ++fin;
    // A password in quotes ("user:"secret"@host"): its quotes end no URL.
    if (const auto ferme = mot_de_passe_cite(texte, debut, fin); ferme != std::string_view::npos) {
      fin = ferme;
      while (fin < texte.size() && !std::isspace(static_cast<unsigned char>(texte[fin])) &&
             std::string_view("/?#\"<>").find(texte[fin]) == std::string_view::npos)
        ++fin;
    }
    fin = fin_mot_de_passe_brut(texte, debut, fin);
    const auto arobase = texte.substr(debut, fin - debut).rfind('@');
    r += texte.substr(pos, debut - pos);
    if (arobase == std::string_view::npos || arobase == 0) {
      pos = debut;
      continue;
    }
    const std::string_view infos = texte.substr(debut, arobase);
    const auto deux_points = infos.find(':');
    r += deux_points == std::string_view::npos ? std::string("***")
                                               : std::string(infos.substr(0, deux_points)) + ":***";
    pos = debut + arobase;
  }
  r += texte.substr(pos);
  return r;
}

// Where a quoted, braced or bracketed value ends: at its closing sign ("}}" inside braces is an
// escaped brace, as connection strings write it; a backslash escapes a quote; a list or a quoted value
// may run over lines, a quote up to QUOTE_MAX bytes), else at the line's end.
constexpr std::size_t QUOTE_MAX = 4096;

// "name = [" alone on its line opens a block of items that ends at a line holding only "]": the items
// are free text, so their own brackets neither end the block nor keep it open.
bool bloc_de_lignes(std::string_view texte, std::size_t debut) {
  const auto fin_ligne = texte.find('\n', debut);
  if (fin_ligne == std::string_view::npos) return false;
  return texte.substr(debut, fin_ligne - debut).find_first_not_of(" \t\r") == std::string_view::npos;
}

// Without its closing line, the block runs to the end of the text: better too much masked than a secret.
std::size_t fin_bloc(std::string_view texte, std::size_t debut) {
  for (auto ligne = texte.find('\n', debut); ligne != std::string_view::npos;
       ligne = texte.find('\n', ligne + 1)) {
    const auto k = texte.find_first_not_of(" \t", ligne + 1);
    if (k == std::string_view::npos || texte[k] != ']') continue;
    const auto apres = texte.find_first_not_of(" \t\r", k + 1);
    if (apres == std::string_view::npos || texte[apres] == '\n') return k;
  }
  return texte.size();
}

std::size_t fin_entouree(std::string_view texte, std::size_t debut, char ouvrant) {
  const char fermant = ouvrant == '{' ? '}' : ouvrant == '[' ? ']' : ouvrant;
  if (ouvrant == '"' || ouvrant == '\'') {
    for (auto k = debut; k < texte.size() && k - debut <= QUOTE_MAX; ++k)
      if (texte[k] == '\\')
        ++k;
      else if (texte[k] == fermant)
        return k;
  }
  if (ouvrant == '[' && bloc_de_lignes(texte, debut)) return fin_bloc(texte, debut);
  if (ouvrant == '[') {
    int profondeur = 1;
    for (auto k = debut; k < texte.size(); ++k)
      if (texte[k] == '[') {
        ++profondeur;
      } else if (texte[k] == ']' && --profondeur == 0) {
        return k;
      }
  }
  auto fin = debut;
  while (fin < texte.size() && texte[fin] != '\n') {
    if (texte[fin] == fermant && !(ouvrant == '{' && texte.substr(fin, 2) == "}}")) break;
    fin += texte[fin] == fermant ? 2 : 1;
  }
  return std::min(fin, texte.size());
}

std::size_t fin_mot(std::string_view texte, std::size_t debut) {
  while (debut < texte.size() && !car_fin_valeur(texte[debut])) ++debut;
  return debut;
}

// An unquoted value may hold any sign, blanks included: only the line's end is sure to end it.
std::size_t fin_ligne(std::string_view texte, std::size_t debut) {
  return std::min(texte.find_first_of("\r\n", debut), texte.size());
}

// A closed value followed by more than a separator was not closed there: the rest of the line goes too.
// So does the rest of the line a value closed on another line ends on: its closing may be another
// value's opening ("name=\"" cut at its line's end takes the next line's "--password \"S\"" in).
std::size_t fin_apres_fermeture(std::string_view texte, std::size_t debut, std::size_t fin) {
  const auto apres = fin + 1;
  if (fin >= texte.size() || texte[fin] == '\n' || texte[fin] == '\r') return fin;  // never closed
  if (texte.substr(debut, fin - debut).find('\n') != std::string_view::npos) {
    const auto ligne = fin_ligne(texte, apres);
    return ligne == apres ? fin : ligne;
  }
  if (apres >= texte.size() || car_fin_valeur(texte[apres])) return fin;
  return fin_ligne(texte, apres);
}

// The scheme word of an authorization ("Bearer abc"): the token is the value that follows it.
bool schema_autorisation(std::string_view mot) {
  const std::string m = minuscules_nom(mot);
  return m == "bearer" || m == "basic" || m == "digest" || m == "negotiate";
}

std::size_t apres_blancs(std::string_view texte, std::size_t k) {
  while (k < texte.size() && (texte[k] == ' ' || texte[k] == '\t')) ++k;
  return k;
}

// How a value follows a secret's name: "name = value" or "name: value", "--name value" (quoted or not),
// "<name>value</name>", "name<TAB>value".
enum class Forme { aucune, signe, option, element, tabulation };

// The form of the value after the name texte[n, j), and where that value begins.
std::pair<Forme, std::size_t> forme_valeur(std::string_view texte, std::size_t n, std::size_t j) {
  if (n > 0 && texte[n - 1] == '<' && j < texte.size() && texte[j] == '>') return {Forme::element, j + 1};
  auto k = j;
  if (k < texte.size() && (texte[k] == '"' || texte[k] == '\'')) ++k;  // "name": "value"
  const bool tabulation = k < texte.size() && texte[k] == '\t';
  k = apres_blancs(texte, k);
  if (k >= texte.size()) return {Forme::aucune, k};
  if (texte[k] == '=' || texte[k] == ':') {
    if (texte.substr(k, 3) == "://") return {Forme::aucune, k};
    return {Forme::signe, apres_blancs(texte, k + 1)};
  }
  const bool cite = texte[k] == '"' || texte[k] == '\'';
  if (k == j || texte[k] == '-' || (car_fin_valeur(texte[k]) && !cite)) return {Forme::aucune, k};
  if (texte[n] == '-') return {Forme::option, k};
  return {tabulation ? Forme::tabulation : Forme::aucune, k};
}

// Where the value of a secret's name, of form `forme` from k, begins and ends.
std::pair<std::size_t, std::size_t> valeur_secrete(std::string_view texte, Forme forme, std::size_t k) {
  if (forme == Forme::element) {
    // Up to the closing tag, over lines: better too much masked than a secret.
    const auto fin = texte.find('<', k);
    return {k, fin == std::string_view::npos ? fin_ligne(texte, k) : fin};
  }
  if (k < texte.size() && std::string_view("\"'{[").find(texte[k]) != std::string_view::npos)
    return {k + 1, fin_apres_fermeture(texte, k + 1, fin_entouree(texte, k + 1, texte[k]))};
  auto debut = k;
  const auto mot = fin_mot(texte, k);
  if (schema_autorisation(texte.substr(debut, mot - debut)) && mot < texte.size() && texte[mot] == ' ')
    debut = apres_blancs(texte, mot);
  return {debut, fin_ligne(texte, debut)};
}

// Every value of a secret's name, in the forms above. The names inside a masked value are read too: a
// value left open may have taken in another secret's name, and that one's value may run further.
std::string masquer_paires(std::string_view texte, Masques* masques) {
  std::vector<std::pair<std::size_t, std::size_t>> plages;
  std::size_t couvert = 0;
  // Once a value runs to the end of the text, no name after can take more.
  for (std::size_t i = 0; i < texte.size() && couvert < texte.size(); ++i) {
    if (!car_de_nom(texte[i]) || (i > 0 && car_de_nom(texte[i - 1]))) continue;
    auto j = i;
    while (j < texte.size() && car_de_nom(texte[j])) ++j;
    const std::string_view nom = texte.substr(i, j - i);
    const auto [forme, k] = forme_valeur(texte, i, j);
    i = j - 1;
    if (!nom_secret(nom) || forme == Forme::aucune) continue;
    const auto plage = valeur_secrete(texte, forme, k);
    if (plage.second <= plage.first) continue;
    plages.push_back(plage);
    couvert = std::max(couvert, plage.second);
    if (masques) masques->insert(std::string(nom));
  }
  // Values that overlap or touch are one "***".
  std::sort(plages.begin(), plages.end());
  std::vector<std::pair<std::size_t, std::size_t>> unies;
  for (const auto& p : plages)
    if (!unies.empty() && p.first <= unies.back().second)
      unies.back().second = std::max(unies.back().second, p.second);
    else
      unies.push_back(p);
  std::string r;
  std::size_t pos = 0;
  for (const auto& [debut, fin] : unies) {
    r += texte.substr(pos, debut - pos);
    r += "***";
    pos = fin;
  }
  r += texte.substr(pos);
  return r;
}

}  // namespace

bool nom_secret(std::string_view nom) {
  const std::string n = minuscules_nom(nom);
  for (const char* mot : {"pass", "pwd", "mdp", "secret", "token", "jeton", "cookie", "credential",
                          "identifiant", "codeweb", "apikey", "privatekey"})
    if (n.find(mot) != std::string::npos) return true;
  // Short words only as a whole part of the name: "cle_api" is a key, "cercle" is not.
  std::size_t debut = 0;
  while (debut < n.size()) {
    auto fin = debut;
    while (fin < n.size() &&
           (std::isalnum(static_cast<unsigned char>(n[fin])) || static_cast<unsigned char>(n[fin]) >= 0x80))
      ++fin;
    const std::string partie = n.substr(debut, fin - debut);
    for (const char* mot : {"key", "keys", "cle", "cles", "clé", "clés", "clef", "clefs", "pin", "code"})
      if (partie == mot) return true;
    if (partie.starts_with("auth")) return true;
    debut = fin + 1;
  }
  return false;
}

std::string masquer_valeurs(std::string_view texte, Masques* masques) {
  const std::string sans_url = masquer_identifiants_url(texte);
  if (masques && sans_url != texte) masques->insert("identifiants d'URL");
  return masquer_paires(sans_url, masques);
}

std::optional<std::string> xni_sans_secrets(std::string_view texte, Masques* masques) {
  common3::XniFile doc;
  try {
    doc.read_string(texte);
  } catch (const common3::XniError&) {
    return std::nullopt;
  }
  // A key the reader takes but a write refuses (a stray byte-order mark, a broken character): the
  // file cannot be stripped, so it stays out.
  try {
    for (const auto& section : doc.sections()) {
      for (const auto& cle : doc.options(section)) {
        const common3::XniValue v = doc.get(section, cle, std::nullopt, true);
        if (nom_secret(cle)) {
          if (masques) masques->insert(cle);
          doc.set(section, cle,
                  v.is_list()   ? common3::XniValue(common3::XniValue::List{})
                  : v.is_dict() ? common3::XniValue(common3::XniDict{})
                                : common3::XniValue(std::string()));
        } else if (v.is_dict()) {
          common3::XniDict d;
          bool change = false;
          for (const auto& [k, x] : v.dict()) {
            change = change || nom_secret(k);
            if (masques && nom_secret(k)) masques->insert(k);
            d.insert_or_assign(k, nom_secret(k) ? common3::XniValue(std::string()) : x);
          }
          if (change) doc.set(section, cle, d);
        }
      }
    }
    return masquer_valeurs(doc.dumps(), masques);
  } catch (const common3::XniError&) {
    return std::nullopt;
  }
}

std::string json_sans_secrets(std::string_view texte, Masques* masques) {
  auto v = nlohmann::ordered_json::parse(texte, nullptr, false);
  if (v.is_discarded()) throw std::invalid_argument("config.json illisible");
  retirer_secrets(v, masques);
  return v.dump(2);
}

std::vector<Membre> membres_programme(const std::string& version, std::vector<std::string>& remarques) {
  std::vector<Membre> m{{"version.txt", version, {}}};
  const auto texte = [&m](const std::string& nom, const fs::path& p) {
    Membre membre{nom, "", {}};
    membre.contenu = masquer_valeurs(lire(p), &membre.masques);
    m.push_back(std::move(membre));
  };
  const fs::path journal = common3::fichier_log("qovi");
  for (const fs::path& p : {journal, fs::path(journal.string() + ".1")})
    if (lisible(p)) texte("journaux/" + p.filename().string(), p);
  // This run's trace file is empty until it crashes: the last crash's is the one support wants.
  for (const fs::path& trace :
       {session_check::trace_precedente(), session_check::dossier_session() / "plantage.txt"})
    if (std::error_code ec; lisible(trace) && fs::file_size(trace, ec) > 0) {
      texte("plantage.txt", trace);
      break;
    }
  const auto reglages = [&m, &remarques](const std::string& nom, const fs::path& xni) {
    if (!lisible(xni)) return;
    Membre membre{"reglages/" + nom, "", {}};
    if (auto sans = xni_sans_secrets(lire(xni), &membre.masques)) {
      membre.contenu = std::move(*sans);
      m.push_back(std::move(membre));
    } else {
      remarques.push_back(nom + " illisible : non joint");
    }
  };
  // The user's file, whose keys win, is the one in use; the program's copy gives the others.
  const fs::path utilisateur = app::xni_utilisateur(), programme = app::app_xni();
  std::error_code ec;
  const bool a_utilisateur = lisible(utilisateur) && !fs::equivalent(utilisateur, programme, ec);
  reglages("qovi.xni", a_utilisateur ? utilisateur : programme);
  if (a_utilisateur) reglages("programme/qovi.xni", programme);
  if (const fs::path config = app::chemin_config(); lisible(config)) {
    try {
      Membre membre{"reglages/config.json", "", {}};
      membre.contenu = json_sans_secrets(lire(config), &membre.masques);
      m.push_back(std::move(membre));
    } catch (const std::invalid_argument&) {
      // Unreadable, it cannot be stripped: it stays out rather than go with what it may hold.
      remarques.push_back("config.json illisible : non joint");
    }
  }
  return m;
}

Masques masquer_info(const fs::path& copie) {
  Masques masques;
  for (const std::string& objet : db::retirer_objets_etrangers(copie, true))
    if (objet.starts_with("table")) masques.insert(objet);
  db::Connexion c = db::connect_access(copie, false);
  // The old bytes of a rewritten row would stay in the file's free space.
  c.cursor().execute("PRAGMA secure_delete = ON");
  db::Transaction tx(c);
  auto cur = c.cursor();
  for (const auto& ligne : cur.execute("SELECT Variable, [Value] FROM INFO").fetchall()) {
    const std::string variable = db::texte(ligne.at(0)), valeur = db::texte(ligne.at(1));
    const std::string masquee = nom_secret(variable) ? "" : masquer_valeurs(valeur, &masques);
    if (masquee == valeur) continue;
    if (nom_secret(variable)) masques.insert(variable);
    cur.execute("UPDATE INFO SET [Value]=? WHERE Variable=?", {masquee, variable});
  }
  tx.valider();
  return masques;
}

std::string ligne_membre(const Membre& m) {
  if (m.masques.empty()) return m.nom;
  std::string noms;
  for (const auto& n : m.masques) noms += (noms.empty() ? "" : ", ") + n;
  return m.nom + " (masqué : " + noms + ")";
}

void ecrire_zip(const fs::path& cible, const std::vector<Membre>& membres) {
  int erreur = 0;
  zip_t* z = zip_open(cible.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erreur);
  if (!z) {
    zip_error_t e;
    zip_error_init_with_code(&e, erreur);
    const std::string raison = zip_error_strerror(&e);
    zip_error_fini(&e);
    throw std::runtime_error("Zip impossible à créer : " + raison);
  }
  const auto abandonner = [z](const std::string& raison) {
    zip_discard(z);
    throw std::runtime_error("Zip impossible à écrire : " + raison);
  };
  for (const auto& membre : membres) {
    zip_source_t* s = zip_source_buffer(z, membre.contenu.data(), membre.contenu.size(), 0);
    if (!s) abandonner(zip_strerror(z));
    if (zip_file_add(z, membre.nom.c_str(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
      zip_source_free(s);
      abandonner(zip_strerror(z));
    }
  }
  if (zip_close(z) != 0) abandonner(zip_strerror(z));
}

}  // namespace qovi::forms::support
