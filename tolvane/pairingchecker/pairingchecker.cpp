#include "pairingchecker/pairingchecker.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "commun/rondes.h"
#include "pairingchecker/points_fictifs.h"

namespace tolvane {

using matchloom::ByeEntry;
using matchloom::ByePAB;

namespace {

using Paire = std::pair<std::int64_t, std::int64_t>;

std::int64_t numero(const std::string& id) { return std::stoll(id); }

// Games then the pairing-allocated bye, as the pair lists of the engines give them.
std::vector<Paire> paires(const std::vector<matchloom::GamePairing>& parties,
                          const std::vector<ByeEntry>& exempts) {
  std::vector<Paire> out;
  for (const auto& p : parties) out.push_back({numero(p.WhiteID), numero(p.BlackID)});
  for (const auto& b : exempts) {
    if (b.Type == ByePAB) out.push_back({numero(b.PlayerID), 0});
  }
  return out;
}

std::vector<Paire> paires_stockees(const matchloom::RoundData& ronde) {
  std::vector<matchloom::GamePairing> parties;
  for (const auto& g : ronde.Games) parties.push_back({0, g.WhiteID, g.BlackID});
  return paires(parties, ronde.Byes);
}

Json en_json(const std::vector<Paire>& liste) {
  Json out = Json::array();
  for (const auto& [b, n] : liste) out.push_back({b, n});
  return out;
}

std::string texte(const Paire& p) {
  return p.second == 0 ? fmt::format("{} - exempt", p.first) : fmt::format("{} - {}", p.first, p.second);
}

void ecrire_liste(const std::string& chemin, const std::vector<Paire>& liste) {
  std::ofstream out(chemin, std::ios::binary | std::ios::trunc);
  out << liste.size() << "\n";
  for (const auto& [b, n] : liste) out << b << " " << n << "\n";
  out.close();
  if (!out) throw Erreur(fmt::format("écriture impossible : {}", chemin));
}

}  // namespace

matchloom::PairingSystem systeme_appariement(const std::string& nom) {
  if (nom == "berger" || nom == "Berger") return matchloom::PairingRoundRobin;
  try {
    return matchloom::ParsePairingSystem(nom);
  } catch (const std::exception&) {
    throw Erreur(fmt::format("système d'appariement inconnu : « {} »", nom));
  }
}

void pairingchecker::read_command_line() {
  ligne_ = lire_ligne_commande({argv_.begin() + (argv_.empty() ? 0 : 1), argv_.end()});
  if (ligne_.appariement == ligne_.controle)
    throw Erreur("une et une seule des options -p et -c est attendue");
  if (ligne_.controle && !ligne_.ronde) throw Erreur("le contrôle demande une ronde (option -n)");
  if (ligne_.codes || ligne_.conversion)
    throw Erreur("les options -t et --trf2json ne servent pas à l'appariement");
  if (ligne_.fichier.empty()) throw Erreur("aucun fichier TRF (option -i)");
  if (!ligne_.systeme.empty()) systeme_ = systeme_appariement(ligne_.systeme);
}

void pairingchecker::prepare_tournament() {
  const auto& document = *document_;
  if (ligne_.controle) {
    const std::int64_t n = *ligne_.ronde;
    if (n < 1) throw Erreur("la ronde à contrôler commence à 1");
    const auto complet = couper_apres(document, n).ToTournamentState();
    const auto it = std::find_if(complet.Rounds.begin(), complet.Rounds.end(),
                                 [n](const matchloom::RoundData& r) { return r.Number == n; });
    if (it == complet.Rounds.end()) throw Erreur(fmt::format("le fichier ne contient pas la ronde {}", n));
    stockee_ = *it;
    etat_ = couper_apres(document, n - 1).ToTournamentState();
    etat_->PreAssignedByes.clear();
    // Absences were known before the round was paired: the new pairing takes them as given.
    for (const auto& b : stockee_->Byes) {
      if (b.Type != ByePAB) etat_->PreAssignedByes.push_back(b);
    }
  } else {
    etat_ = document.ToTournamentState();
    // A round of declared absences is the one paired: the records that name a round are taken for it.
    if (matchloom::StageUnpairedRound(*etat_)) document.ApplyRoundRecords(*etat_);
  }
  if (systeme_.empty())
    systeme_ = etat_->PairingConfig.System.empty() ? matchloom::PairingDutch : etat_->PairingConfig.System;
  etat_->PairingConfig.System = systeme_;
}

std::string pairingchecker::texte_a_lire(std::string texte) const {
  // The round under control may be checked before its results are entered: they play no part in it.
  return ligne_.controle && ligne_.ronde ? sans_resultats_attendus(std::move(texte), *ligne_.ronde) : texte;
}

void pairingchecker::do_checker() {
  const auto pairer =
      nouveau_pairer(systeme_, etat_->PairingConfig.Options, document_->Accelerations26, etat_->CurrentRound);
  resultat_ = pairer->Pair(matchloom::Context(), *etat_);
}

void pairingchecker::apply_result() {
  const auto proposees = paires(resultat_->Pairings, resultat_->Byes);
  if (!ligne_.sortie.empty()) ecrire_liste(ligne_.sortie, proposees);
  if (!ligne_.controle) {
    chessfile->result["pairs"] = en_json(proposees);
    ajouter_info(
        fmt::format("Ronde {} appariée ({}) : {} paires", etat_->CurrentRound, systeme_, proposees.size()));
    return;
  }
  const auto actuelles = paires_stockees(*stockee_);
  const std::set<Paire> faites(actuelles.begin(), actuelles.end()),
      proposes(proposees.begin(), proposees.end());
  const bool conforme = faites == proposes;
  const std::int64_t n = *ligne_.ronde;
  chessfile->result["roundpairing"] = Json::array({{{"round", n},
                                                    {"current", en_json(actuelles)},
                                                    {"pairs", en_json(proposees)},
                                                    {"conforme", conforme}}});
  ajouter_info(conforme ? fmt::format("Ronde {} : appariement conforme ({})", n, systeme_)
                        : fmt::format("Ronde {} : appariement différent ({})", n, systeme_));
  for (const auto& p : faites) {
    if (!proposes.contains(p)) ajouter_info("Dans le fichier, pas proposée : " + texte(p));
  }
  for (const auto& p : proposes) {
    if (!faites.contains(p)) ajouter_info("Proposée, pas dans le fichier : " + texte(p));
  }
}

std::unique_ptr<pairingchecker> verifier_appariement(std::vector<std::string> argv, std::ostream& sortie) {
  const std::string fichier = valeur_option(argv, "-i");
  const bool controle =
      std::any_of(argv.begin(), argv.end(), [](const std::string& m) { return m == "-c" || m == "--check"; });
  const std::string travail = controle ? "le contrôle" : "l'appariement";
  auto c = std::make_unique<pairingchecker>(std::move(argv), sortie);
  executer_etapes<pairingchecker>(
      *c, {
              {&pairingchecker::read_command_line, 500, "Ligne de commande invalide"},
              {&pairingchecker::read_input_file, 502, "Erreur de lecture du fichier : " + fichier},
              {&pairingchecker::prepare_tournament, 501, "Paramètre invalide"},
              {&pairingchecker::do_checker, 481, "Erreur du moteur INTERNE pendant " + travail},
              {&pairingchecker::apply_result, 482, "Erreur du moteur INTERNE pendant " + travail},
          });
  return c;
}

}  // namespace tolvane
