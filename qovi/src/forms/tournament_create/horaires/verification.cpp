// The review of the whole round schedule on demand: it reports, it changes nothing.
#include <wx/textctrl.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "fichier/tournoi.h"
#include "publication/documents/valeurs_site.h"
#include "texte_ui.h"
#include "tournament_create/dialogue/tournament_create_dialog.h"
#include "tournament_create/horaires/outils.h"
#include "tournament_create/tables/tables.h"
#include "traduction.h"

namespace qovi::forms::tournament_create {

namespace {

using common3::ui::utf8;

// A translated message with its placeholders filled in.
std::string message(const char* modele, const std::vector<std::pair<std::string, std::string>>& valeurs) {
  std::string texte = utf8(_(modele));
  // A placeholder the translation does not contain is skipped, and only its first occurrence is
  // replaced.
  for (const auto& [cle, valeur] : valeurs)
    if (const auto i = texte.find(cle); i != std::string::npos) texte.replace(i, cle.size(), valeur);
  return texte;
}

std::string liste(const std::vector<int>& rondes) { return fmt::format("{}", fmt::join(rondes, ", ")); }

std::string texte_date_heure(const db::DateHeure& dh) {
  return fmt::format("{} {:02}:{:02}", texte_date({dh.date.annee, dh.date.mois, dh.date.jour}), dh.heure,
                     dh.minute);
}

// The rounds from `debut` to `fin` that have neither a date nor an unreadable one.
std::vector<int> sans_horaire(int debut, int fin, const std::map<int, db::DateHeure>& dates,
                              const std::set<int>& illisibles) {
  std::vector<int> rondes;
  for (int r = debut; r <= fin; ++r)
    if (!dates.count(r) && !illisibles.count(r)) rondes.push_back(r);
  return rondes;
}

}  // namespace

// Reads the visible fields, not the hidden controls. With an empty, zero or unreadable number of
// rounds nothing is looked at and the result is empty.
std::vector<std::string> TournamentCreateDialog::verifier_horaires() {
  const int n = entier_ou_zero(utf8(rondes->GetValue()));
  const auto [debut, fin] = _intervalle();
  std::vector<std::pair<int, std::string>> remarques;
  std::map<int, db::DateHeure> dates;
  std::set<int> illisibles;
  const auto noter = [&](int r, const char* modele,
                         std::vector<std::pair<std::string, std::string>> valeurs) {
    valeurs.insert(valeurs.begin(), {"{n}", std::to_string(r)});
    remarques.emplace_back(r, message(modele, valeurs));
  };

  for (int r = 1; r <= std::min(n, NB_RONDES_HORAIRES); ++r) {
    const std::string date = texte_rogne(horaires.at(r).date->GetValue());
    const std::string heure = texte_rogne(horaires.at(r).heure->GetValue());
    // An hour without a date counts as no schedule, so the round can still be listed as missing
    // below.
    if (date.empty()) continue;
    const auto jour = _lire_date(date);
    if (!jour) {
      noter(r, "Ronde {n} : date illisible ({texte})", {{"{texte}", date}});
      illisibles.insert(r);
      continue;
    }
    try {
      // The trim removes the blank left by an empty hour. The date was readable on its own, so a
      // failure is put down to the hour, and the round keeps its date at 00:00 to stay in the
      // checks that follow.
      dates[r] = date_heure_de(*db::parse_date_heure(texte_rogne(common3::ui::wx(date + " " + heure))));
    } catch (const std::invalid_argument&) {
      noter(r, "Ronde {n} : heure illisible ({texte})", {{"{texte}", heure}});
      dates[r] = date_heure_de(*db::parse_date_heure(date));
    }
    // Whole days are compared and both ends are allowed; a missing end limits nothing.
    if ((debut && *jour < *debut) || (fin && *jour > *fin))
      noter(r, "Ronde {n} : le {date}, hors des dates du tournoi", {{"{date}", texte_date(*jour)}});
  }

  // Each dated round is compared with the dated one before it, even if that one was itself out of
  // order. Rounds on the 6th, 4th and 5th give a single remark, for round 2. The same date and
  // hour also counts as not after.
  const std::pair<const int, db::DateHeure>* precedente = nullptr;
  for (const auto& entree : dates) {
    if (precedente && entree.second <= precedente->second)
      noter(entree.first, "Ronde {n} : pas après la ronde {k} ({date})",
            {{"{k}", std::to_string(precedente->first)}, {"{date}", texte_date_heure(precedente->second)}});
    precedente = &entree;
  }

  // The order remarks were added last, so sorting brings them back to their round; a stable sort
  // keeps them after its other remarks.
  std::stable_sort(remarques.begin(), remarques.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> textes;
  for (auto& [r, texte] : remarques) textes.push_back(std::move(texte));

  // A tournament without a file has no paired round.
  const int derniere = tournoi ? std::min(n, db::publication::derniere_ronde_appariee(*tournoi)) : 0;
  if (const auto appariees = sans_horaire(1, derniere, dates, illisibles); !appariees.empty())
    textes.push_back(message("Rondes appariées sans horaire : {liste}", {{"{liste}", liste(appariees)}}));
  // Past the paired rounds, only gaps before the last dated one are reported. With 2 rounds paired
  // and dates on 1, 3 and 5, round 2 goes in the first list and 4 in this one. Without any date
  // there is no last one to read, hence the test.
  if (!dates.empty())
    if (const auto trous = sans_horaire(derniere + 1, dates.rbegin()->first - 1, dates, illisibles);
        !trous.empty())
      textes.push_back(message("Rondes sans horaire : {liste}", {{"{liste}", liste(trous)}}));
  return textes;
}

void TournamentCreateDialog::_afficher_verification() {
  const std::vector<std::string> remarques = verifier_horaires();
  if (remarques.empty())
    signaler(_("Horaires des rondes : rien à signaler."));
  else
    signaler(_("Horaires des rondes :"), remarques);
}

}  // namespace qovi::forms::tournament_create
