// Moving or copying players between two open tournaments: the card goes through the registration, the
// source loses the player, and the events of both files are kept in step.
#include <wx/msgdlg.h>

#include <fmt/format.h>

#include "mainframe/cadre/main_frame.h"
#include "mainframe/joueurs/pages.h"
#include "registre/evenements/evenement_fichier.h"
#include "registre/rapprochement/absences.h"
#include "saisie/saisies.h"
#include "services/boites/boites.h"
#include "services/paquet.h"
#include "status_strip/main_status_strip.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {

namespace reg = db::registre;
using common3::ui::wx;

namespace {

inline constexpr std::size_t NOMS_QUESTION = 15;

std::string question(const db::Tournoi& source, const db::Tournoi& cible, bool copie,
                     const std::vector<std::string>& noms) {
  std::string liste;
  for (std::size_t i = 0; i < noms.size() && i < NOMS_QUESTION; ++i) liste += (i ? "\n" : "") + noms[i];
  if (noms.size() > NOMS_QUESTION) liste += fmt::format("\n... et {} autres", noms.size() - NOMS_QUESTION);
  return fmt::format("{} vers « {} » ({}),\nen le {} « {} » ({}) :\n\n{}", copie ? "Copier" : "Transférer",
                     cible.nom(), cible.nom_fichier(), copie ? "gardant dans" : "retirant de", source.nom(),
                     source.nom_fichier(), liste);
}

// The absences the players asked for at registration, by Ref of the waiting-list file.
std::map<int, std::string> absences_demandees(MainFrame& frame, db::Tournoi& source,
                                              const std::vector<int>& refs) {
  std::map<int, std::string> absences;
  const std::optional<common3::Evenement> ev = reg::evenement_de(source.path());
  if (!ev) return absences;
  std::unique_ptr<reg::Registre> registre = frame.registre_ouvert(*ev);
  if (!registre) return absences;
  const std::vector<reg::Inscription> inscriptions = registre->inscriptions();
  for (int ref : refs) {
    const db::Joueur* j = source.joueur(ref);
    if (!j) continue;
    if (auto ins = registre->inscription_de(j->fiche, &inscriptions); ins && !ins->Absences.empty())
      absences[ref] = ins->Absences;
  }
  return absences;
}

std::vector<int> rondes_jouees(const db::Tournoi& t, const db::Joueur& j) {
  std::vector<int> joue;
  for (int r = 1; r <= t.nbr_rondes() && r < static_cast<int>(j.parties.size()); ++r)
    if (j.parties[r].appariee) joue.push_back(r);
  return joue;
}

std::string joint(const std::vector<std::string>& lignes) {
  std::string texte;
  for (const auto& l : lignes) texte += (texte.empty() ? "" : "\n") + l;
  return texte;
}

}  // namespace

void MainFrame::transferer_joueurs(Page* source, const std::vector<int>& refs, Page* cible, bool copie,
                                   bool confirmer, const std::map<int, std::string>& regles_notees,
                                   bool manuel) {
  if (refs.empty() || !source || !cible || source == cible) return;
  db::Tournoi* ts = joueurs::tournoi_de(source);
  db::Tournoi* tc = joueurs::tournoi_de(cible);
  if (!ts || !tc) return;
  std::vector<std::string> noms;
  for (int ref : refs)
    if (const db::Joueur* j = ts->joueur(ref)) noms.push_back(j->nom_complet());
  if (confirmer && wxMessageBox(wx(question(*ts, *tc, copie, noms)),
                                wx(std::string(TITRE) + " - " + (copie ? "Copie" : "Transfert")),
                                wxOK | wxCANCEL | wxICON_QUESTION, this) != wxOK)
    return;

  std::vector<std::string> refuses, sans_note;
  std::vector<db::Fiche> transferes;
  int faits = 0;
  const bool depuis_registre = reg::est_registre(ts->path());
  const std::map<int, std::string> absences =
      depuis_registre && !copie ? absences_demandees(*this, *ts, refs) : std::map<int, std::string>{};

  for (int ref : refs) {
    const db::Joueur* j = ts->joueur(ref);
    if (!j) continue;
    const std::string nom = j->nom_complet();
    const std::vector<int> joue = rondes_jouees(*ts, *j);
    if (!joue.empty() && !copie) {
      refuses.push_back(
          fmt::format("{} : apparié à la ronde {} (le désapparier d'abord)", nom, joue.front()));
      continue;
    }
    db::Fiche fiche = j->fiche;
    fiche.erase("Fixe");
    if (copie) fiche["Pointe"] = std::int64_t{0};
    if (auto regle = regles_notees.find(ref); regle != regles_notees.end() && !regle->second.empty()) {
      std::optional<std::string> commentaire;
      if (auto c = fiche.find("Commentaire"); c != fiche.end() && !db::est_nul(c->second))
        commentaire = db::texte(c->second);
      if (std::optional<std::string> note = db::saisies::commentaire_avec_regle(commentaire, regle->second))
        fiche["Commentaire"] = *note;
      else
        sans_note.push_back(nom);
    }
    if (!_ajouter(fiche, cible, nullptr, !copie, {ts->path().string()}, !depuis_registre)) continue;
    if (copie) {
      ++faits;
      continue;
    }
    const int ref_cible = tc->annulations.back()->ref;
    try {
      db::saisies::supprimer(*ts, ref, joueurs::origine(this));
    } catch (const std::exception& e) {
      refuses.push_back(nom + " : inscrit dans « " + tc->nom() + " » mais pas retiré (" + e.what() + ")");
      continue;
    }
    try {
      ts->noter_transfert(*tc, ref, ref_cible);
      ++faits;
      transferes.push_back(fiche);
      const auto demande = absences.find(ref);
      for (const std::string& motif :
           reg::appliquer_absences(*tc, ref_cible, demande == absences.end() ? "" : demande->second))
        refuses.push_back(nom + " : absence demandée non appliquée, " + motif);
    } catch (const std::exception& e) {
      refuses.push_back(nom + " : retiré et inscrit dans « " + tc->nom() + " », suite interrompue (" +
                        e.what() + ")");
    }
  }

  joueurs::rafraichir(source);
  joueurs::rafraichir(cible);
  if (manuel && !transferes.empty()) _noter_places_main(tc->path().string(), transferes);
  registre_a_jour(ts->path().string());
  registre_a_jour(tc->path().string());
  if (faits > 0) {
    const std::string s = faits > 1 ? "s" : "";
    status->set_info(fmt::format("{} joueur{} {}{} vers {}", faits, s, copie ? "copié" : "transféré", s,
                                 tc->nom_fichier()));
  }
  if (!refuses.empty()) error(this, "Non transférés :\n\n" + joint(refuses), "Transfert");
  if (!sans_note.empty())
    wxMessageBox(wx("Commentaire trop long, règle appliquée non notée :\n\n" + joint(sans_note)),
                 wx(std::string(TITRE) + " - Transfert"), wxOK | wxICON_WARNING, this);
}

}  // namespace qovi::app::mainframe
