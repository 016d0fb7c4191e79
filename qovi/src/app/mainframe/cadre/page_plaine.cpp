/*
 * Builds the panel that shows one tournament as a title, a summary line, a read-out of its players
 * and a status strip. The constructor takes ownership of the tournament first, then reads
 * everything from it once, so the labels and the list are a snapshot that later changes do not
 * update. The remaining methods forward to the same tournament.
 */
#include "mainframe/cadre/page_plaine.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <fmt/format.h>

#include "fichier/tournoi.h"
#include "mainframe/joueurs/textes.h"
#include "possession.h"
#include "status_strip/tournoi_status_strip.h"
#include "texte_ui.h"

namespace qovi::app::mainframe {

using common3::ui::cree;
using common3::ui::wx;

namespace {

std::string champ(const db::Joueur& j, const char* nom) {
  // A key the player's record lacks gives an empty cell instead of an error.
  const auto it = j.fiche.find(nom);
  return it == j.fiche.end() ? std::string() : db::texte(it->second);
}

wxListCtrl* liste_joueurs(wxWindow* parent, const db::Tournoi& t) {
  auto* liste =
      cree<wxListCtrl>(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_HRULES);
  const std::pair<const char*, int> colonnes[] = {
      {"Ref", 50}, {"Nom", 240}, {"Elo", 60}, {"Club", 220}, {"Points", 60}};
  // Columns are numbered from 0 in table order; the `SetItem` calls below rely on it, Elo being 2.
  for (int i = 0; const auto& [titre, largeur] : colonnes)
    liste->InsertColumn(i++, wx(titre), wxLIST_FORMAT_LEFT, largeur);
  const int r = t.ronde_active();
  for (long ligne = 0; const db::Joueur* j : t.liste_joueurs()) {
    liste->InsertItem(ligne, wx(std::to_string(j->ref)));
    liste->SetItem(ligne, 1, wx(j->nom_complet()));
    liste->SetItem(ligne, 2, wx(champ(*j, "Elo")));
    liste->SetItem(ligne, 3, wx(champ(*j, "Club")));
    // The `g` format drops useless zeros: 4.0 shows as 4, 3.5 stays 3.5.
    liste->SetItem(ligne, 4, wx(fmt::format("{:g}", j->points(r))));
    ++ligne;
  }
  return liste;
}

}  // namespace

PagePlaine::PagePlaine(wxWindow* parent, std::unique_ptr<db::Tournoi> tournoi)
    : wxPanel(parent), t(std::move(tournoi)) {
  auto* titre = cree<wxStaticText>(this, wxID_ANY, wx(t->nom()));
  titre->SetFont(titre->GetFont().Scaled(1.3f).Bold());
  const std::size_t n = t->liste_joueurs().size();
  const std::string resume =
      fmt::format("{} joueur{} - ronde {} sur {}", n, joueurs::pluriel(static_cast<int>(n)),
                  t->ronde_active(), t->nbr_rondes());
  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(titre, 0, wxLEFT | wxRIGHT | wxTOP, 12);
  boite->Add(cree<wxStaticText>(this, wxID_ANY, wx(resume)), 0, wxALL, 12);
  boite->Add(liste_joueurs(this, *t), 1, wxEXPAND | wxLEFT | wxRIGHT, 12);
  auto* status = cree<TournoiStatusStrip>(this);
  status->update(*t);
  boite->Add(status, 0, wxEXPAND | wxTOP, 8);
  SetSizer(boite);
}

// Defined here because the header only forward-declares `db::Tournoi`, and `unique_ptr` needs the
// complete type to delete it.
PagePlaine::~PagePlaine() = default;

std::string PagePlaine::nom_fichier() const { return t->nom_fichier(); }
std::string PagePlaine::path() const { return t->path().string(); }
void PagePlaine::fermer() { t->close(); }

}  // namespace qovi::app::mainframe
