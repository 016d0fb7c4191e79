/*
 * Puts an "Appliquer" button into a generic model bar and links that bar to the rules field of an
 * event page. Saving goes from the field to a model: the typed lines and the event's tournaments
 * are generalised into ranks. Applying goes the other way, turning the chosen model into concrete
 * lines for the same tournaments and writing them into the field. Both directions read the page
 * when they run, so they see unsaved typing and the current tournament list.
 */
#include "evenement/barre_regles.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "avis/user_notices.h"
#include "evenement/page/aides_page.h"
#include "evenement/page/page_evenement.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms {

namespace rt = db::rule_templates;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

namespace {

const std::string TITRE = "Modèles de règles";

// The initialiser is positional: the functions must stay in the order of Magasin's members.
template_bar::Magasin<rt::Modele> magasin_regles() {
  return {&rt::PREDEFINIS, &rt::lire,     &rt::lire_fichier, &rt::enregistrer,
          &rt::supprimer,  &rt::exporter, &rt::nom_valide,   &rt::chemin_fichier};
}

}  // namespace

BarreRegles::BarreRegles(wxWindow* parent, common3::ui::EvenementPage& page_, wxWindow* frame)
    : wxPanel(parent, wxID_ANY), page(page_) {
  barre = std::make_unique<template_bar::BarreModeles<rt::Modele>>(
      this, frame, magasin_regles(), TITRE,
      "Règles toutes prêtes : les tournois y sont désignés par leur rang (#1, #2...) ou par un motif (*U12*)",
      "Modèle de règles", std::string(rt::EXTENSION), [](std::string_view nom) { return rt::slug(nom); },
      [this](const std::string& nom) {
        // Runs when the bar needs the screen as a model, not at construction. With tournaments A
        // and B, "A ; elo >= 1800" is stored as "#1 ; elo >= 1800".
        return rt::generaliser(nom, common3::ui::page::lignes_non_vides(utf8(page.regles->GetValue())),
                               tournois());
      },
      [](const std::string&, const rt::Modele&) {});  // shown only when applied
  bt_appliquer = cree<wxButton>(this, wxID_ANY, wx("&Appliquer"));
  bt_appliquer->SetToolTip(
      wx("Remplacer les règles saisies par celles du modèle, pour les tournois de l'événement"));
  bt_appliquer->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { appliquer(); });
  // Index 2 places the button after the first two items the shared bar has already put in its own
  // sizer, so the bar must be built first.
  barre->sizer->Insert(2, bt_appliquer, 0, wxLEFT, 6);
  SetSizer(barre->sizer);
  barre->remplir();
}

void BarreRegles::changer_evenement(const common3::Evenement&) {
  // The choice is remembered by name before the reload, since its position in the list may change
  // once the models are read again.
  const std::string choisi = barre->nom_choisi();
  barre->charger();
  barre->remplir(choisi);
}

// Rebuilt at each call from the page's event. The order matters, because a model's #1 stands for
// the first entry.
rt::Tournois BarreRegles::tournois() const {
  rt::Tournois liste;
  for (const common3::TournoiEvenement& t : page.ev.tournois)
    liste.emplace_back(t.nom, page.ev.chemin_tournoi(t));
  return liste;
}

void BarreRegles::appliquer() {
  const rt::Application a = rt::appliquer(barre->modeles.at(barre->nom_choisi()), tournois());
  const std::string nouvelles = fmt::format("{}", fmt::join(a.regles, "\n"));
  const std::string saisies = utf8(page.regles->GetValue());
  // The question is skipped when the field holds only blank lines or already has exactly the
  // resulting text, as nothing would be lost. Any answer but Yes leaves the field untouched.
  if (!common3::ui::page::lignes_non_vides(saisies).empty() && saisies != nouvelles &&
      wxMessageBox(wx("Remplacer les règles saisies par celles du modèle ?"), wx(TITRE),
                   wxYES_NO | wxICON_QUESTION, this) != wxYES)
    return;
  page.regles->SetValue(wx(nouvelles));
  // Shown after the replacement: the remarks inform the user and do not hold back the lines that
  // were resolved.
  if (!a.remarques.empty())
    common3::ui::informer(this, "Modèle « " + barre->nom_choisi() + " »", a.remarques,
                          common3::ui::Niveau::ATTENTION, TITRE);
}

}  // namespace qovi::forms
