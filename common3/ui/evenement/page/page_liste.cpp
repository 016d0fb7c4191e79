// The Tournois sub-tab: the list of the event's tournaments, adding files to it and the actions on a row.
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/utils.h>

#include <filesystem>
#include <map>
#include <set>

#include "aides_page.h"
#include "choix_fichiers.h"
#include "evenement/constantes_page.h"
#include "evenement/tournois/tournoi_dialogue.h"
#include "evenement/tournois/tournois_evenement.h"
#include "page_evenement.h"
#include "web/site_brisquel/cible.h"

namespace common3::ui {

using namespace page;

namespace {

// Paths are compared as the platform does: without case folding on Linux.
std::string cle(const std::string& chemin) {
  // The path is made absolute from the current directory, then "." and ".." are resolved in the
  // text alone: "/a/b/../c.dade" gives "/a/c.dade". Links are not followed, so two links to one
  // file have different keys.
  return std::filesystem::absolute(chemin).lexically_normal().string();
}

// Gives -1 when no row is selected; callers test for that before using the result as an index.
long premiere_selection(wxListCtrl* liste) {
  return liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

}  // namespace

// Each pair is compared once, with j after i, so three tournaments sharing a tag give three
// messages. Names that differ can still collide, since it is their tags that are compared.
std::vector<std::string> collisions_site(const Evenement& ev) {
  std::vector<std::string> messages;
  for (std::size_t i = 0; i < ev.tournois.size(); ++i)
    for (std::size_t j = i + 1; j < ev.tournois.size(); ++j) {
      const std::string f = web::site_brisquel::tag_fichier(ev.tournois[i].nom);
      if (f != web::site_brisquel::tag_fichier(ev.tournois[j].nom)) continue;
      std::string texte = traduit(
          "« {a} » et « {b} » donneraient le même fichier sur Brisquel (t_{f}.json) : changez l'un des deux "
          "noms courts.");
      // Marks are looked up by name in the translated sentence, so a translation may place them in
      // another order; one that is not found is skipped.
      for (const auto& [marque, valeur] : {std::pair<std::string, std::string>{"{a}", ev.tournois[i].nom},
                                           {"{b}", ev.tournois[j].nom},
                                           {"{f}", f}})
        if (const auto pos = texte.find(marque); pos != std::string::npos)
          texte.replace(pos, marque.size(), valeur);
      messages.push_back(std::move(texte));
    }
  return messages;
}

void EvenementPage::_signaler_collisions() {
  if (const auto messages = collisions_site(ev); !messages.empty())
    hote.erreur(this, joindre(messages, "\n"));
}

// Rebuilds the list from ev.tournois, row k being tournament k; the actions on a row rely on this
// to use the row number as an index. Deleting the items loses the selection, so callers pass the
// row to select again. A value outside the list, such as the default -1, selects nothing.
void EvenementPage::_remplir(long selection) {
  liste->DeleteAllItems();
  for (std::size_t k = 0; k < ev.tournois.size(); ++k) {
    const auto& t = ev.tournois[k];
    const long i = static_cast<long>(k);
    const std::string chemin_t = ev.chemin_tournoi(t);
    liste->InsertItem(i, wx(t.nom));
    liste->SetItem(i, 1, wx(t.fichier));
    liste->SetItem(i, 2, wx(t.numero));
    const int etat = etat_mot_de_passe(t.mot_de_passe, mot_de_passe_range(hote, chemin_t));
    std::string masque;
    // One bullet per character, counted on the wide string: counting UTF-8 bytes would give two
    // for "é".
    for (std::size_t n = wx(t.mot_de_passe).length(); n > 0; --n) masque += "•";
    liste->SetItem(
        i, 3, wx(etat == MDP_DIFFERENT ? sans_blancs(masque + " " + std::string(SIGNE_DIFFERENT)) : masque));
    liste->SetItem(i, 4, tr(t.affiche ? "Oui" : "Non"));
    liste->SetItem(i, 5, wx(t.couleur));
    liste->SetItem(i, 6, t.ordre != 0 ? wx(std::to_string(t.ordre)) : wxString());
    if (!t.couleur.empty()) liste->SetItemBackgroundColour(i, wxColour(wx(t.couleur)));
    if (!fichier_existe(chemin_t)) liste->SetItemTextColour(i, *wxRED);
  }
  if (selection >= 0 && selection < liste->GetItemCount()) {
    liste->SetItemState(selection, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    liste->EnsureVisible(selection);
  }
  // Must come after the selection is restored, because the buttons' state is read from the list.
  _etat_boutons();
}

void EvenementPage::_etat_boutons() {
  const bool choisi = premiere_selection(liste) >= 0;
  for (auto* bouton : boutons_selection) bouton->Enable(choisi);
}

// Adds each file not yet in the event and goes on after a failure, collecting the reasons for one
// message at the end. Files are recognised by their cle, so two spellings of one path count as the
// same tournament.
void EvenementPage::_ajouter(const std::vector<std::string>& fichiers) {
  // Tournaments already open in the program are used as they are in memory, not opened a second
  // time, and they are not closed here.
  std::map<std::string, std::shared_ptr<TournoiLu>> ouverts;
  if (hote.tournois_ouverts)
    for (auto& t : hote.tournois_ouverts()) ouverts[cle(t->path())] = t;
  std::set<std::string> presents;
  for (const auto& t : ev.tournois) presents.insert(cle(ev.chemin_tournoi(t)));
  std::vector<std::string> refus;
  {
    // The block limits the busy cursor to the reading; it is gone before any error message is
    // shown.
    wxBusyCursor occupe;
    for (const auto& f : fichiers) {
      try {
        const std::string k = cle(f);
        if (presents.count(k)) continue;
        if (const auto it = ouverts.find(k); it != ouverts.end()) {
          ev.tournois.push_back(depuis_tournoi(*it->second, ev, f, hote.mot_de_passe(*it->second)));
        } else {
          auto t = hote.ouvrir_tournoi(f);
          // Closes the tournament on every way out, including an exception from depuis_tournoi.
          // Being declared after t, the guard is destroyed first, while the tournament still
          // exists.
          struct Fermeture {
            TournoiLu& t;
            ~Fermeture() { t.close(); }
          } fermeture{*t};
          ev.tournois.push_back(depuis_tournoi(*t, ev, f, hote.mot_de_passe(*t)));
        }
        // Recorded only once the tournament is added. A path given twice in the same call is then
        // skipped the second time, while one that failed is not taken for present.
        presents.insert(k);
      } catch (const std::exception& e) {
        refus.push_back(f + " : " + e.what());
      }
    }
  }
  _remplir(static_cast<long>(ev.tournois.size()) - 1);
  modifie(true);
  if (!refus.empty()) hote.erreur(this, traduit("Tournois non ajoutés :") + "\n\n" + joindre(refus, "\n"));
  _signaler_collisions();
}

void EvenementPage::_ajouter_fichiers() {
  const std::string dossier = ev.dossier().empty() ? hote.dossier_tournois() : ev.dossier();
  const auto choisis =
      choix_fichiers().ouvrir_plusieurs(this, {traduit("Tournois à ajouter"), dossier, "", FILTRE_DADE});
  if (choisis.empty()) return;
  std::vector<std::string> chemins;
  for (const auto& c : choisis) chemins.push_back(c.string());
  _ajouter(chemins);
}

void EvenementPage::_ajouter_ouverts() {
  // The event's own waiting list may be open beside its tournaments: it is none of them, and every phone
  // would list it.
  const std::string attente = ev.chemin.empty() ? "" : cle(ev.chemin_registre());
  std::vector<std::string> chemins;
  // An event without a path has no waiting list to leave out: attente is empty and every open
  // tournament passes.
  for (const auto& t : hote.tournois_ouverts())
    if (attente.empty() || cle(t->path()) != attente) chemins.push_back(t->path());
  // Also reached when the waiting list was the only thing open.
  if (chemins.empty()) {
    hote.erreur(this, traduit("Aucun tournoi ouvert."));
    return;
  }
  _ajouter(chemins);
}

// The event's entry is replaced only on OK; cancelling leaves both the event and its modified
// state as they were.
void EvenementPage::_modifier() {
  const long i = premiere_selection(liste);
  if (i < 0) return;
  TournoiEvenementDialog dialogue(this, hote, ev, static_cast<std::size_t>(i));
  if (dialogue.ShowModal() != wxID_OK) return;
  ev.tournois[static_cast<std::size_t>(i)] = dialogue.tournoi();
  modifie(true);
  _remplir(i);
}

void EvenementPage::_retirer() {
  const long i = premiere_selection(liste);
  if (i < 0) return;
  ev.tournois.erase(ev.tournois.begin() + i);
  modifie(true);
  // Selects the row that takes the removed one's place, or the new last row. Removing index 2 of 3
  // gives min(2, 1) = 1; removing the only row gives -1, so no selection.
  _remplir(std::min(i, static_cast<long>(ev.tournois.size()) - 1));
}

void EvenementPage::_deplacer(int sens) {
  const long i = premiere_selection(liste);
  const long j = i + sens;
  // i needs its own test: with no selection and sens = 1, j would be 0 and look valid.
  if (i < 0 || j < 0 || j >= static_cast<long>(ev.tournois.size())) return;
  std::swap(ev.tournois[static_cast<std::size_t>(i)], ev.tournois[static_cast<std::size_t>(j)]);
  modifie(true);
  _remplir(j);
}

// Missing files are reported but do not stop the others from being opened; both lists keep the
// event's order.
void EvenementPage::_ouvrir_tournois() {
  std::vector<std::string> presents;
  std::vector<std::string> manquants;
  for (const auto& t : ev.tournois) {
    const std::string chemin_t = ev.chemin_tournoi(t);
    (fichier_existe(chemin_t) ? presents : manquants).push_back(chemin_t);
  }
  if (!manquants.empty())
    hote.erreur(this, traduit("Fichiers introuvables :") + "\n\n" + joindre(manquants, "\n"));
  if (hote.ouvrir_tournois) hote.ouvrir_tournois(presents);
}

}  // namespace common3::ui
