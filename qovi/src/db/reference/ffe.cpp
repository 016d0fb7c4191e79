#include "reference/ffe.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

#include <fmt/format.h>
#include <unicode/uchar.h>

#include "reference/ffe_copie.h"
#include "reference/referentiel.h"
#include "reference/referentiel_texte.h"
#include "xni/unicode.h"

namespace qovi::db {

namespace fs = std::filesystem;

const std::array<std::string_view, 19> COLONNES = {
    "Ref",        "NrFFE",    "Nom",       "Prenom",  "Sexe",  "NeLe", "Cat",
    "Federation", "ClubRef",  "Elo",       "Rapide",  "Blitz", "Fide", "RapideFide",
    "BlitzFide",  "FideCode", "FideTitre", "AffType", "Actif",
};
const std::array<std::string_view, 3> ABSENTES_NET = {"Blitz", "BlitzFide", "RapideFide"};
const std::array<std::pair<std::string_view, std::string_view>, 4> NET_DEFAUT = {{
    {"server", ""},
    {"user", ""},
    {"password", ""},
    {"database", "FFE"},
}};

namespace {

constexpr std::size_t LOT_COMPLEMENT = 200;
constexpr std::int64_t REF_MAX = 10'000'000;

// Brace-quoted ODBC value: a '}' inside is doubled, so ';' and '=' stay inside the value.
std::string entre_accolades(std::string_view v) {
  std::string s = "{";
  for (char c : v) {
    s += c;
    if (c == '}') s += '}';
  }
  return s + "}";
}

const std::string& reglage(const ReglagesServeur& net, const char* cle) {
  auto it = net.find(cle);
  if (it == net.end()) throw std::out_of_range(fmt::format("Réglage du serveur FFE manquant : {}", cle));
  return it->second;
}

// The searched FIDE number in a pattern: left-filled with zeros to 8 digits.
std::string sur_huit(const std::string& numero) {
  return numero.size() < 8 ? std::string(8 - numero.size(), '0') + numero : numero;
}

// Licence code: one letter then five digits.
bool est_licence(std::string_view s) {
  if (common3::xni::longueur(s) != 6) return false;
  std::size_t i = 0;
  if (!u_isalpha(common3::xni::suivant(s, i))) return false;
  return chiffres_decimaux(s.substr(i)).has_value();
}

// FIDE codes equal as numbers; codes that are not all digits never match.
bool meme_code_fide(const Valeur& code, const std::string& numero) {
  return numero_fide(texte(code)) == numero;
}

std::int64_t limite_valide(std::int64_t limite) {
  if (limite < 0) throw std::invalid_argument(fmt::format("Limite de recherche invalide : {}", limite));
  return limite;
}

std::optional<std::int64_t> reference(const Valeur& ref_ffe) {
  if (est_nul(ref_ffe)) return std::nullopt;
  auto invalide = [&] {
    return std::invalid_argument(
        fmt::format("Référence FFE invalide, ce n'est pas un nombre entier : {}", texte(ref_ffe)));
  };
  if (auto i = std::get_if<std::int64_t>(&ref_ffe)) return *i;
  if (auto x = std::get_if<double>(&ref_ffe)) {
    if (!std::isfinite(*x) || std::fabs(*x) >= 9.0e18 || *x != std::trunc(*x)) throw invalide();
    return static_cast<std::int64_t>(*x);
  }
  if (auto s = std::get_if<std::string>(&ref_ffe)) {
    std::string t = sans_espaces(*s);
    std::string_view c = t;
    if (!c.empty() && (c.front() == '+')) c.remove_prefix(1);
    std::int64_t n = 0;
    auto [fin, ec] = std::from_chars(c.data(), c.data() + c.size(), n);
    if (c.empty() || ec != std::errc() || fin != c.data() + c.size()) throw invalide();
    return n;
  }
  throw invalide();
}

Enregistrement enregistrement(const std::vector<std::string>& noms, Ligne ligne) {
  Enregistrement e;
  for (std::size_t i = 0; i < noms.size() && i < ligne.size(); ++i) e[noms[i]] = std::move(ligne[i]);
  return e;
}

std::vector<Enregistrement> enregistrements(Curseur& cur) {
  std::vector<Enregistrement> r;
  for (auto& ligne : cur.fetchall()) r.push_back(enregistrement(cur.colonnes(), std::move(ligne)));
  return r;
}

std::optional<Date> jour_modification(const fs::path& chemin) {
  struct stat st {};
  if (::stat(chemin.c_str(), &st) != 0) return std::nullopt;
  std::tm tm{};
  localtime_r(&st.st_mtim.tv_sec, &tm);
  return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

}  // namespace

std::string chaine_connexion_serveur(const ReglagesServeur& net, std::string_view pilote) {
  return fmt::format(
      "DRIVER={};SERVER={};DATABASE={};UID={};PWD={};ClientCharset=UTF-8;ApplicationIntent=ReadOnly;",
      entre_accolades(pilote), entre_accolades(reglage(net, "server")),
      entre_accolades(reglage(net, "database")), entre_accolades(reglage(net, "user")),
      entre_accolades(reglage(net, "password")));
}

namespace {

Connexion ouvrir(const std::optional<fs::path>& path, const std::optional<ReglagesServeur>& net,
                 std::optional<Date>& date, std::string& description) {
  if (net) {
    std::string chaine = chaine_connexion_serveur(*net);
    description = "Serveur FFE (" + net->at("server") + ")";
    return Connexion(chaine, {.delai_connexion_s = 10, .lecture_seule = true});
  }
  std::error_code ec;
  if (!path || path->empty())
    throw BaseIntrouvable("Aucune Base Locale choisie : indiquez son fichier dans Options > Données.");
  if (!fs::is_regular_file(*path, ec))
    throw BaseIntrouvable("Base de référence introuvable : " + path->string());
  fs::path abs = fs::absolute(*path);
  date = jour_modification(abs);
  if (!date) throw BaseIntrouvable("Base de référence introuvable : " + path->string());
  description = fmt::format("Base Locale : {} du {:02d}/{:02d}/{:04d}", abs.filename().string(), date->jour,
                            date->mois, date->annee);
  return ouvrir_base_locale(abs);
}

}  // namespace

BaseFFE::BaseFFE(const std::optional<fs::path>& path, const std::optional<ReglagesServeur>& net,
                 const std::optional<fs::path>& complement)
    : net_(net && !net->empty() ? net : std::nullopt),
      complement_([&]() -> std::optional<Connexion> {
        std::error_code ec;
        if (!net_ || !complement || !fs::is_regular_file(*complement, ec)) return std::nullopt;
        try {
          return ouvrir_base_locale(fs::absolute(*complement));
        } catch (const std::exception&) {
          return std::nullopt;  // the server's rows simply stay incomplete
        }
      }()),
      conn_(ouvrir(path, net_, date_, description_)) {}

std::string BaseFFE::col(std::string_view c) const {
  if (serveur() && std::find(ABSENTES_NET.begin(), ABSENTES_NET.end(), c) != ABSENTES_NET.end())
    return fmt::format("NULL AS {}", c);
  return fmt::format("J.[{}]", c);
}

std::string BaseFFE::colonnes_joueur() const {
  std::string s;
  for (auto c : COLONNES) s += (s.empty() ? "" : ", ") + col(c);
  return s + ", C.Nom AS ClubNom, C.Ligue AS ClubLigue";
}

// The local dialect layer rewrites "TOP n" for SQLite; the server keeps T-SQL's own form.
std::string BaseFFE::top(std::int64_t limite) const {
  return serveur() ? fmt::format("TOP ({})", limite) : fmt::format("TOP {}", limite);
}

// Where a name is searched: the folded copy of the column in the local base, where SQLite's
// LIKE would otherwise fold ASCII letters only.
std::string BaseFFE::recherche(std::string_view colonne) const {
  if (serveur()) return std::string(colonne);
  if (colonne == "J.Nom") return fmt::format("J.[{}]", NOM_PLIE);
  if (colonne == "J.Prenom") return fmt::format("J.[{}]", PRENOM_PLIE);
  if (colonne == "C.Nom") return fmt::format("C.[{}]", NOM_PLIE);
  if (colonne == "C.Commune") return fmt::format("C.[{}]", COMMUNE_PLIEE);
  return std::string(colonne);
}

// "colonne LIKE ?". On a folded column of the local copy the pattern is folded and its literal prefix is also
// given as a range, which lets the index serve it (SQLite will not for a non-ASCII prefix).
std::string BaseFFE::comme(std::string_view colonne, const std::string& motif,
                           std::vector<Valeur>& parametres) const {
  std::string col = recherche(colonne);
  if (col == colonne) {  // the server, or a column without a folded copy
    parametres.emplace_back(motif);
    return col + " LIKE ?";
  }
  std::string plie = plier_casse(motif);
  std::string prefixe = plie.substr(0, plie.find_first_of("%_"));
  parametres.emplace_back(plie);
  if (prefixe.empty() || static_cast<unsigned char>(prefixe.back()) == 0xFF) return col + " LIKE ?";
  std::string apres = prefixe;
  apres.back() = static_cast<char>(static_cast<unsigned char>(apres.back()) + 1);
  parametres.emplace_back(prefixe);
  parametres.emplace_back(apres);
  return fmt::format("({0} LIKE ? AND {0} >= ? AND {0} < ?)", col);
}

// "J.FideCode LIKE ?"; the local copy first narrows to the same number through its index.
std::string BaseFFE::condition_fide(const std::string& motif, const std::string& numero,
                                    std::vector<Valeur>& parametres) const {
  if (serveur()) {
    parametres.emplace_back(motif);
    return "J.FideCode LIKE ?";
  }
  parametres.emplace_back(numero);
  parametres.emplace_back(motif);
  return fmt::format("(J.[{}] = ? AND J.FideCode LIKE ?)", FIDE_NUMERO);
}

std::vector<Enregistrement> BaseFFE::joueurs(const std::string& sql, const std::vector<Valeur>& parametres) {
  auto cur = conn_.cursor();
  cur.execute(sql, parametres);
  return enregistrements(cur);
}

std::vector<Enregistrement> BaseFFE::chercher_joueurs(std::string_view nom_saisi,
                                                      std::string_view prenom_saisi, std::int64_t limite) {
  limite_valide(limite);
  std::string nom = sans_espaces(nom_saisi);
  std::string prenom = sans_espaces(prenom_saisi);
  if (nom.empty() && prenom.empty()) return {};

  std::string condition;
  std::vector<Valeur> parametres;
  std::optional<std::string> fide = numero_fide(nom);
  if (nom.empty()) {
    condition = comme("J.Prenom", prenom + "%", parametres);
  } else if (est_licence(nom)) {
    condition = "J.NrFFE = ?";
    parametres = {majuscules(nom)};
  } else if (fide) {
    condition = condition_fide("%" + sur_huit(*fide) + "%", *fide, parametres);
  } else {
    condition = comme("J.Nom", majuscules(nom) + "%", parametres);
    condition += " AND " + comme("J.Prenom", prenom + "%", parametres);
  }
  std::string sql = "SELECT " + top(limite) + " " + colonnes_joueur() +
                    " FROM JOUEUR AS J LEFT JOIN CLUB AS C ON J.ClubRef = C.Ref WHERE " + condition +
                    " ORDER BY " + recherche("J.Nom") + ", " + recherche("J.Prenom");
  auto r = joueurs(sql, parametres);
  if (fide)
    std::erase_if(r, [&](const Enregistrement& e) { return !meme_code_fide(champ(e, "FideCode"), *fide); });
  completer(r);
  return r;
}

std::optional<Enregistrement> BaseFFE::trouver(const Valeur& ref_ffe,
                                               const std::optional<std::string>& nr_ffe,
                                               const std::optional<std::string>& fide_code) {
  auto ref = reference(ref_ffe);
  std::string licence = nr_ffe ? sans_espaces(*nr_ffe) : std::string();
  auto fide = fide_code ? numero_fide(*fide_code) : std::nullopt;
  std::string debut =
      " " + colonnes_joueur() + " FROM JOUEUR AS J LEFT JOIN CLUB AS C ON J.ClubRef = C.Ref WHERE ";

  std::vector<Enregistrement> r;
  if (ref && *ref > 0 && *ref < REF_MAX) {
    r = joueurs("SELECT " + top(1) + debut + "J.Ref = ?", {*ref});
  } else if (!licence.empty()) {
    r = joueurs("SELECT " + top(1) + debut + "J.NrFFE = ?", {majuscules(licence)});
  } else if (fide) {
    // A pattern alone would also take 123456789 for 12345678: candidates are checked as numbers.
    std::vector<Valeur> parametres;
    std::string condition = condition_fide(sur_huit(*fide) + "%", *fide, parametres);
    r = joueurs("SELECT " + top(300) + debut + condition, parametres);
    auto exact = std::find_if(r.begin(), r.end(), [&](const Enregistrement& e) {
      return meme_code_fide(champ(e, "FideCode"), *fide);
    });
    r = exact == r.end() ? std::vector<Enregistrement>{} : std::vector<Enregistrement>{std::move(*exact)};
  } else {
    return std::nullopt;
  }
  if (r.empty()) return std::nullopt;
  r.resize(1);
  completer(r);
  return std::move(r.front());
}

CodesClubs BaseFFE::codes_clubs() {
  auto cur = conn_.cursor();
  cur.execute("SELECT Ref, NrFFE, Nom FROM CLUB");
  CodesClubs codes;
  for (const auto& ligne : cur.fetchall()) {
    std::string code = sans_espaces(texte(ligne[1]));
    if (auto ref = entier(ligne[0])) codes.par_ref[*ref] = code;
    std::string cle = plier_casse(sans_espaces(texte(ligne[2])));
    if (cle.empty()) continue;
    auto [it, nouveau] = codes.par_nom.try_emplace(cle, code);
    if (!nouveau && it->second != code) it->second = std::nullopt;
  }
  return codes;
}

std::vector<Enregistrement> BaseFFE::chercher_clubs(std::string_view filtre_saisi, std::int64_t limite) {
  limite_valide(limite);
  std::string filtre = sans_espaces(filtre_saisi);
  std::vector<Valeur> parametres;
  std::string condition = comme("C.Commune", "%" + majuscules(filtre) + "%", parametres);
  condition += " OR " + comme("C.Nom", "%" + filtre + "%", parametres);
  condition += " OR " + comme("C.NrFFE", majuscules(filtre) + "%", parametres);
  std::string sql = "SELECT " + top(limite) +
                    " C.Ref, C.NrFFE, C.Nom, C.Ligue, C.Commune FROM CLUB AS C WHERE " + condition +
                    " ORDER BY " + recherche("C.Commune") + ", " + recherche("C.Nom");
  auto cur = conn_.cursor();
  cur.execute(sql, parametres);
  return enregistrements(cur);
}

void BaseFFE::completer(std::vector<Enregistrement>& joueurs) {
  if (serveur() && complement_) completer_joueurs(*complement_, joueurs);
}

void completer_joueurs(Connexion& complement, std::vector<Enregistrement>& joueurs) {
  std::vector<std::int64_t> refs;
  for (const auto& j : joueurs)
    if (auto r = entier(champ(j, "Ref")); r && *r != 0) refs.push_back(*r);

  std::map<std::int64_t, Enregistrement> trouves;
  auto cur = complement.cursor();
  for (std::size_t debut = 0; debut < refs.size(); debut += LOT_COMPLEMENT) {
    std::size_t fin = std::min(refs.size(), debut + LOT_COMPLEMENT);
    std::string sql = "SELECT Ref";
    for (auto c : ABSENTES_NET) sql += fmt::format(", [{}]", c);
    sql += " FROM JOUEUR WHERE Ref IN (";
    std::vector<Valeur> lot;
    for (std::size_t i = debut; i < fin; ++i) {
      sql += i == debut ? "?" : ", ?";
      lot.emplace_back(refs[i]);
    }
    cur.execute(sql + ")", lot);
    for (auto& ligne : cur.fetchall())
      if (auto r = entier(ligne[0])) trouves[*r] = enregistrement(cur.colonnes(), std::move(ligne));
  }
  for (auto& j : joueurs) {
    auto r = entier(champ(j, "Ref"));
    auto it = r ? trouves.find(*r) : trouves.end();
    if (it == trouves.end()) continue;
    for (auto c : ABSENTES_NET) {
      auto place = j.find(c);
      if (place == j.end() || est_nul(place->second)) j[std::string(c)] = champ(it->second, c);
    }
  }
}

Fiche BaseFFE::vers_fiche_tournoi(const Enregistrement& j) {
  auto ref = j.find("Ref");
  if (ref == j.end()) throw std::out_of_range("Joueur de la base FFE sans référence (Ref)");
  auto meme = [&](std::string_view c) { return champ(j, c); };
  auto nettoye = [&](std::string_view c) { return Valeur{sans_espaces(texte(champ(j, c)))}; };
  const Valeur& cat = champ(j, "Cat");
  auto cat_tournoi = est_nul(cat) ? std::nullopt : categorie_tournoi(texte(cat));
  return Fiche{
      {"RefFFE", ref->second},
      {"NrFFE", meme("NrFFE")},
      {"Nom", meme("Nom")},
      {"Prenom", meme("Prenom")},
      {"Sexe", meme("Sexe")},
      {"NeLe", meme("NeLe")},
      {"Cat", cat_tournoi ? Valeur{*cat_tournoi} : Valeur{}},
      {"Elo", meme("Elo")},
      {"Rapide", meme("Rapide")},
      {"Blitz", meme("Blitz")},
      {"Federation", meme("Federation")},
      {"ClubRef", meme("ClubRef")},
      {"Club", meme("ClubNom")},
      {"Ligue", meme("ClubLigue")},
      {"Fide", meme("Fide")},
      {"RapideFide", meme("RapideFide")},
      {"BlitzFide", meme("BlitzFide")},
      {"FideCode", nettoye("FideCode")},
      {"FideTitre", nettoye("FideTitre")},
      {"AffType", meme("AffType")},
  };
}

void BaseFFE::close() {
  conn_.close();
  if (complement_) complement_->close();
}

}  // namespace qovi::db
