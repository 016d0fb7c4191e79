// Moving or copying players between two open tournaments: the card goes through the registration, the
// source loses the player, and the events of both files are kept in step.
#include <wx/msgdlg.h>

#include <fmt/format.h>

#include "mainframe/cadre/main_frame.h"
#include "listes/sexe.h"
#include "mainframe/joueurs/pages.h"
#include "mainframe/joueurs/transfert_note.h"
#include "registre/evenements/evenement_fichier.h"
#include "registre/rapprochement/absences.h"
#include "saisie/saisies.h"
#include "services/boites/boites.h"
#include "services/journal/journal_app.h"
#include "services/paquet.h"
#include "status_strip/main_status_strip.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {

namespace fs = std::filesystem;
namespace reg = db::registre;
using common3::ui::wx;

namespace {

inline constexpr std::size_t NOMS_QUESTION = 15;
// A move refused by another program's write to the source is tried again on the file read again.
inline constexpr int ESSAIS_TRANSFERT = 3;

std::string inscrit(const db::Joueur* j) { return j ? db::listes::accorde(*j, "inscrit") : "inscrit"; }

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

// The card the destination gets: no fixed board, unchecked for a copy, the rule applied noted when the
// comment has room (`sans_note` otherwise).
db::Fiche carte_transferee(const db::Joueur& j, bool copie, const std::string* regle, bool& sans_note) {
  db::Fiche fiche = j.fiche;
  fiche.erase("Fixe");
  if (copie) fiche["Pointe"] = std::int64_t{0};
  sans_note = false;
  if (!regle || regle->empty()) return fiche;
  std::optional<std::string> commentaire;
  if (auto c = fiche.find("Commentaire"); c != fiche.end() && !db::est_nul(c->second))
    commentaire = db::texte(c->second);
  if (std::optional<std::string> note = db::saisies::commentaire_avec_regle(commentaire, *regle))
    fiche["Commentaire"] = *note;
  else
    sans_note = true;
  return fiche;
}

// What a move or a copy of several players leaves, player after player.
struct Transfert {
  Page* source;
  Page* cible;
  bool copie;
  bool depuis_registre;
  const std::map<int, std::string>& regles_notees;
  std::map<int, std::string> absences;
  db::Tournoi* ts;
  db::Tournoi* tc;
  std::vector<std::string> refuses{}, sans_note{};
  std::vector<db::Fiche> transferes{};
  int faits = 0;
};

// The player removed from the source: the undo record, then the absences he asked for at registration.
void transfert_fini(Transfert& x, int ref, int ref_cible, const std::string& nom, const db::Fiche& fiche) {
  try {
    x.ts->noter_transfert(*x.tc, ref, ref_cible);
    ++x.faits;
    x.transferes.push_back(fiche);
    const auto demande = x.absences.find(ref);
    for (const std::string& motif :
         reg::appliquer_absences(*x.tc, ref_cible, demande == x.absences.end() ? "" : demande->second))
      x.refuses.push_back(nom + " : absence demandée non appliquée, " + motif);
  } catch (const std::exception& e) {
    x.refuses.push_back(nom + " : retiré et inscrit dans « " + x.tc->nom() + " », suite interrompue (" +
                        e.what() + ")");
  }
}

// Judged on the source as it is now, so that the card moved holds what another program just wrote (an
// identification) and the removal is not refused for a write the tab had not read yet. A removal refused
// takes the destination's card back, and the move is tried again on the source read again.
void transferer_un(MainFrame& f, Transfert& x, int ref) {
  for (int essai = 1;; ++essai) {
    db::Tournoi* lu = relu(x.source);
    if (!lu) {
      x.refuses.push_back(x.ts->nom_fichier() + " ne peut pas être relu : rien n'a été transféré de plus.");
      return;
    }
    x.ts = lu;
    const db::Joueur* j = x.ts->joueur(ref);
    if (!j) return;
    const std::string nom = j->nom_complet();
    const std::vector<int> joue = rondes_jouees(*x.ts, *j);
    if (!joue.empty() && !x.copie)
      return x.refuses.push_back(
          fmt::format("{} : apparié à la ronde {} (le désapparier d'abord)", nom, joue.front()));
    const auto regle = x.regles_notees.find(ref);
    bool sans_note = false;
    const db::Fiche fiche =
        carte_transferee(*j, x.copie, regle == x.regles_notees.end() ? nullptr : &regle->second, sans_note);
    if (sans_note && essai == 1) x.sans_note.push_back(nom);
    std::optional<transfert::EnCours> en_cours;
    try {
      if (!x.copie) en_cours.emplace(*x.ts, *x.tc, *j);
    } catch (const std::exception& e) {
      return x.refuses.push_back(nom + " : pas transféré (" + e.what() + ")");
    }
    const std::string accord = inscrit(j);
    if (!f._ajouter(fiche, x.cible, nullptr, !x.copie, {x.ts->path().string()}, !x.depuis_registre)) return;
    // Writing the card may have read the destination's file again: its tournament is taken afresh.
    x.tc = joueurs::tournoi_de(x.cible);
    if (x.copie) {
      ++x.faits;
      return;
    }
    const int ref_cible = x.tc->annulations.back()->ref;
    std::string refus;
    try {
      db::saisies::supprimer(*x.ts, ref, joueurs::origine(&f));
    } catch (const db::FichierModifie&) {
      refus = x.ts->nom_fichier() + " modifié par un autre programme pendant le transfert";
    } catch (const std::exception& e) {
      refus = e.what();
      essai = ESSAIS_TRANSFERT;
    }
    if (refus.empty()) return transfert_fini(x, ref, ref_cible, nom, fiche);
    const bool repris = reprendre_carte(x.cible, ref_cible, joueurs::origine(&f));
    x.tc = joueurs::tournoi_de(x.cible);
    if (!repris)
      return x.refuses.push_back(nom + " : " + accord + " dans « " + x.tc->nom() + " » et resté dans « " +
                                 x.ts->nom() + " » : retirez-le de l'un des deux (" + refus + ")");
    if (essai < ESSAIS_TRANSFERT) continue;
    return x.refuses.push_back(nom + " : pas transféré, reste dans « " + x.ts->nom() + " » seulement (" +
                               refus + ")");
  }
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

  const bool depuis_registre = reg::est_registre(ts->path());
  Transfert x{source,
              cible,
              copie,
              depuis_registre,
              regles_notees,
              depuis_registre && !copie ? absences_demandees(*this, *ts, refs) : std::map<int, std::string>{},
              ts,
              tc};
  for (int ref : refs) transferer_un(*this, x, ref);
  ts = x.ts;
  tc = x.tc;
  const auto& refuses = x.refuses;
  const auto& sans_note = x.sans_note;
  const auto& transferes = x.transferes;
  const int faits = x.faits;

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

namespace {

// The player is in both tournaments: the removal from the source, which the cut stopped, is offered. The
// note goes once the answer is written: a cut while the box waits asks again at the next start.
void finir_transfert(MainFrame& f, Page* source, const transfert::Note& note, const transfert::Etat& e) {
  db::Tournoi* ts = joueurs::tournoi_de(source);
  const db::Joueur* j = ts->joueur(*e.dans_source);
  const std::string deux =
      note.nom + " est " + inscrit(j) + " dans « " + ts->nom() + " » et dans « " + e.nom_cible + " »";
  const std::string transfere = j ? db::listes::accorde(*j, "transféré") : "transféré";
  const fs::path chemin = ts->path();
  const std::string doute =
      e.source_douteuse
          ? "\n\nAttention : le fichier de « " + ts->nom() +
                " » a été refait ou rechargé par un autre programme depuis (il n'a plus l'identité "
                "du tournoi d'où part le transfert) : ce n'est peut-être plus le même tournoi."
          : "";
  wxMessageDialog boite(&f,
                        wx(deux + " : son transfert de « " + ts->nom() + " » vers « " + e.nom_cible +
                           " » a été interrompu entre ses deux écritures (arrêt du programme)." + doute +
                           "\n\nTerminer le transfert en le retirant de « " + ts->nom() + " » ?"),
                        wx(std::string(TITRE) + " - Transfert"),
                        wxYES_NO | wxICON_WARNING | (e.source_douteuse ? wxNO_DEFAULT : 0));
  boite.SetYesNoLabels(wx("Terminer le transfert"), wx("Laisser dans les deux"));
  if (boite.ShowModal() != wxID_YES) return transfert::oublier(chemin);
  std::string refus;
  try {
    ts = relu(source);
    if (!ts) throw std::runtime_error("le tournoi ne peut pas être relu");
    if (ts->joueur(*e.dans_source)) db::saisies::supprimer(*ts, *e.dans_source, joueurs::origine(&f));
    transfert::oublier(chemin);
    joueurs::rafraichir(source);
    f.registre_a_jour(ts->path().string());
    return f.status->set_info(note.nom + " " + transfere + " vers " + e.nom_cible);
  } catch (const std::exception& ex) {
    refus = std::string(" (") + ex.what() + ")";
  }
  error(&f, deux + " : retirez-le de l'un des deux" + refus + ".", "Transfert");
}

// No file looked at is the destination: nothing says whether its write happened.
void cible_introuvable(MainFrame& f, const db::Tournoi& ts, const transfert::Note& note,
                       const transfert::Etat& e) {
  const fs::path chemin = ts.path();
  std::string lieux;
  for (const fs::path& lieu : transfert::lieux_cible(ts, note)) lieux += "\n- " + lieu.string();
  const std::string texte =
      "Le transfert de " + note.nom + " de « " + ts.nom() + " » vers « " + e.nom_cible +
      " » a été interrompu (arrêt du programme), et « " + e.nom_cible + " » est introuvable : " + note.nom +
      " est toujours dans « " + ts.nom() + " », mais rien ne dit si « " + e.nom_cible +
      " » l'a reçu. Vérifiez-le à son ouverture et retirez-le de l'un des deux s'il y est "
      "aussi.\n\nCherché :" +
      lieux;
  app::journal().avertissement(note.nom + " : transfert interrompu, destination introuvable" + lieux);
  wxMessageBox(wx(texte), wx(std::string(TITRE) + " - Transfert"), wxOK | wxICON_WARNING, &f);
  transfert::oublier(chemin);
}

}  // namespace

void MainFrame::reprendre_transfert(Page* source) {
  db::Tournoi* ts = joueurs::tournoi_de(source);
  if (!ts || ts->lecture_seule()) return;
  const std::optional<transfert::Note> note = transfert::lire(ts->path());
  if (!note) return;
  transfert::Etat e;
  try {
    e = transfert::juger(*ts, *note);
  } catch (const std::exception& ex) {
    return app::journal().avertissement(note->nom + " : transfert interrompu non vérifié (" + ex.what() +
                                        ")");
  }
  if (!e.dans_source) return transfert::oublier(ts->path());
  if (e.dans_cible) return finir_transfert(*this, source, *note, e);
  if (!e.trouvee) return cible_introuvable(*this, *ts, *note, e);
  const std::string debut = "Transfert de " + note->nom + " vers « " + e.nom_cible + " » interrompu ";
  const std::string seul = " : reste dans « " + ts->nom() + " » seulement";
  if (e.ecriture_coupee) {
    // SQLite undoes the cut write at the destination's next opening: the card never lands there.
    app::journal().avertissement(note->nom + " : transfert interrompu dans l'écriture de " +
                                 e.trouvee->string() + " (son journal SQLite est à défaire)" + seul);
    status->set_info(debut + "pendant l'écriture de « " + e.nom_cible + " »" + seul);
    return transfert::oublier(ts->path());
  }
  if (!e.illisible.empty()) {
    // Judged at the next opening, once the destination can be read.
    app::journal().avertissement(note->nom + " : transfert interrompu non vérifié, " + e.trouvee->string() +
                                 " illisible (" + e.illisible + ")");
    return status->set_info(debut + ": « " + e.nom_cible +
                            " » illisible pour l'instant, vérifié à la prochaine ouverture");
  }
  status->set_info(debut +
                   (e.defaite ? "après son écriture, défaite depuis dans « " + e.nom_cible + " »"
                              : std::string("avant son écriture")) +
                   seul);
  transfert::oublier(ts->path());
}

}  // namespace qovi::app::mainframe
