/*
 * Turns the selected players into the lines of a list, then into what the page builder takes. Each
 * grouping is a function giving a sort key and a title; _lignes runs the one the model names over
 * pairs already in group order, numbers the players and builds their cells from the column
 * catalogue. rendu_html then needs the same model, because it matches alignments to cells by
 * position. saut_de_page works from the model alone.
 */
#include "listes/lignes.h"

#include "listes/colonnes.h"
#include "listes/modele.h"
#include "listes/valeurs.h"
#include "reference/referentiel_texte.h"

namespace qovi::db::listes {

namespace {

using T = const Tournoi&;
using J = const Joueur&;
using O = const Ordre&;

constexpr Paire sauts[] = {{"", "Comme les autres éditions (Options)"},
                           {"non", "Aucun (une seule page)"},
                           {"lignes", "Toutes les N lignes"},
                           {"groupe", "À chaque groupe"}};

// Players without a value come after the groups whose keys start with a letter or a digit.
Groupe texte_ou_tilde(const std::string& valeur, const std::string& cle, std::string_view sans) {
  // ~ is above the ASCII letters and digits but below the bytes of accented UTF-8 letters, so Sans
  // club comes before Échiquier du Nord.
  return valeur.empty() ? Groupe{std::string("~"), std::string(sans)} : Groupe{cle, valeur};
}

std::string champ_ligne(J j, std::string_view cle) {
  const Valeur v = _g(j, cle);
  return vide(v) ? "" : texte(v);
}

Groupe categorie(T, J j, O) {
  const auto it = _ORDRE_CAT().find(_cat(j));
  if (it == _ORDRE_CAT().end()) return {std::int64_t{99}, "Sans catégorie"};
  return {std::int64_t{it->second}, _NOMS_CAT().at(it->first)};
}

// Unrated players form their own group after every band, 0 à 199 included.
Groupe tranche_elo(T t, J j, O) {
  const std::int64_t r = _cote(t, j);
  if (r == 0) return {std::int64_t{1}, "Sans classement"};
  // 1850 gives band 9, hence key -9 and the title 1800 à 1999: the negated band puts the strongest
  // first in ascending order, and 150 gets key 0, still before the 1 of unrated players.
  const std::int64_t b = r / TRANCHE_ELO * TRANCHE_ELO;
  return {-(r / TRANCHE_ELO), std::to_string(b) + " à " + std::to_string(b + TRANCHE_ELO - 1)};
}

Groupe sexe(T, J j, O) {
  const std::string s = _sexe(j);
  const auto it = _NOMS_SEXE().find(s);
  return {s.empty() ? std::string("~") : s, it == _NOMS_SEXE().end() ? "Non renseigné" : it->second};
}

Groupe type(T t, J j, O) {
  const std::string v = CHAMPS().at("type").valeur(t, j);
  return texte_ou_tilde(v, v, "Sans type");
}

Groupe club(T, J j, O) {
  const std::string c = champ_ligne(j, "Club");
  // The upper-case key joins spellings that differ in case only; the title keeps the spelling of
  // this player.
  return texte_ou_tilde(c, majuscules(c), "Sans club");
}

Groupe ligue(T, J j, O) {
  const std::string v = champ_ligne(j, "Ligue");
  return texte_ou_tilde(v, v, "Sans ligue");
}

Groupe comite(T t, J j, O) {
  const std::string v = _comite(t, j);
  return texte_ou_tilde(v, v, "Comité inconnu");
}

Groupe federation(T, J j, O) {
  const std::string v = champ_ligne(j, "Federation");
  return texte_ou_tilde(v, v, "Sans fédération");
}

Groupe pointe(T, J j, O) {
  return vide(_g(j, "Pointe")) ? Groupe{std::int64_t{1}, "Non pointés"} : Groupe{std::int64_t{0}, "Pointés"};
}

Groupe tournoi(T t, J, O ordre) {
  // The lookup is by address, so the pairs and the tournament list must point to the same objects.
  const auto it = ordre.find(&t);
  return {it == ordre.end() ? std::int64_t{0} : it->second, t.nom()};
}

}  // namespace

const Table SAUTS = sauts;

const nlohmann::ordered_map<std::string, Regroupement>& REGROUPEMENTS() {
  static const nlohmann::ordered_map<std::string, Regroupement> r{
      {"", {"Aucun", nullptr}},
      {"categorie", {"Catégorie", categorie}},
      {"tranche_elo", {"Tranche d'Elo (" + std::to_string(TRANCHE_ELO) + ")", tranche_elo}},
      {"sexe", {"Sexe", sexe}},
      {"type", {"Type de classement", type}},
      {"club", {"Club", club}},
      {"ligue", {"Ligue", ligue}},
      {"comite", {"Comité départemental", comite}},
      {"federation", {"Fédération", federation}},
      {"pointe", {"Pointé ou non", pointe}},
      {"tournoi", {"Tournoi", tournoi}},
  };
  return r;
}

Ordre ordre_tournois(const std::vector<const Tournoi*>& tournois) {
  Ordre ordre;
  for (std::size_t i = 0; i < tournois.size(); ++i) ordre[tournois[i]] = static_cast<std::int64_t>(i);
  return ordre;
}

std::vector<Ligne> _lignes(const Modele& modele, const Paires& paires,
                           const std::vector<const Tournoi*>& tournois) {
  const Ordre ordre = ordre_tournois(tournois);
  const FonctionGroupe groupe = REGROUPEMENTS().at(modele.regrouper).groupe;
  std::vector<Ligne> lignes;
  std::optional<CleGroupe> cle_courante;
  std::optional<std::string> titre_courant;
  int n = 0;
  for (const auto& [t, j] : paires) {
    if (groupe) {
      Groupe g = groupe(*t, *j, ordre);
      // Only the previous key is compared: equal keys that are not adjacent would open separate
      // groups.
      if (!lignes.empty() && cle_courante == g.cle) {
        ++n;
      } else {
        cle_courante = std::move(g.cle);
        titre_courant = std::move(g.titre);
        n = 1;
      }
    } else {
      ++n;
    }
    // lignes.back() is still the previous line here. Numbers 1, 2, 1 give groups 0, 0, 1; without
    // grouping n is 1 only on the first line and the group stays 0.
    Ligne ligne{titre_courant, {}, lignes.empty() ? 0 : lignes.back().groupe + (n == 1 ? 1 : 0)};
    // nr has no entry in CHAMPS, so it is tested before at(), which throws on an unknown key.
    for (const std::string& cle : modele.colonnes)
      ligne.cellules.push_back(cle == COLONNE_NR ? std::to_string(n) : CHAMPS().at(cle).valeur(*t, *j));
    lignes.push_back(std::move(ligne));
  }
  return lignes;
}

LignesEdition rendu_html(const Modele& modele, const std::vector<Ligne>& lignes) {
  std::vector<std::string> alignements;
  for (const std::string& cle : modele.colonnes)
    alignements.emplace_back(cle == COLONNE_NR ? "n" : CHAMPS().at(cle).alignement);
  std::map<std::size_t, int> tailles;
  // Counted first, as a title with its count goes out before the group's rows.
  for (const Ligne& l : lignes) ++tailles[l.groupe];
  LignesEdition rendu;
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    const Ligne& l = lignes[i];
    if (l.titre && (i == 0 || lignes[i - 1].groupe != l.groupe))
      rendu.emplace_back(*l.titre + " (" + std::to_string(tailles[l.groupe]) + ")");
    Cellules rangee;
    for (std::size_t c = 0; c < l.cellules.size(); ++c) rangee.push_back({alignements[c], l.cellules[c]});
    rendu.emplace_back(std::move(rangee));
  }
  return rendu;
}

// An empty choice leaves both results unset, even with a line count. A break by group without a
// grouping becomes lignes: groupe with 25 lines gives (lignes, 25). A count of 0 leaves the second
// result unset.
std::pair<std::optional<std::string>, std::optional<int>> saut_de_page(const Modele& modele) {
  std::optional<std::string> saut;
  if (!modele.saut.empty())
    saut = modele.saut == "groupe" && modele.regrouper.empty() ? "lignes" : modele.saut;
  std::optional<int> par_page;
  if (saut && modele.lignes_page != 0) par_page = static_cast<int>(modele.lignes_page);
  return {saut, par_page};
}

}  // namespace qovi::db::listes
