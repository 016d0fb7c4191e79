#include "publish_dialog/dialogue_publier.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "aides/icones.h"
#include "bureau.h"
#include "evenement/hote.h"
#include "possession.h"
#include "publish_dialog/tournois_brisquel.h"
#include "texte_ui.h"
#include "web/site_brisquel/cible.h"

namespace common3::ui {

namespace {

const wxColour ROUGE{200, 0, 0};
const wxColour ORANGE_PUBLICATION{200, 110, 0};

const char* const AIDE_NETTOYER =
    "Adresse, code postal, téléphone, e-mail, commentaire, montants réglé et dû retirés d'une copie du "
    "fichier, envoyée à sa place (le tournoi n'est pas modifié). Réglage du tournoi, commun à qovi et "
    "qoviweb.";
const char* const AIDE_MANUEL =
    "Impose le classement de QOVI sur le site fédéral, pour des départages que Dade ne calcule pas de la "
    "même "
    "façon. Dans la copie envoyée seulement : 1er départage = Manuel ; les tables fixes y sont écrasées (le "
    "tournoi n'est pas modifié). Réglage du tournoi, commun à qovi et qoviweb.";

wxString traduit_wx(const std::string& texte) { return wx(traduit(texte)); }

// The dialogs always name the standard site; only the warning names the one targeted.

// A folder target's pages are a local folder, which no browser is asked to show.
void ouvrir(const std::string& adresse) {
  if (adresse.starts_with("file:"))
    bureau().ouvrir_dossier(web::site_brisquel::_chemin_fichier(adresse));
  else
    bureau().ouvrir_adresse(adresse);
}

bool toutes_cochees(const std::vector<wxCheckBox*>& cases) {
  return std::all_of(cases.begin(), cases.end(), [](const wxCheckBox* c) { return c->GetValue(); });
}

}  // namespace

DialoguePublier::DialoguePublier(wxWindow* parent, ControleurPublication& publication_,
                                 const std::string& titre)
    : wxDialog(parent, wxID_ANY, wx(titre + traduit(" - Publier")), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      publication(publication_) {
  const bool configure = publication.brisquel_configure();
  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  if (web::site_brisquel::autre_site()) {
    avertissement = cree<wxStaticText>(
        this, wxID_ANY,
        wx(traduit("⚠ Publication vers ") + web::site_brisquel::nom() + traduit(", pas vers ") +
           web::site_brisquel::nom_defaut() + " ([brisquel] site de qovi.xni)"));
    avertissement->SetFont(GetFont().Bold());
    avertissement->SetForegroundColour(ROUGE);
    colonne->Add(avertissement, 0, wxLEFT | wxRIGHT | wxTOP, 12);
  }
  colonne->Add(grille(configure), 1, wxEXPAND | wxALL, 12);
  if (lignes.empty()) {
    sans_tournoi =
        cree<wxStaticText>(this, wxID_ANY, traduit_wx("Aucun tournoi (fichier introuvable ou non ouvert)"));
    colonne->Add(sans_tournoi, 0, wxALL, 12);
  }
  if (!configure) {
    sans_compte = cree<wxStaticText>(
        this, wxID_ANY,
        wx(web::site_brisquel::nom_defaut() +
           traduit(" : identifiant ou mot de passe de l'événement absent ([brisquel] event_id et "
                   "event_pass d'event.xni)")));
    sans_compte->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    colonne->Add(sans_compte, 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
  }
  colonne->Add(liens(configure, titre), 0, wxLEFT | wxRIGHT, 12);
  if (publication.automatique()) {
    const int periode = publication.periode();
    const std::string texte =
        periode != 0 ? traduit("Publication automatique : toutes les ") + std::to_string(periode / 60) +
                           traduit(" min (tous les tournois vers ") + web::site_brisquel::nom_defaut() + ")"
                     : traduit("Pas de publication automatique (auto_publish d'event.xni)");
    automatique = cree<wxStaticText>(this, wxID_ANY, wx(texte));
    colonne->Add(automatique, 0, wxALL, 12);
  } else {
    colonne->AddSpacer(12);
  }
  auto* boutons = cree<wxStdDialogButtonSizer>();
  boutons->SetAffirmativeButton(cree<wxButton>(this, wxID_OK, traduit_wx("Publier")));
  boutons->SetCancelButton(cree<wxButton>(this, wxID_CANCEL, traduit_wx("Annuler")));
  boutons->Realize();
  colonne->Add(boutons, 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(colonne);
  SetMinSize(GetSize());
  CentreOnParent();
}

wxFlexGridSizer* DialoguePublier::grille(bool configure) {
  auto* g = cree<wxFlexGridSizer>(5, 6, 18);
  const auto gras = [this](const std::string& texte) {
    auto* libelle = cree<wxStaticText>(this, wxID_ANY, wx(texte));
    libelle->SetFont(GetFont().Bold());
    return libelle;
  };
  for (const std::string& entete :
       {traduit("Tournoi"), web::site_brisquel::nom_defaut(), traduit("Site fédéral"),
        traduit("Sans données privées"), traduit("Départage manuel")})
    g->Add(gras(entete), 0, wxALIGN_CENTER_VERTICAL);
  for (const auto& t : publication.tournois()) ligne(g, t, configure);

  std::vector<wxCheckBox*> site_actives;
  std::vector<wxCheckBox*> ffe_actives;
  for (const auto& l : lignes) {
    if (l.site->IsEnabled()) site_actives.push_back(l.site);
    if (l.ffe->IsEnabled()) ffe_actives.push_back(l.ffe);
  }
  g->Add(gras(traduit("Tous")), 0, wxALIGN_CENTER_VERTICAL);
  for (auto [cases, tous] : {std::pair{&site_actives, &tous_site}, std::pair{&ffe_actives, &tous_ffe}}) {
    if (cases->size() >= 2) {
      *tous = _case_tous(*cases);
      g->Add(*tous, 0, wxALIGN_CENTER_VERTICAL);
    } else {
      g->AddStretchSpacer();
    }
  }
  g->AddStretchSpacer();
  g->AddStretchSpacer();
  return g;
}

void DialoguePublier::ligne(wxFlexGridSizer* g, const TournoiAPublier& t, bool configure) {
  const std::string adresse = publication.adresse_ffe(t.tag);
  auto* oeil = cree<wxBitmapButton>(this, wxID_ANY, icones::icone_oeil(16), wxDefaultPosition, wxDefaultSize,
                                    wxBORDER_NONE);
  oeil->Enable(!adresse.empty());
  oeil->SetToolTip(adresse.empty() ? traduit_wx("Pas de n° d'homologation pour ce tournoi dans event.xni")
                                   : traduit_wx("Voir le tournoi sur le site fédéral : ") + wx(adresse));
  oeil->Bind(wxEVT_BUTTON, [adresse](wxCommandEvent&) { ouvrir(adresse); });

  std::string texte = t.tag + "  (" + t.fichier + ")";
  const std::string ecart = publication.ecart_homologation(t.tag);
  if (!ecart.empty()) texte += "  ⚠";
  auto* nom = cree<wxStaticText>(this, wxID_ANY, wx(texte));
  if (!ecart.empty()) {
    nom->SetForegroundColour(ORANGE_PUBLICATION);
    nom->SetToolTip(wx(ecart + traduit(" : le site fédéral reçoit l'envoi avec celui de l'événement, ") +
                       web::site_brisquel::nom_defaut() + traduit(" affiche celui du fichier")));
  }
  auto* tournoi = cree<wxBoxSizer>(wxHORIZONTAL);
  tournoi->Add(oeil, 0, wxALIGN_CENTER_VERTICAL);
  tournoi->AddSpacer(4);
  tournoi->Add(nom, 0, wxALIGN_CENTER_VERTICAL);
  g->Add(tournoi, 0, wxALIGN_CENTER_VERTICAL);

  const auto boite = [&](const std::string& libelle, bool valeur, bool actif, const char* aide) {
    auto* c = cree<wxCheckBox>(this, wxID_ANY, wx(libelle));
    c->SetValue(valeur);
    c->Enable(actif);
    if (aide) c->SetToolTip(traduit_wx(aide));
    g->Add(c, 0, wxALIGN_CENTER_VERTICAL);
    return c;
  };
  auto* site_ = boite("", configure, configure, nullptr);
  auto* ffe = boite(
      !t.mdp      ? traduit("pas de mot de passe")
      : t.modifie ? traduit("modifié")
                  : "",
      t.mdp && t.modifie, t.mdp,
      t.mdp ? nullptr : "Pas de mot de passe pour ce tournoi dans event.xni : pas d'envoi au site fédéral");
  auto* nettoyer = boite("", t.nettoyer, t.mdp, AIDE_NETTOYER);
  const bool manuel_initial = publication.departage_manuel(t.tag);
  auto* manuel = boite("", manuel_initial, t.mdp, AIDE_MANUEL);
  lignes.push_back({t.tag, site_, ffe, nettoyer, t.nettoyer, nom, oeil});
  manuels.push_back({t.tag, manuel, manuel_initial});
}

wxSizer* DialoguePublier::liens(bool configure, const std::string& titre) {
  bouton_tournois =
      cree<wxButton>(this, wxID_ANY, wx(traduit("Tournois sur ") + web::site_brisquel::nom_defaut() + "..."));
  bouton_tournois->Enable(configure);
  bouton_tournois->SetToolTip(wx(traduit("Tournois de l'événement présents sur ") +
                                 web::site_brisquel::nom_defaut() +
                                 traduit(" ; retirer ceux qui ne doivent plus être affichés")));
  bouton_tournois->Bind(wxEVT_BUTTON, [this, titre](wxCommandEvent&) { _tournois_brisquel(titre); });

  const std::string adresse = publication.adresse_brisquel();
  bouton_voir = cree<wxButton>(this, wxID_ANY, wx(traduit("Voir sur ") + web::site_brisquel::nom_defaut()));
  bouton_voir->Enable(!adresse.empty());
  bouton_voir->SetToolTip(adresse.empty()
                              ? traduit_wx("Pas d'identifiant d'événement ([brisquel] event_id d'event.xni)")
                              : wx(adresse));
  bouton_voir->Bind(wxEVT_BUTTON, [adresse](wxCommandEvent&) { ouvrir(adresse); });

  auto* rang = cree<wxBoxSizer>(wxHORIZONTAL);
  rang->Add(bouton_tournois);
  rang->AddSpacer(8);
  rang->Add(bouton_voir);
  return rang;
}

wxCheckBox* DialoguePublier::_case_tous(const std::vector<wxCheckBox*>& cases) {
  auto* tous = cree<wxCheckBox>(this, wxID_ANY, wxString());
  tous->SetValue(toutes_cochees(cases));
  tous->Bind(wxEVT_CHECKBOX, [cases, tous](wxCommandEvent&) {
    for (auto* c : cases) c->SetValue(tous->GetValue());
  });
  for (auto* c : cases)
    c->Bind(wxEVT_CHECKBOX, [cases, tous](wxCommandEvent& e) {
      e.Skip();
      tous->SetValue(toutes_cochees(cases));
    });
  return tous;
}

void DialoguePublier::_tournois_brisquel(const std::string& titre) {
  DialogueTournoisBrisquel dialogue(this, publication, titre);
  dialogue.ShowModal();
}

std::pair<std::vector<std::string>, std::vector<std::string>> DialoguePublier::choix() const {
  std::pair<std::vector<std::string>, std::vector<std::string>> choisis;
  for (const auto& l : lignes) {
    if (l.site->IsEnabled() && l.site->GetValue()) choisis.first.push_back(l.tag);
    if (l.ffe->IsEnabled() && l.ffe->GetValue()) choisis.second.push_back(l.tag);
  }
  return choisis;
}

void DialoguePublier::enregistrer_options() {
  for (const auto& l : lignes)
    if (l.nettoyer->IsEnabled() && l.nettoyer->GetValue() != l.nettoyer_initial)
      publication.definir_nettoyage(l.tag, l.nettoyer->GetValue());
  for (const auto& m : manuels)
    if (m.manuel->IsEnabled() && m.manuel->GetValue() != m.initial)
      publication.definir_departage_manuel(m.tag, m.manuel->GetValue());
}

std::optional<ChoixPublication> choisir_publication(wxWindow* parent, ControleurPublication& publication,
                                                    const std::string& titre) {
  DialoguePublier dialogue(parent, publication, titre);
  if (dialogue.ShowModal() != wxID_OK) return std::nullopt;
  dialogue.enregistrer_options();
  auto [site, ffe] = dialogue.choix();
  return ChoixPublication{std::move(site), std::move(ffe)};
}

}  // namespace common3::ui
