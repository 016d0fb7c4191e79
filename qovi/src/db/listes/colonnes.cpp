/*
 * Describes the list columns as records holding two plain functions, one for the cell's text and
 * one for the sort value. CHAMPS is the source: COLONNES, LIBELLES_COLONNES and TRIS are derived
 * from it, so an entry added there reaches all three. Each table is a local static, built on the
 * first call and constant afterwards. A column's two functions may read different things, since
 * the text is for the eye and the sort value for the order.
 */
#include "listes/colonnes.h"

#include "export/editions/listes_joueurs.h"
#include "fichier/formats.h"
#include "listes/valeurs.h"
#include "reference/referentiel.h"
#include "reference/referentiel_texte.h"
#include "saisie/numerotation.h"

namespace qovi::db::listes {

namespace {

using T = const Tournoi&;
using J = const Joueur&;

std::string champ_texte(J j, std::string_view cle) {
  const Valeur v = _g(j, cle);
  return vide(v) ? "" : texte(v);
}

// An empty string would sort before the other texts; none sends the player after them.
ValeurTri texte_ou_rien(std::string s) { return s.empty() ? ValeurTri{} : ValeurTri{std::move(s)}; }

// A string literal cannot be a template argument itself, but a structure holding its characters
// can. champ_v<"Nom"> and champ_v<"Club"> are thus separate plain functions, whose addresses fit
// the pointers of Colonne.
template <std::size_t N>
struct Cle {
  char nom[N];
  // N counts the terminating zero, which is copied too, so nom reads as an ordinary C string.
  constexpr Cle(const char (&s)[N]) { std::copy_n(s, N, nom); }
};

// A plain card field: shown as stored, sorted as text, none when empty.
template <Cle cle>
std::string champ_v(T, J j) {
  return champ_texte(j, cle.nom);
}
template <Cle cle>
ValeurTri champ_t(T, J j) {
  return texte_ou_rien(champ_texte(j, cle.nom));
}

std::string ref_v(T, J j) { return std::to_string(j.ref); }
ValeurTri ref_t(T, J j) { return std::int64_t{j.ref}; }

// A number 0 gives an empty cell, as a missing one does.
std::string tirage_v(T t, J j) {
  const auto n = _tirage(t, j);
  return n && *n ? std::to_string(*n) : "";
}
ValeurTri tirage_t(T t, J j) {
  const auto n = _tirage(t, j);
  return n ? ValeurTri{std::int64_t{*n}} : ValeurTri{};
}

// The stored title goes through code_titre before the look-up; one that the table does not know
// shows nothing.
std::string titre_v(T, J j) {
  const auto it = TITRES_FIDE.find(code_titre(texte(_g(j, "FideTitre"))));
  return it == TITRES_FIDE.end() ? "" : it->second;
}

std::string nom_v(T, J j) { return sans_espaces(champ_texte(j, "Nom") + " " + champ_texte(j, "Prenom")); }
// The pair compares surnames first and first names only between equal surnames. Capitals keep the
// case typed from changing the order.
ValeurTri nom_t(T, J j) {
  return std::pair(majuscules(champ_texte(j, "Nom")), majuscules(champ_texte(j, "Prenom")));
}
// The same pair reversed, so that equal first names are ordered by surname.
ValeurTri prenom_t(T, J j) {
  return std::pair(majuscules(champ_texte(j, "Prenom")), majuscules(champ_texte(j, "Nom")));
}

std::string classement_v(T t, J j) {
  const auto c = _cote(t, j);
  return c ? std::to_string(c) : "";
}
// A rating of 0 means no rating: the cell is empty and the player comes after the rated ones.
ValeurTri classement_t(T t, J j) {
  const auto c = _cote(t, j);
  return c ? ValeurTri{c} : ValeurTri{};
}

// The tournament's rating decides which card field holds the type; "Fide" is read when the table
// has no entry for it.
std::string champ_type(T t) {
  return std::string(libelle(CHAMP_TYPE_CLASSEMENT, t.classement()).value_or("Fide"));
}
std::string type_v(T t, J j) { return champ_texte(j, champ_type(t)); }
ValeurTri type_t(T t, J j) { return texte_ou_rien(type_v(t, j)); }

// Sorted by the rank of the category, not its letters, then by sex. A category without a rank
// takes 99 and still comes before players with no category at all.
ValeurTri cat_t(T, J j) {
  const std::string cat = _cat(j);
  if (cat.empty()) return {};
  const auto it = _ORDRE_CAT().find(cat);
  return std::pair(std::int64_t{it == _ORDRE_CAT().end() ? 99 : it->second}, _sexe(j));
}

std::string uxx_v(T, J j) { return std::string(libelle(CATEGORIES_U, _cat(j)).value_or("")); }
// Unlike cat_t, a category without a rank gives no sort value here.
ValeurTri uxx_t(T, J j) {
  const auto it = _ORDRE_CAT().find(_cat(j));
  return it == _ORDRE_CAT().end() ? ValeurTri{} : ValeurTri{std::int64_t{it->second}};
}

std::string sexe_v(T, J j) { return _sexe(j); }
ValeurTri sexe_t(T, J j) { return texte_ou_rien(_sexe(j)); }

std::string naissance_v(T, J j) {
  const auto d = _naissance(j);
  return d ? format_date(Valeur{*d}) : "";
}
// Sorted on the date itself and not on the text shown, so the order is chronological.
ValeurTri naissance_t(T, J j) {
  const auto d = _naissance(j);
  return d ? ValeurTri{*d} : ValeurTri{};
}

std::string comite_v(T t, J j) { return _comite(t, j); }
ValeurTri comite_t(T t, J j) { return texte_ou_rien(_comite(t, j)); }

// Compared in capitals, while the cell keeps the club as stored.
ValeurTri club_t(T, J j) { return texte_ou_rien(majuscules(champ_texte(j, "Club"))); }

std::string licence_v(T, J j) { return majuscules(champ_texte(j, "AffType")); }
ValeurTri licence_t(T t, J j) { return texte_ou_rien(licence_v(t, j)); }

std::string pointe_v(T, J j) { return vide(_g(j, "Pointe")) ? "" : "oui"; }
// Pointed players take 0 and the others 1, so the former come first in ascending order. The others
// have a value too, and are not treated as missing.
ValeurTri pointe_t(T, J j) { return std::int64_t{vide(_g(j, "Pointe")) ? 1 : 0}; }

std::string fixe_v(T t, J j) { return numerotation::fixe(t.path(), j).texte; }
// The cell shows the text that numerotation gives, but sorting needs the number: as text, "10"
// would come before "9". 0 stands for no fixed table.
ValeurTri fixe_t(T, J j) {
  const int n = table_fixe(j.fiche);
  return n ? ValeurTri{std::int64_t{n}} : ValeurTri{};
}

std::string tournoi_v(T t, J) { return t.nom(); }
std::string court_v(T t, J) { return _nom_court(t); }
ValeurTri court_t(T t, J) { return texte_ou_rien(_nom_court(t)); }
std::string homologation_v(T t, J) { return _homologation(t); }
ValeurTri homologation_t(T t, J) { return texte_ou_rien(_homologation(t)); }

}  // namespace

// An ordered_map keeps the order of insertion, so moving an entry here moves it in the dialog. The
// string_views of the records point to literals, which last as long as the program.
const nlohmann::ordered_map<std::string, Colonne>& CHAMPS() {
  static const nlohmann::ordered_map<std::string, Colonne> champs{
      {"ref", {"N° du joueur", "N°", "n", ref_v, ref_t}},
      {"tirage", {"N° du tirage (coupe, toutes rondes)", "Tir.", "n", tirage_v, tirage_t}},
      {"titre", {"Titre FIDE", "T", "c", titre_v, nullptr}},
      {"nom", {"Nom prénom", "Nom prénom", "", nom_v, nom_t}},
      {"nom_seul", {"Nom seul", "Nom", "", champ_v<"Nom">, nom_t}},
      {"prenom", {"Prénom seul", "Prénom", "", champ_v<"Prenom">, prenom_t}},
      {"classement",
       {"Classement (Elo, Rapide ou Blitz du tournoi)", "Elo", "n", classement_v, classement_t}},
      {"type", {"Type de classement (F, N, E)", "Ty", "c", type_v, type_t}},
      {"cat", {"Catégorie", "Cat.", "c", champ_v<"Cat">, cat_t}},
      {"uxx", {"Catégorie d'âge (U08 à U20, S20...)", "Uxx", "c", uxx_v, uxx_t}},
      {"sexe", {"Sexe", "Sexe", "c", sexe_v, sexe_t}},
      {"naissance", {"Date de naissance", "Né le", "c", naissance_v, naissance_t}},
      {"federation", {"Fédération", "Fede", "c", champ_v<"Federation">, champ_t<"Federation">}},
      {"ligue", {"Ligue", "Ligue", "c", champ_v<"Ligue">, champ_t<"Ligue">}},
      {"comite", {"Comité départemental (d'après le club, base FFE)", "Comité", "", comite_v, comite_t}},
      {"club", {"Club", "Club", "", champ_v<"Club">, club_t}},
      {"licence", {"Licence (A, B, N)", "Lic.", "c", licence_v, licence_t}},
      {"code_ffe", {"Code FFE", "Code FFE", "c", champ_v<"NrFFE">, champ_t<"NrFFE">}},
      {"code_fide", {"Code FIDE", "Code FIDE", "c", champ_v<"FideCode">, champ_t<"FideCode">}},
      {"pointe", {"Pointé", "Pointé", "c", pointe_v, pointe_t}},
      {"table_fixe", {"Table fixe", "Fixe", "n", fixe_v, fixe_t}},
      {"tournoi", {"Tournoi", "Tournoi", "", tournoi_v, nullptr}},
      {"tournoi_court", {"Tournoi (nom court de l'événement)", "Trn", "c", court_v, court_t}},
      {"homologation", {"N° d'homologation du tournoi", "Homol.", "c", homologation_v, homologation_t}},
  };
  return champs;
}

// "nr" is put in by hand because it has no record: looking it up in CHAMPS with at() throws, so
// callers test for it first.
const std::vector<std::string>& COLONNES() {
  static const std::vector<std::string> r = [] {
    std::vector<std::string> c{std::string(COLONNE_NR)};
    for (const auto& [cle, col] : CHAMPS()) c.push_back(cle);
    return c;
  }();
  return r;
}

const nlohmann::ordered_map<std::string, std::string>& LIBELLES_COLONNES() {
  static const nlohmann::ordered_map<std::string, std::string> r = [] {
    nlohmann::ordered_map<std::string, std::string> l{{std::string(COLONNE_NR), std::string(LIBELLE_NR)}};
    for (const auto& [cle, col] : CHAMPS()) l.emplace(cle, std::string(col.libelle));
    return l;
  }();
  return r;
}

// "tournoi" has no sort function, so the loop skips it and the line after adds it once. Code that
// sorts must handle that key apart, as its cle_tri is null.
const std::vector<std::string>& TRIS() {
  static const std::vector<std::string> r = [] {
    std::vector<std::string> t;
    for (const auto& [cle, col] : CHAMPS())
      if (col.cle_tri) t.push_back(cle);
    t.push_back("tournoi");
    return t;
  }();
  return r;
}

}  // namespace qovi::db::listes
