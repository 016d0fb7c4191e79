#include "export/trf26.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "acceleration/acceleration.h"
#include "berger/berger.h"
#include "coupe/rangs.h"
#include "departages/departages.h"
#include "departages/fide_tiebreak_codes.h"
#include "export/chemins.h"
#include "export/heure_locale.h"
#include "fichier/partie.h"
#include "saisie/exempt.h"
#include "reference/complement.h"
#include "reference/referentiel.h"
#include "reference/referentiel_texte.h"
#include "xni/fichier.h"
#include "xni/unicode.h"

namespace qovi::db {

namespace fs = std::filesystem;

namespace {

constexpr int SANS_NUMERO = 9999;
constexpr std::string_view RESULTATS_TRF[] = {" ", "0", "=", "1", "-", "-", "+"};
constexpr Paire TITRES_FIDE_[] = {{"g", "GM"},   {"m", "IM"},   {"f", "FM"},
                                  {"gf", "WGM"}, {"mf", "WIM"}, {"ff", "WFM"}};
constexpr Table TITRES_FIDE = TITRES_FIDE_;
constexpr std::string_view REGLE =
    "### SSSS sTTT NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN RRRR FFF IIIIIIIIIII BBBB/BB/BB PPPP RRRR  rondes : "
    "AAAA C R";

// ---------------------------------------------------------------- characters

// One Latin-1 character for one outside it, so that columns stay where they are: typographic dashes
// and quotes become their plain forms, a letter with a mark Latin-1 lacks becomes its base letter
// ("Ş" S, "Ÿ" Y); "?" for the rest (letters of their own such as "Ł", other scripts, symbols).
char32_t latin1_proche(char32_t c) {
  if ((c >= 0x2010 && c <= 0x2015) || c == 0x2212) return U'-';
  if ((c >= 0x2018 && c <= 0x201B) || c == 0x2032) return U'\'';
  if ((c >= 0x201C && c <= 0x201F) || c == 0x2033) return U'"';
  UErrorCode err = U_ZERO_ERROR;
  const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(err);
  icu::UnicodeString decompose;
  if (U_SUCCESS(err)) nfkd->normalize(icu::UnicodeString(static_cast<UChar32>(c)), decompose, err);
  if (U_FAILURE(err)) return U'?';
  char32_t base = 0;
  for (int32_t i = 0; i < decompose.length(); i = decompose.moveIndex32(i, 1)) {
    const UChar32 x = decompose.char32At(i);
    if (u_getCombiningClass(x) != 0 || u_charType(x) == U_NON_SPACING_MARK) continue;
    if (base != 0) return U'?';  // a ligature or a sequence: more than one character
    base = static_cast<char32_t>(x);
  }
  return base != 0 && base <= 0xFF && base >= 0x20 ? base : U'?';
}

std::u32string u32(std::string_view s) {
  std::u32string r;
  for (std::size_t i = 0; i < s.size();) {
    common3::xni::CodePoint c = common3::xni::suivant(s, i);
    r += c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
  }
  return r;
}

std::string utf8(std::u32string_view s) {
  std::string r;
  for (char32_t c : s) common3::xni::ajouter_utf8(r, c);
  return r;
}

// A line break in an imported name would start a record of its own in the file the engines read.
std::u32string texte_libre(std::string_view s) {
  std::u32string r = u32(s);
  for (char32_t& c : r)
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) c = U' ';
  return r;
}

std::u32string a_largeur(std::u32string s, std::size_t largeur) {
  s.resize(largeur, U' ');
  return s;
}

std::u32string a_droite(const std::string& s, std::size_t largeur) {
  return u32(s.size() >= largeur ? s : std::string(largeur - s.size(), ' ') + s);
}

std::u32string sans_blancs_finaux(std::u32string s) {
  while (!s.empty() && s.back() == U' ') s.pop_back();
  return s;
}

std::string decimal(double v) { return fmt::format("{:4.1f}", v); }

std::string champ_texte(const Joueur& j, std::string_view colonne) { return texte(champ(j.fiche, colonne)); }

std::string info(const Tournoi& t, const std::string& variable) {
  auto it = t.info.find(variable);
  return it == t.info.end() ? std::string() : it->second;
}

// ---------------------------------------------------------------- neighbours

// FIDE codes of the tournament's tie-breaks, in order (an empty slot gives an empty code).
std::vector<std::string> codes_departage(const Tournoi& t) {
  std::vector<std::string> codes;
  for (const std::string& dep : departages::lire(t))
    codes.push_back(fide_tiebreak_codes::code_fide(dep, t.nbr_rondes()).value_or(""));
  return codes;
}

// ---------------------------------------------------------------- players

int numero(const std::map<int, int>& tpn, int ref, int sans) {
  auto it = tpn.find(ref);
  return it == tpn.end() ? sans : it->second;
}

std::string colonne_type(const Tournoi& t) {
  return std::string(libelle(CHAMP_TYPE_CLASSEMENT, t.classement()).value_or(""));
}

std::optional<std::int64_t> cote(const Tournoi& t, const Joueur& j, const OptionsTrf26& o) {
  const std::string type = champ_texte(j, colonne_type(t));
  if (type != "F" && !o.toutes_cotes) return std::nullopt;
  if (!o.cotes_nc) {
    std::string norme = majuscules(sans_espaces(type));
    if (norme != "F" && norme != "N") return std::nullopt;
  }
  auto v = entier(champ(j.fiche, t.classement()));
  return v && *v != 0 ? v : std::nullopt;
}

std::u32string nom_trf(const Joueur& j) {
  std::u32string nom = texte_libre(champ_texte(j, "Nom") + ", " + champ_texte(j, "Prenom"));
  auto inutile = [](char32_t c) {
    return c == U',' || common3::xni::est_espace(static_cast<common3::xni::CodePoint>(c));
  };
  std::size_t debut = 0, fin = nom.size();
  while (debut < fin && inutile(nom[debut])) ++debut;
  while (fin > debut && inutile(nom[fin - 1])) --fin;
  return a_largeur(nom.substr(debut, std::min<std::size_t>(fin - debut, 33)), 33);
}

std::u32string id_fide(const Joueur& j) {
  std::string code = sans_espaces(champ_texte(j, "FideCode"));
  if (code.empty() || code.find_first_not_of("0123456789") != std::string::npos) return a_largeur({}, 11);
  code.erase(0, std::min(code.find_first_not_of('0'), code.size()));
  return code.empty() ? a_largeur({}, 11) : a_droite(code, 11);
}

// Trimmed, as the card holds it, but a code its federation no longer uses goes out as the current one.
std::u32string federation(const Joueur& j) {
  std::string code = sans_espaces(champ_texte(j, "Federation"));
  if (auto actuel = libelle(FEDERATIONS_ANCIENNES, majuscules(code))) code = std::string(*actuel);
  return a_largeur(texte_libre(code).substr(0, 3), 3);
}

std::u32string sexe(const Joueur& j) {
  std::string s = majuscules(champ_texte(j, "Sexe"));
  return s == "F" ? U"w" : s == "M" ? U"m" : U" ";
}

std::u32string titre(const Joueur& j) {
  auto t = libelle(TITRES_FIDE, code_titre(champ_texte(j, "FideTitre")));
  return t ? a_droite(std::string(*t), 3) : U"   ";
}

std::string resultat_absent(const Partie& p) {
  if (p.cl != "F") return "Z";
  return p.res == 6 ? "F" : p.res == 2 ? "H" : "Z";
}

std::size_t colonne_ronde(int r) { return 92 + 10 * static_cast<std::size_t>(r - 1); }

// ---------------------------------------------------------------- the text

struct Contexte {
  const Tournoi& t;
  const OptionsTrf26& o;
  std::map<int, int> tpn;
  int m = 0;  // last round written
};

double points_ligne(const Contexte& c, const Joueur& j, double points) {
  if (c.o.a_apparier && partie_de_ronde(j, *c.o.a_apparier).cl == "F") points = j.points(*c.o.a_apparier);
  return points;
}

std::u32string bloc(const Contexte& c, const Joueur& j, int r) {
  BlocRonde b = _ronde_trf(c.t, j, r, c.tpn);
  if (c.o.controle == r && b.resultat == " " && b.adversaire != "0000") b.resultat = "?";
  return u32(b.adversaire + " " + b.couleur + " " + b.resultat);
}

std::string ligne_joueur(const Contexte& c, int rang, const Joueur& j, double points) {
  std::u32string l = U"001";
  l = _placer(l, 5, a_droite(std::to_string(numero(c.tpn, j.ref, 0)), 4));
  l = _placer(l, 10, sexe(j));
  l = _placer(l, 11, titre(j));
  l = _placer(l, 15, nom_trf(j));
  auto elo = cote(c.t, j, c.o);
  l = _placer(l, 49, elo ? a_droite(std::to_string(*elo), 4) : U"    ");
  l = _placer(l, 54, federation(j));
  l = _placer(l, 58, id_fide(j));
  l = _placer(l, 70, a_largeur(u32(_date_trf(format_date(champ(j.fiche, "NeLe")))), 10));
  l = _placer(l, 81, a_droite(decimal(points_ligne(c, j, points)), 4));
  l = _placer(l, 86, a_droite(std::to_string(rang), 4));
  for (int r = 1; r <= c.m; ++r) l = _placer(l, colonne_ronde(r), bloc(c, j, r));
  if (c.o.a_apparier) {
    const Partie& p = partie_de_ronde(j, *c.o.a_apparier);
    if (p.cl != "R")
      l = _placer(l, colonne_ronde(*c.o.a_apparier),
                  u32("0000 - " + (p.appariee ? "Z" : resultat_absent(p))));
  }
  return utf8(sans_blancs_finaux(l));
}

std::string ligne_dates(const Tournoi& t) {
  std::u32string l = U"132";
  for (int r = 1; r <= t.nbr_rondes(); ++r)
    l = _placer(l, colonne_ronde(r),
                a_largeur(u32(_date_trf(info(t, "DateRd" + std::to_string(r)), true)), 8));
  return utf8(sans_blancs_finaux(l));
}

int nombre_fide(const Tournoi& t) {
  const std::string type = colonne_type(t), col = t.classement();
  int n = 0;
  for (const Joueur* j : t.liste_joueurs())
    if (champ_texte(*j, type) == "F" && entier(champ(j->fiche, col)).value_or(0) != 0) ++n;
  return n;
}

// The colour that round 1 gave the first player of the list who played it, which is the initial colour;
// before round 1 is paired, the tournament's setting.
std::string couleur_premiere_ronde(const Contexte& c) {
  const Joueur* premier = nullptr;
  int no_premier = SANS_NUMERO;
  if (c.t.nbr_rondes() >= 1)
    for (const Joueur* j : c.t.liste_joueurs()) {
      const Partie& p = partie_de_ronde(*j, 1);
      if (!p.appariee || p.adv == EXEMPT_REF || (p.cl != "B" && p.cl != "N")) continue;
      if (const int no = numero(c.tpn, j->ref, SANS_NUMERO); no < no_premier) {
        premier = j;
        no_premier = no;
      }
    }
  if (premier) return partie_de_ronde(*premier, 1).cl == "B" ? "W" : "B";
  return minuscules(sans_espaces(info(c.t, "CouleurInitiale"))) == "black1" ? "B" : "W";
}

// The cycles of a round robin whose rounds are whole cycles, else 0.
int cycles(const Tournoi& t) {
  const int c = berger::cycle(static_cast<int>(t.liste_joueurs().size()));
  return c > 0 && t.nbr_rondes() % c == 0 ? t.nbr_rondes() / c : 0;
}

// Lines of the round robin's coded type and, beyond one cycle, its cycles: an engine reads the rounds of
// a second cycle as out of range without them.
std::vector<std::string> lignes_toutes_rondes(const Tournoi& t) {
  const int n = cycles(t);
  std::vector<std::string> l = {n == 2 ? "192 FIDE_DOUBLEROUNDROBIN" : "192 FIDE_ROUNDROBIN"};
  if (n > 1) l.push_back("XXY " + std::to_string(n));
  return l;
}

// The report of rounds already paired: what an engine needs to pair each of them again as it was, the
// Baku system in the line our engine computes it from, and the virtual points as records.
std::vector<std::string> lignes_acceleration_jouee(const Contexte& c) {
  std::vector<std::string> l;
  if (acceleration::systeme(c.t) == "Baku") l.emplace_back(LIGNE_BAKU);
  // Each round's points as its pairing computed them, from the scores before it.
  for (std::string& a : _lignes_acceleration(acceleration::points_fictifs(c.t, c.m), c.tpn, "250"))
    l.push_back(std::move(a));
  return l;
}

// The format has no word of its own for a knock-out: the plain name, in the form of the other two.
std::string type_tournoi(const Tournoi& t) {
  if (berger::est_toutes_rondes(t)) return "Round-Robin";
  return coupe::est_coupe(t) ? "Knock-Out" : "Swiss-System";
}

std::vector<std::string> entete(const Contexte& c) {
  const Tournoi& t = c.t;
  const std::string debut = info(t, "DateDebut"), fin = info(t, "DateFin");
  std::vector<std::string> l = {
      "### TRF26 généré par qovi le " + maintenant_local("%d/%m/%Y %H:%M"),
      "012 " + utf8(texte_libre(info(t, "Nom"))),
      "022 " + utf8(texte_libre(info(t, "Lieu"))),
      "032 FRA",
      "042 " + _date_trf(debut),
      "052 " + _date_trf(fin.empty() ? debut : fin),
      "062 " + std::to_string(t.liste_joueurs().size()),
      "072 " + std::to_string(nombre_fide(t)),
      "092 Individual: " + type_tournoi(t),
      "102 " + utf8(texte_libre(info(t, "Arbitre"))),
  };
  if (std::string cadence = info(t, "Cadence"); !cadence.empty())
    l.push_back("122 " + utf8(texte_libre(cadence)));
  l.push_back(ligne_dates(t));
  l.push_back("142 " + std::to_string(t.nbr_rondes()));
  if (std::string bye = exempt::ligne_trf(exempt::points(t.path()), c.o.format_exempt); !bye.empty())
    l.push_back(bye);
  // Readers take the system from the coded type: a round robin's tie-breaks count its forfeits as games.
  if (berger::est_toutes_rondes(t))
    for (std::string& rr : lignes_toutes_rondes(t)) l.push_back(std::move(rr));
  std::string codes;
  for (const std::string& code : codes_departage(t))
    if (!code.empty()) codes += (codes.empty() ? "" : ",") + code;
  if (!codes.empty()) l.push_back("202 " + codes);
  if (c.o.a_apparier || c.o.controle) {
    l.push_back("XXR " + std::to_string(t.nbr_rondes()));
    l.push_back("XXC " + c.o.couleur_initiale);
    l.push_back(std::string("152 ") + (c.o.couleur_initiale == "black1" ? "B" : "W"));
    for (std::string& a : _lignes_acceleration(c.o.acceleration, c.tpn, c.o.format_acceleration))
      l.push_back(std::move(a));
  } else {
    l.push_back("152 " + couleur_premiere_ronde(c));
    for (std::string& a : lignes_acceleration_jouee(c)) l.push_back(std::move(a));
  }
  l.emplace_back(REGLE);
  return l;
}

}  // namespace

// ---------------------------------------------------------------- routines

std::string _date_trf(std::string_view texte, bool court) {
  if (texte.empty()) return "";
  std::optional<DateOuHeure> d;
  try {
    d = parse_date_heure(texte);
  } catch (const std::invalid_argument&) {
    return "";
  }
  if (!d) return "";
  const Date j = std::holds_alternative<Date>(*d) ? std::get<Date>(*d) : std::get<DateHeure>(*d).date;
  return court ? fmt::format("{:02}/{:02}/{:02}", j.annee % 100, j.mois, j.jour)
               : fmt::format("{:04}/{:02}/{:02}", j.annee, j.mois, j.jour);
}

std::u32string _placer(std::u32string ligne, std::size_t pos, std::u32string_view texte) {
  if (ligne.size() < pos - 1) ligne.resize(pos - 1, U' ');
  std::u32string r = ligne.substr(0, pos - 1);
  r += texte;
  if (ligne.size() > pos - 1 + texte.size()) r += ligne.substr(pos - 1 + texte.size());
  return r;
}

BlocRonde _ronde_trf(const Tournoi& tournoi, const Joueur& j, int r, const std::map<int, int>& tpn) {
  const Partie& p = partie_de_ronde(j, r);
  if (!p.appariee) return {"0000", "-", p.cl == "F" ? resultat_absent(p) : "Z"};
  if (p.adv == EXEMPT_REF) return {"0000", "-", exempt::est_attribue(p) ? "U" : "Z"};
  const std::string adv = fmt::format("{:>4}", numero(tpn, p.adv.value_or(0), 0));
  const std::string couleur = p.cl == "B" ? "w" : "b";
  if (p.res == 5 && tournoi.est_zero_zero(r, j.ref)) return {adv, couleur, "0"};
  return {adv, couleur, p.res >= 0 && p.res <= 6 ? std::string(RESULTATS_TRF[p.res]) : " "};
}

std::vector<std::string> _lignes_acceleration(const std::map<int, std::vector<double>>& acceleration,
                                              const std::map<int, int>& tpn,
                                              std::string_view format_acceleration) {
  std::vector<std::pair<int, const std::vector<double>*>> entrees;
  for (const auto& [ref, valeurs] : acceleration) {
    int no = numero(tpn, ref, 0);
    if (no != 0 && std::any_of(valeurs.begin(), valeurs.end(), [](double v) { return v != 0; }))
      entrees.emplace_back(no, &valeurs);
  }
  std::stable_sort(entrees.begin(), entrees.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<std::string> lignes;
  for (const auto& [no, valeurs] : entrees) {
    if (format_acceleration != "250") {
      std::string l = fmt::format("XXA {:4}", no);
      for (double v : *valeurs) l += " " + decimal(v);
      lignes.push_back(l);
      continue;
    }
    for (std::size_t debut = 0; debut < valeurs->size();) {
      std::size_t fin = debut;
      while (fin + 1 < valeurs->size() && (*valeurs)[fin + 1] == (*valeurs)[debut]) ++fin;
      // Match points are a team tournament's: an individual one leaves them blank, or engines refuse the
      // record; the virtual points are game points.
      if (double v = (*valeurs)[debut]; v != 0)
        lignes.push_back(
            fmt::format("250      {} {:3} {:3} {:4} {:4}", decimal(v), debut + 1, fin + 1, no, no));
      debut = fin + 1;
    }
  }
  return lignes;
}

std::vector<std::tuple<int, const Joueur*, double>> _classement(const Tournoi& tournoi,
                                                                std::optional<int> jusqua) {
  const auto tpn = tournoi.tpn();
  const int n = jusqua.value_or(tournoi.nbr_rondes());
  std::vector<std::pair<const Joueur*, double>> joueurs;
  for (const Joueur* j : tournoi.liste_joueurs()) joueurs.emplace_back(j, j->points(n));
  std::stable_sort(joueurs.begin(), joueurs.end(), [&](const auto& a, const auto& b) {
    if (a.second != b.second) return a.second > b.second;
    return numero(tpn, a.first->ref, SANS_NUMERO) < numero(tpn, b.first->ref, SANS_NUMERO);
  });
  coupe::ranger(tournoi, n, joueurs, [](const auto& j) { return j.first->ref; });
  std::vector<std::tuple<int, const Joueur*, double>> classement;
  for (std::size_t i = 0; i < joueurs.size(); ++i)
    classement.emplace_back(static_cast<int>(i + 1), joueurs[i].first, joueurs[i].second);
  return classement;
}

// ---------------------------------------------------------------- text and export

std::string texte_trf26(const Tournoi& tournoi, const OptionsTrf26& o) {
  Contexte c{tournoi, o, tournoi.tpn()};
  c.m = o.a_apparier ? *o.a_apparier - 1
        : o.controle ? *o.controle
        : o.jusqua   ? *o.jusqua
                     : tournoi.derniere_ronde();
  std::vector<std::string> lignes = entete(c);
  // The points and ranks are those of the rounds written: a bye declared for a round not yet paired
  // would give points no block shows. The round under control is written with its pairings, but it was
  // paired from the points before it: its own results, entered or not, are not in the points column.
  const int points_jusqua = o.controle ? *o.controle - 1 : c.m;
  auto classement = _classement(tournoi, points_jusqua);
  std::stable_sort(classement.begin(), classement.end(), [&](const auto& a, const auto& b) {
    return numero(c.tpn, std::get<1>(a)->ref, SANS_NUMERO) < numero(c.tpn, std::get<1>(b)->ref, SANS_NUMERO);
  });
  for (const auto& [rang, j, points] : classement) lignes.push_back(ligne_joueur(c, rang, *j, points));
  std::string texte;
  for (const std::string& l : lignes) texte += l + "\r\n";
  return texte;
}

std::vector<std::string> cotes_sans_type(const Tournoi& tournoi) {
  const std::string type = colonne_type(tournoi);
  std::vector<std::string> r;
  for (const Joueur* j : tournoi.liste_joueurs())
    if (const auto v = entier(champ(j->fiche, tournoi.classement())).value_or(0);
        v > 0 && sans_espaces(champ_texte(*j, type)).empty())
      r.push_back(j->nom_complet() + " (" + std::to_string(v) + ")");
  return r;
}

std::string latin1(std::string_view texte) {
  std::string octets;
  for (char32_t c : u32(texte)) octets += static_cast<char>(c <= 0xFF ? c : latin1_proche(c));
  return octets;
}

fs::path export_trf26(const Tournoi& tournoi) {
  // Built before the file is opened, so that a failure leaves an earlier export in place.
  const std::string octets = latin1(texte_trf26(tournoi));
  const fs::path chemin = _chemin(tournoi, "_trf26.txt");
  // Through a temporary renamed into place: a failed write leaves no truncated export.
  try {
    common3::xni::remplacer_fichier(chemin.string(), octets);
  } catch (const std::system_error& e) {
    throw std::system_error(e.code(), "Impossible d'écrire l'export TRF « " + chemin.string() + " »");
  }
  return chemin;
}

}  // namespace qovi::db
