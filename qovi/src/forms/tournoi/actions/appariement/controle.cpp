/*
 * Checks a round's pairing in two ways, by the coherence rules on the recorded games and by a
 * second run of a control engine, and tells the arbiter what differs. Findings go three ways: a
 * short summary to the status bar, details to the journal, and a modal report when they warrant
 * one. Opening a tournament checks its last round and keeps quieter than a check after pairing; a
 * check asked for otherwise covers the whole tournament, without engine, and ends with a report or
 * an error box. A separate helper tells why a round has nothing to pair.
 */
#include "tournoi/actions/appariement/controle.h"

#include <fmt/format.h>
#include <wx/utils.h>

#include "appariement/configuration/constantes.h"
#include "appariement/configuration/parametres.h"
#include "appariement/ronde/controle.h"
#include "appariement/configuration/choix_moteur.h"
#include "base/dialogues/boites.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/hote_onglet.h"
#include "saisie/coherence.h"
#include "services/journal/journal_app.h"
#include "tournament_update/rapport.h"
#include "tournoi/actions/appariement/attente_fenetre.h"
#include "tournoi/actions/ecriture/ecriture.h"
#include "tournoi/actions/onglet_actions.h"

namespace qovi::forms {

namespace coherence = db::coherence;

namespace {

// The separator depends on the text built so far, not on the position: "a", "b" with " ; " gives
// "a ; b", while an empty first part adds no separator.
std::string joindre(const std::vector<std::string>& parties, std::string_view sep) {
  std::string texte;
  for (const auto& p : parties) texte += (texte.empty() ? "" : std::string(sep)) + p;
  return texte;
}

// The round's findings, and the errors of earlier rounds: a warning accepted earlier is not told again.
std::vector<coherence::Anomalie> anomalies_gardees(const db::Tournoi& t, int r) {
  std::vector<coherence::Anomalie> gardees;
  // With r = 5, a warning of round 3 is dropped, an error of round 3 stays, and whatever concerns
  // round 5 stays.
  for (auto& a : coherence::controler(t, r))
    if (a.ronde == r || a.gravite == coherence::ERREUR) gardees.push_back(std::move(a));
  return gardees;
}

// A non-empty `echec` means the run raised; both members empty mean that no engine result exists,
// as when the engine was not asked for.
struct ResultatMoteur {
  std::optional<appariement::Controle> controle;
  std::string echec;
};

// An engine failure becomes text here instead of leaving, so that the caller still reports its
// coherence findings.
ResultatMoteur controler_moteur(OngletActions& o, int r) {
  ResultatMoteur res;
  try {
    wxBusyCursor occupe;
    const auto c = appariement::moteur_controle();
    // Named so that it lives until the control below returns; a temporary would be gone before the
    // engine starts.
    const AttenteFenetre attente(
        o.fenetre(), fmt::format("Ronde {} : contrôle par {} en cours...", r, nom_affiche(c ? c->nom : "")));
    res.controle = appariement::controler(o.t(), r);
  } catch (const std::exception& e) {
    res.echec = e.what();
  }
  return res;
}

}  // namespace

std::string nom_affiche(const std::string& nom) {
  return nom == appariement::INTERNE ? "le moteur INTERNE" : nom;
}

void controler_appariement(OngletActions& o, int r, bool ouverture, bool moteur) {
  const db::Tournoi::AppariementsRetenus retenus(o.t());
  const auto gardees = anomalies_gardees(o.t(), r);
  // The coherence pass has just held this thread and an engine run follows: the windows get a
  // chance to repaint in between.
  if (moteur) laisser_repondre();
  // Without the engine both members stay empty, so none of the three branches below adds anything.
  const ResultatMoteur m = moteur ? controler_moteur(o, r) : ResultatMoteur{};
  std::vector<std::string> resume, sections;
  if (!m.echec.empty()) {
    resume.push_back("contrôle par le moteur de contrôle impossible");
    sections.push_back("Contrôle par le moteur de contrôle impossible :\n\n" + m.echec);
    journaliser(o, "Contrôle impossible : " + m.echec, r, std::nullopt, "AVERTISSEMENT");
  } else if (m.controle && m.controle->conforme) {
    resume.push_back("contrôle conforme (" + m.controle->nom + ")");
    journaliser(o, "Contrôle : conforme, " + nom_affiche(m.controle->nom) + " fait le même appariement", r);
  } else if (m.controle) {
    const auto n = m.controle->ecarts.size();
    resume.push_back(fmt::format("contrôle : {} écart(s) avec {}", n, m.controle->nom));
    std::string section = fmt::format("L'appariement n'est pas celui que ferait {} ({} écart(s)) :\n",
                                      nom_affiche(m.controle->nom), n);
    for (const auto& e : m.controle->ecarts) section += "\n  " + e;
    sections.push_back(section);
    journaliser(o,
                fmt::format("Contrôle : {} écart(s) avec {} : {}", n, nom_affiche(m.controle->nom),
                            joindre(m.controle->ecarts, " ; ")),
                r, std::nullopt, "AVERTISSEMENT");
  }
  const std::string compte = coherence::resume(gardees);
  resume.push_back("cohérence : " + (compte.empty() ? std::string("rien à signaler") : compte));
  if (!gardees.empty()) {
    // Put first: the report opens with the coherence of the data, whereas the status line begins
    // with the engine.
    sections.insert(sections.begin(),
                    "Cohérence des données (" + compte + ") :\n\n" + coherence::texte(gardees));
    std::vector<std::string> textes;
    for (const auto& a : gardees) textes.push_back(a.texte);
    journaliser(o, "Cohérence : " + compte + " : " + joindre(textes, " ; "), r, std::nullopt,
                "AVERTISSEMENT");
  }
  o.frame().informer_statut(fmt::format("Ronde {} : {}", r, joindre(resume, " ; ")));

  // After a pairing, one section is enough to show the report. At opening it takes a differing
  // pairing or a coherence error: an engine failure or mere warnings stay in the status bar and
  // the journal.
  bool ouvrir = !sections.empty();
  if (ouverture) {
    ouvrir = m.controle && !m.controle->conforme;
    for (const auto& a : gardees) ouvrir = ouvrir || a.gravite == coherence::ERREUR;
  }
  if (!ouvrir) return;
  const std::string texte =
      fmt::format("{}, ronde {} : contrôles {}.\n\n{}\n\nL'appariement est gardé : à vérifier par l'arbitre.",
                  o.t().nom(), r, ouverture ? "à l'ouverture du tournoi" : "après l'appariement",
                  joindre(sections, "\n\n"));
  montrer_rapport(o.fenetre(), "Contrôle des appariements", texte);
}

// Gives the reason to refuse, or nothing when pairing may go on. A round outside 1 to n also gives
// nothing, and that test must precede the reads of `parties`, indexed by round number.
std::optional<std::string> _rien_a_apparier(const db::Tournoi& t, int r, bool complementaire) {
  const auto joueurs = t.liste_joueurs();
  const int n = t.nbr_rondes();
  if (r < 1 || r > n) return std::nullopt;
  const auto partie = [](const db::Joueur* j, int ronde) -> const db::Partie& {
    return j->parties.at(static_cast<std::size_t>(ronde));
  };
  const auto appariee = [&](int ronde) {
    for (const auto* j : joueurs)
      if (partie(j, ronde).appariee) return true;
    return false;
  };
  if (!complementaire && appariee(r)) {
    // With 7 rounds and only 1 to 4 paired, asking for round 3 stops this loop at round 5 and
    // gives the second message.
    bool toutes = true;
    for (int ronde = 1; ronde <= n && toutes; ++ronde) toutes = appariee(ronde);
    if (toutes) return fmt::format("Toutes les rondes ({}) sont appariées : rien à apparier.", n);
    return fmt::format(
        "La ronde {} est déjà appariée : rien à apparier (Appariements complémentaires pour les joueurs "
        "restants, ou Désapparier la ronde).",
        r);
  }
  if (complementaire) {
    // One player still marked "R" in this round is enough for a complementary pairing to have
    // work.
    for (const auto* j : joueurs)
      if (partie(j, r).cl == "R") return std::nullopt;
    return fmt::format("Ronde {} : tous les joueurs disponibles sont appariés, rien à ajouter.", r);
  }
  return std::nullopt;
}

void controler_coherence(OngletActions& o, const std::string& quand) {
  if (quand == "ouverture") {
    const int r = o.t().derniere_ronde();
    if (r < 1) return;
    try {
      controler_appariement(o, r, true, appariement::controle_ouverture());
    } catch (const std::exception& e) {
      // Logged without a box, and not passed on to the caller.
      app::journal().erreur(o.t().nom_fichier() + "  contrôles à l'ouverture impossibles : " + e.what());
    }
    return;
  }
  std::vector<coherence::Anomalie> anomalies;
  try {
    // No round given, and no filter after it: warnings of earlier rounds are told here too.
    anomalies = coherence::controler(o.t());
  } catch (const std::exception& e) {
    error(o.fenetre(), e);
    return;
  }
  const std::string compte = coherence::resume(anomalies);
  o.frame().informer_statut("Cohérence : " + (compte.empty() ? std::string("rien à signaler") : compte));
  // Two lines: the report is shown without wrapping, and one line would run past a screen's width.
  const std::string texte =
      anomalies.empty()
          ? fmt::format(
                "{} : rien à signaler.\n\nRondes 1 à {} : chaque partie est notée des deux côtés (couleurs "
                "opposées, résultats complémentaires),\nun seul exempt par ronde, aucun adversaire "
                "inexistant, pas de résultat manquant, pas de rencontre répétée.",
                o.t().nom(), o.t().derniere_ronde())
          : o.t().nom() + " : " + compte + ".\n\n" + coherence::texte(anomalies);
  montrer_rapport(o.fenetre(), "Cohérence du tournoi", texte);
}

void montrer_rapport(wxWindow* parent, const std::string& titre, const std::string& texte) {
  tournament_update::RapportDialog boite(parent, titre, texte);
  boite.ShowModal();
}

}  // namespace qovi::forms
