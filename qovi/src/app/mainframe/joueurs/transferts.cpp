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
// A move refused by another program's write to the source is tried again on the file read again.
inline constexpr int ESSAIS_TRANSFERT = 3;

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

// The page's tournament as its file is now: another program's write since the tab read it is read first.
// None when the file cannot be read, which the page has told.
db::Tournoi* relu(Page* page) {
  if (PageTournoi* p = joueurs::page_tournoi(page); p && !p->relire_avant_ecriture()) return nullptr;
  return joueurs::tournoi_de(page);
}

// The card a move wrote in the destination, taken back when the source refused to let the player go.
bool reprendre_carte(Page* cible, int ref_cible, const db::saisies::Origine& origine) {
  for (int essai = 0; essai < 3; ++essai) {
    db::Tournoi* tc = relu(cible);
    if (!tc) return false;
    if (!tc->joueur(ref_cible)) return true;
    try {
      db::saisies::supprimer(*tc, ref_cible, origine, false);
    } catch (const db::FichierModifie&) {
      continue;
    } catch (const std::exception&) {
      return false;
    }
    // Nothing left to undo of a card that is gone.
    std::erase_if(tc->annulations,
                  [ref_cible](const auto& a) { return a->genre == "ajout" && a->ref == ref_cible; });
    return true;
  }
  return false;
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
    // Judged on the source as it is now, so that the card moved holds what another program just wrote
    // (an identification) and the removal is not refused for a write the tab had not read yet.
    for (int essai = 1;; ++essai) {
      db::Tournoi* lu = relu(source);
      if (!lu) {
        refuses.push_back(ts->nom_fichier() + " ne peut pas être relu : rien n'a été transféré de plus.");
        break;
      }
      ts = lu;
      const db::Joueur* j = ts->joueur(ref);
      if (!j) break;
      const std::string nom = j->nom_complet();
      const std::vector<int> joue = rondes_jouees(*ts, *j);
      if (!joue.empty() && !copie) {
        refuses.push_back(
            fmt::format("{} : apparié à la ronde {} (le désapparier d'abord)", nom, joue.front()));
        break;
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
        else if (essai == 1)
          sans_note.push_back(nom);
      }
      if (!_ajouter(fiche, cible, nullptr, !copie, {ts->path().string()}, !depuis_registre)) break;
      // Writing the card may have read the destination's file again: its tournament is taken afresh.
      tc = joueurs::tournoi_de(cible);
      if (copie) {
        ++faits;
        break;
      }
      const int ref_cible = tc->annulations.back()->ref;
      std::string refus;
      try {
        db::saisies::supprimer(*ts, ref, joueurs::origine(this));
      } catch (const db::FichierModifie&) {
        refus = ts->nom_fichier() + " modifié par un autre programme pendant le transfert";
      } catch (const std::exception& e) {
        refus = e.what();
        essai = ESSAIS_TRANSFERT;
      }
      if (!refus.empty()) {
        const bool repris = reprendre_carte(cible, ref_cible, joueurs::origine(this));
        tc = joueurs::tournoi_de(cible);
        if (!repris) {
          refuses.push_back(nom + " : inscrit dans « " + tc->nom() + " » et resté dans « " + ts->nom() +
                            " » : retirez-le de l'un des deux (" + refus + ")");
          break;
        }
        if (essai < ESSAIS_TRANSFERT) continue;
        refuses.push_back(nom + " : pas transféré, reste dans « " + ts->nom() + " » seulement (" + refus +
                          ")");
        break;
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
      break;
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
