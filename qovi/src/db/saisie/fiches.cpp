// Card saves: only the fields the arbiter changed, refused when another program changed one of them
// since the card was loaded, and every field journaled.
#include <optional>
#include <set>
#include <string>

#include "berger/berger.h"
#include "export/journal.h"
#include "saisie/numerotation.h"
#include "saisie/saisies.h"

namespace qovi::db::saisies {

namespace {

// Stored values compare by their text: the same cell may come back as an integer or a real.
bool meme_valeur(const Valeur& a, const Valeur& b) { return texte(a) == texte(b); }

// The fixed board as the card shows it, from the row `fiche`.
std::string fixe_de(const Tournoi& t, int ref, const Fiche& fiche) {
  Joueur j = joueur_de(t, ref);
  j.fiche = fiche;
  return numerotation::texte_fixe(t.path(), j);
}

void noter_champ(Tournoi& t, const Joueur& j, const std::string& colonne, const Valeur& avant,
                 const Valeur& apres, const Origine& origine) {
  if (colonne == "Pointe")
    return _noter(t,
                  {.action = "pointage",
                   .texte = texte_pointage(j, vrai(apres)),
                   .blanc = j.ref,
                   .avant = vrai(avant) ? "1" : "0",
                   .apres = vrai(apres) ? "1" : "0"},
                  origine);
  if (colonne == "Commentaire")
    return _noter(t,
                  {.action = "commentaire",
                   .texte = j.nom_complet() + " : commentaire « " + texte(apres) + " »",
                   .blanc = j.ref,
                   .avant = texte(avant),
                   .apres = texte(apres)},
                  origine);
  _noter(t,
         {.action = std::string(ACTION_FICHE),
          .texte = j.nom_complet() + " : " + colonne + " " + texte(avant) + " -> " + texte(apres),
          .blanc = j.ref,
          .avant = valeur_fiche(colonne, avant),
          .apres = valeur_fiche(colonne, apres)},
         origine);
}

}  // namespace

std::string valeur_fiche(std::string_view colonne, const Valeur& v) {
  return std::string(colonne) + "=" + texte(v);
}

std::optional<std::pair<std::string, std::string>> lire_valeur_fiche(std::string_view s) {
  const auto egal = s.find('=');
  if (egal == std::string_view::npos || egal == 0) return std::nullopt;
  return std::pair{std::string(s.substr(0, egal)), std::string(s.substr(egal + 1))};
}

std::vector<std::string> modifier_fiche(Tournoi& t, int ref, const Fiche& chargee, const Fiche& champs,
                                        const Origine& origine) {
  if (champs.empty()) return {};
  std::vector<std::string> changes_ailleurs;
  // Judged on the row as the write lock finds it: another program's write to other fields or rows stays,
  // and is read in later. The row, the fixed board's text in the side file and the lines are one step.
  dans_une_ecriture(t, origine, EcritureTournoi::SiModifie::laisser, [&](const Origine& o) {
    // The file as the lock finds it, read once: the model when no other program wrote since it was read.
    std::optional<Tournoi> frais;
    if (t.modifie_ailleurs()) frais.emplace(t.path(), true);
    const Tournoi& fichier = frais ? *frais : t;
    const Fiche actuelle = joueur_de(fichier, ref).fiche;
    for (const auto& [colonne, valeur] : champs)
      if (!meme_valeur(champ(actuelle, colonne), champ(chargee, colonne)) &&
          !meme_valeur(champ(actuelle, colonne), valeur))
        changes_ailleurs.push_back(colonne);
    if (!changes_ailleurs.empty()) return;
    // The fixed board goes to the row as its number and to the side file as its text, which the journal
    // keeps: "A150" and "B150" are one number.
    const auto [ligne, texte_fixe] = numerotation::separer_fixe(champs);
    const std::string fixe_avant = fixe_de(t, ref, actuelle);
    t.modifier_joueur(ref, ligne);
    // A round robin has no next pairing: its rounds not yet started take the change, judged on the rounds
    // as the lock finds them (a result another program committed meanwhile has started its round).
    std::set<int> a_venir;
    if (ligne.contains("Fixe")) a_venir = berger::rondes_a_venir(t, fichier);
    numerotation::noter_fixe(t.path(), ref, texte_fixe);
    const Joueur& j = joueur_de(t, ref);
    const std::string fixe_apres = numerotation::texte_fixe(t.path(), j);
    if (ligne.contains("Fixe") && fixe_apres != fixe_avant) t.renumeroter(a_venir);
    for (const auto& [colonne, valeur] : ligne) {
      if (colonne == "Fixe") {
        if (fixe_apres != fixe_avant) noter_champ(t, j, colonne, fixe_avant, fixe_apres, o);
        continue;
      }
      const Valeur& apres = champ(j.fiche, colonne);
      if (!meme_valeur(champ(actuelle, colonne), apres))
        noter_champ(t, j, colonne, champ(actuelle, colonne), apres, o);
    }
  });
  return changes_ailleurs;
}

}  // namespace qovi::db::saisies
