/*
 * Edits the settings of the HTML editions. The controls start from db::rapports(), the settings in
 * force, and enregistrer() sends their values two ways: to the configuration, which it saves, and
 * to db::definir_rapports(), which applies them at once. The style sheet is held as a path in the
 * css field, typed, picked with choisir_css() or filled by enregistrer_modele(). That last one
 * writes its file straight away, whether or not the page is saved afterwards.
 */
#include "options/preferences/page_rapports.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/dialogues/boites.h"
#include "choix_fichiers.h"
#include "options/commun.h"
#include "possession.h"
#include "reference/qovidata.h"
#include "services/reglages/config.h"
#include "traduction.h"
#include "xni/unicode.h"

namespace qovi::forms::options {

namespace fs = std::filesystem;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;
using nlohmann::json;

namespace {

// A path typed or pasted with blanks around it still works, and a field of blanks alone becomes
// empty, which means the default style.
std::string nettoye(const wxString& texte) { return std::string(common3::xni::trim(utf8(texte))); }

}  // namespace

PageRapports::PageRapports(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  const db::Rapports r = db::rapports();
  // The control keeps the number between LIGNES_MIN and LIGNES_MAX, so enregistrer() need not
  // check it.
  lignes = cree<wxSpinCtrl>(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                            db::LIGNES_MIN, db::LIGNES_MAX, r.lignes);
  wxString aide =
      _("Nombre de lignes du tableau par page : saut de page, titre et en-têtes répétés (défaut : {n})");
  // The number goes in after the translation, so that the translated sentence can place {n} where
  // it likes.
  aide.Replace(wx("{n}"), wx(std::to_string(db::LIGNES_PAR_PAGE)));
  lignes->SetToolTip(aide);
  pagine = cree<wxCheckBox>(this, wxID_ANY, _("Saut de page toutes les"));
  pagine->SetValue(r.pagine);
  pagine->SetToolTip(_("Décoché : pas de saut de page, tout le tableau d'un seul tenant"));
  // Without page breaks the count has no use and is greyed, but it keeps its value and is still
  // saved.
  pagine->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { lignes->Enable(pagine->GetValue()); });
  // SetValue() sends no event, so the handler above has not run and the first state is set by
  // hand.
  lignes->Enable(r.pagine);
  auto* unite = cree<wxStaticText>(this, wxID_ANY, _("lignes"));
  a23 = cree<wxCheckBox>(this, wxID_ANY, _("Colonne A23 (score ajusté d'avant 2024, calcul de Dade)"));
  a23->SetValue(r.a23);
  a23->SetToolTip(
      _("Classement et grille américaine : score où chaque ronde non jouée compte pour une nulle "
        "(règles FIDE d'avant 2024)"));
  sa = cree<wxCheckBox>(this, wxID_ANY, _("Colonne SA (score ajusté, FIDE 2024)"));
  sa->SetValue(r.sa);
  sa->SetToolTip(_("Classement et grille américaine : score ajusté des règles FIDE 2024 (ABH)"));
  // The entries follow the order of GRISES, which turns a setting into an index here and an index
  // into a setting in enregistrer(). A setting of 3, for instance, selects the third entry, index
  // 2.
  wxArrayString grises;
  grises.Add(_("Aucune"));
  grises.Add(_("Une ligne sur 2"));
  grises.Add(_("Une ligne sur 3"));
  grise = cree<wxRadioBox>(this, wxID_ANY, _("Lignes grisées"), wxDefaultPosition, wxDefaultSize, grises, 1,
                           wxRA_SPECIFY_COLS);
  grise->SetSelection(static_cast<int>(std::find(GRISES.begin(), GRISES.end(), r.grise) - GRISES.begin()));
  grise->SetToolTip(_("Fond gris d'une ligne sur 2 ou sur 3 pour suivre les lignes à la lecture"));

  auto* boite = cree<wxStaticBoxSizer>(wxVERTICAL, this, _("Feuille de style"));
  // The controls inside the frame are children of the static box, not of the page.
  wxWindow* cadre = boite->GetStaticBox();
  css = cree<wxTextCtrl>(cadre, wxID_ANY, wx(r.css));
  css->SetToolTip(
      _("Fichier CSS ajouté au style par défaut de toutes les éditions HTML : ses règles l'emportent, "
        "il suffit d'y mettre celles à changer. Vide : style par défaut."));
  auto* parcourir = cree<wxButton>(cadre, wxID_ANY, _("Parcourir..."));
  parcourir->Bind(wxEVT_BUTTON, &PageRapports::choisir_css, this);
  auto* effacer = cree<wxButton>(cadre, wxID_ANY, _("Effacer"));
  // This empties the field alone. The setting changes when the page is saved.
  effacer->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { css->SetValue(wxString()); });
  auto* modele = cree<wxButton>(cadre, wxID_ANY, _("Enregistrer le style par défaut..."));
  modele->SetToolTip(_("Écrit le style par défaut dans un fichier CSS, comme point de départ"));
  modele->Bind(wxEVT_BUTTON, &PageRapports::enregistrer_modele, this);
  auto* info = cree<wxStaticText>(
      this, wxID_ANY,
      _("Pour tous les tournois : listes, appariements, classement, grille américaine, prix."));
  griser(info);

  auto* premiere = cree<wxBoxSizer>(wxHORIZONTAL);
  premiere->Add(pagine, 0, wxALIGN_CENTER_VERTICAL);
  premiere->Add(lignes, 0, wxLEFT, 6);
  premiere->Add(unite, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
  auto* ligne_css = cree<wxBoxSizer>(wxHORIZONTAL);
  ligne_css->Add(css, 1, wxALIGN_CENTER_VERTICAL);
  ligne_css->Add(parcourir, 0, wxLEFT, 6);
  ligne_css->Add(effacer, 0, wxLEFT, 6);
  boite->Add(ligne_css, 0, wxEXPAND | wxALL, 6);
  boite->Add(modele, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
  auto* racine = cree<wxBoxSizer>(wxVERTICAL);
  racine->Add(premiere, 0, wxALL, 12);
  racine->Add(a23, 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
  racine->Add(sa, 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
  racine->Add(grise, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  racine->Add(boite, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  racine->Add(info, 0, wxLEFT | wxRIGHT, 12);
  SetSizer(racine);
}

void PageRapports::choisir_css(wxCommandEvent&) {
  // The dialog opens on the folder and name of the current sheet; an empty field gives an empty
  // folder and name.
  const fs::path actuel = nettoye(css->GetValue());
  common3::ui::DemandeFichier demande{utf8(_("Feuille de style des éditions")), actuel.parent_path(),
                                      actuel.filename().string(), utf8(_("Feuille de style (*.css)|*.css"))};
  // A cancelled dialog returns nothing and the field keeps its path.
  if (const auto choisi = common3::ui::choix_fichiers().ouvrir(this, demande))
    css->SetValue(wx(choisi->string()));
}

// Proposes the fixed name editions.css in the current sheet's folder, so the name of a sheet
// already in use is not the one suggested.
void PageRapports::enregistrer_modele(wxCommandEvent&) {
  // Read before the dialog opens, and used again at the end to decide whether the field may be
  // filled.
  const std::string actuel = nettoye(css->GetValue());
  common3::ui::DemandeFichier demande{utf8(_("Enregistrer le style par défaut")),
                                      fs::path(actuel).parent_path(), "editions.css",
                                      utf8(_("Feuille de style (*.css)|*.css"))};
  const auto chemin = common3::ui::choix_fichiers().enregistrer(this, demande);
  if (!chemin) return;
  // A failed write is shown with the file and the reason, and the method returns before it touches
  // the field.
  try {
    db::qovidata::ecrire_texte(*chemin, db::style_modele());
  } catch (const std::system_error& e) {
    wxString message = _("Impossible d'écrire {fichier} : {erreur}");
    message.Replace(wx("{fichier}"), wx(chemin->string()));
    message.Replace(wx("{erreur}"), wx(e.what()));
    error(this, message);
    return;
  }
  // The new file becomes the style sheet when none was set. A path already there is kept, so
  // saving a model does not replace the user's own sheet.
  if (actuel.empty()) css->SetValue(wx(chemin->string()));
}

void PageRapports::enregistrer() {
  app::Config& c = app::config();
  c.set("rapport_pagine", pagine->GetValue());
  c.set("rapport_lignes", lignes->GetValue());
  c.set("rapport_a23", a23->GetValue());
  c.set("rapport_sa", sa->GetValue());
  // The value is stored, not the index: 3 rather than 2 for one line in three.
  c.set("rapport_grise", GRISES.at(grise->GetSelection()));
  c.set("rapport_css", nettoye(css->GetValue()));
  c.save();
  // The values are read back from the configuration through their JSON text, so what is applied is
  // what was stored.
  const auto relu = [&c](const char* cle) { return json::parse(c.get(cle).dump()); };
  // The arguments go by position, with the line count first and the page break fifth. This is not
  // the order of the fields in db::Rapports, which starts with the page break, so a swap of two
  // flags would compile unnoticed.
  db::definir_rapports({relu("rapport_lignes"), relu("rapport_a23"), relu("rapport_sa"),
                        relu("rapport_grise"), relu("rapport_pagine"), relu("rapport_css")});
}

}  // namespace qovi::forms::options
