#include "rejeu/relecture.h"

#include <fmt/format.h>

#include <map>
#include <system_error>

#include "export/journal.h"
#include "fichier/formats.h"
#include "fichier/stockage/schema.h"
#include "saisie/saisies.h"

namespace qovi::db::rejeu {

namespace {

constexpr std::size_t PERDUS_NOMMES = 10;

std::string affiche(int code) {
  const std::string s = res_display(code);
  return s.empty() ? "(vide)" : s;
}

std::string nom(const Tournoi& t, int ref) {
  const Joueur* j = t.joueur(ref);
  return j ? j->nom_complet() : "Ref " + std::to_string(ref);
}

// The last result the journal holds of each game: (round, White's Ref) -> (Black's Ref, White's code);
// with `recus`, the results other files brought count too.
Resultats acquis(const Tournoi& t, bool recus) {
  Resultats r;
  std::vector<LigneJournal> lignes;
  try {
    lignes = lire_journal(chemin_journal(t.path()));
  } catch (const std::system_error&) {
    return r;
  }
  for (const auto& l : lignes) {
    // The boards of a round paired or unpaired since, a player deleted, colours swapped: the results
    // written before are no longer what the file must hold.
    if (l.action == saisies::ACTION_APPARIEMENT || l.action == saisies::ACTION_DESAPPARIEMENT) {
      std::erase_if(r, [&l](const auto& e) { return l.ronde && e.first.first == *l.ronde; });
      continue;
    }
    if (l.action == saisies::ACTION_SUPPRESSION || l.action == "permuter") {
      std::erase_if(r, [&l](const auto& e) {
        return (!l.ronde || l.action == saisies::ACTION_SUPPRESSION || e.first.first == *l.ronde) &&
               (e.first.second == l.blanc || e.second.first == l.blanc || e.first.second == l.noir);
      });
      continue;
    }
    if (l.action != "resultat" && (!recus || l.action != ACTION_RESULTAT_RECU)) continue;
    const auto code = entier(l.apres);
    if (!l.ronde || !l.blanc || !l.noir || !code) continue;
    const int ronde = static_cast<int>(*l.ronde), blanc = static_cast<int>(*l.blanc),
              noir = static_cast<int>(*l.noir);
    // A line may name the game from either side.
    r.erase({ronde, noir});
    r[{ronde, blanc}] = {noir, static_cast<int>(*code)};
  }
  return r;
}

std::string dans_le_fichier(const Resultats& maintenant, const std::pair<int, int>& cle, int noir) {
  const auto it = maintenant.find(cle);
  if (it == maintenant.end() || it->second.first != noir) return "partie absente";
  return affiche(it->second.second);
}

}  // namespace

Resultats resultats(const Tournoi& t) {
  Resultats r;
  for (const auto& [ref, j] : t.joueurs())
    for (std::size_t ronde = 1; ronde < j.parties.size(); ++ronde) {
      const Partie& p = j.parties[ronde];
      if (p.appariee && p.cl == "B" && p.adv && *p.adv != EXEMPT_REF)
        r[{static_cast<int>(ronde), ref}] = {*p.adv, p.res};
    }
  return r;
}

std::vector<ResultatPerdu> constater_relecture(Tournoi& t, const Resultats& avant, std::string_view source) {
  // Acknowledged: what the programs entered, whichever of them noted first what a file brought.
  const Resultats journal = acquis(t, false);
  const Resultats maintenant = resultats(t);
  std::vector<ResultatPerdu> perdus;
  for (const auto& [cle, partie] : journal) {
    const auto vu = avant.find(cle);
    if (vu == avant.end() || vu->second != partie) continue;  // not what the programs held
    const auto lu = maintenant.find(cle);
    if (lu != maintenant.end() && lu->second == partie) continue;
    perdus.push_back({cle.first, nom(t, cle.second) + " - " + nom(t, partie.first), affiche(partie.second),
                      dans_le_fichier(maintenant, cle, partie.first)});
  }
  // Another program's writes keep what was acknowledged: only a file that dropped some came from elsewhere.
  if (perdus.empty()) return perdus;
  const Resultats notes = acquis(t, true);
  for (const auto& [cle, partie] : maintenant) {
    const auto [noir, code] = partie;
    const auto vu = avant.find(cle);
    const int ancien = vu != avant.end() && vu->second.first == noir ? vu->second.second : 0;
    const auto notee = notes.find(cle);
    // A result the file lost brings nothing: the journal holds it already.
    if (code == 0 || code == ancien || (notee != notes.end() && notee->second == partie)) continue;
    _journal(t, ACTION_RESULTAT_RECU,
             fmt::format("{} - {} : {} -> {} (reçu avec un fichier enregistré par-dessus le tournoi)",
                         nom(t, cle.second), nom(t, noir), affiche(ancien), affiche(code)),
             {.source = std::string(source),
              .ronde = cle.first,
              .blanc = cle.second,
              .noir = noir,
              .avant = std::to_string(ancien),
              .apres = std::to_string(code)});
  }
  return perdus;
}

std::string texte_resultats_perdus(const Tournoi& t, const std::vector<ResultatPerdu>& perdus) {
  if (perdus.empty()) return {};
  std::string liste;
  for (std::size_t i = 0; i < perdus.size() && i < PERDUS_NOMMES; ++i) {
    const auto& p = perdus[i];
    liste += fmt::format("\n- ronde {}, {} : {} enregistré, le fichier : {}", p.ronde, p.partie, p.journal,
                         p.fichier);
  }
  if (perdus.size() > PERDUS_NOMMES) liste += fmt::format("\n- et {} autres", perdus.size() - PERDUS_NOMMES);
  return fmt::format(
      "{} a été remplacé par un autre fichier, qui a perdu ou changé {} résultat(s) enregistré(s) au journal "
      "des saisies :{}\nRejouer le journal des saisies les remet.",
      t.nom_fichier(), perdus.size(), liste);
}

}  // namespace qovi::db::rejeu
