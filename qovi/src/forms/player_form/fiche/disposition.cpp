// The generated form placed Dade's controls by hand; the card lays them out again in titled sections, on
// a General page short enough for the buttons under the card to stay in sight.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>

#include "base/champs/aides_saisie.h"
#include "base/champs/choix_codes.h"
#include "card_widgets/card_widgets.h"
#include "player_form/fiche/fiche_joueur.h"
#include "player_form/fiche/mesures.h"
#include "base/champs/saisie_limitee.h"
#include "player_form/fiche/tables.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms {

using namespace player_form;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;
namespace cw = card_widgets;

namespace {

constexpr int LARGEUR_FEDERATION = 170;
const wxColour ROUGE_MESSAGE{190, 30, 30};

constexpr const char* AIDE_TABLE_FIXE =
    "Table fixe, écrite en entier et affichée telle quelle : 150, A150, T-12\n(ni le format des tables ni "
    "la première table ne s'y appliquent). Dade reçoit son numéro (150).\nS'applique à partir du prochain "
    "appariement (toutes rondes : aux rondes encore sans résultat) ; les autres rondes appariées gardent "
    "leurs tables.";

struct LargeurMin {
  std::string_view controle;
  int largeur;
};
constexpr LargeurMin LARGEURS[] = {
    {"ComboFideTitre", 170}, {"ComboAffType", 120}, {"ComboSexe", 108},  {"ComboCat", 60},
    {"TextRefFFE", 70},      {"TextNom", 120},      {"TextPrenom", 120}, {"TextClub", 120},
    {"ComboLigue", 120},     {"TextTableFixe", 64},
};

// Dade's heights (20 pixels) would clip the toolkit's fields: a field keeps its width, takes its own height.
void hauteur_naturelle(wxWindow* w) { w->SetMinSize(wxSize(w->GetMinSize().x, -1)); }

// Dade's widths were made for a smaller type than the toolkit's: a field widens to show a typical value,
// a short choice list to show its longest entry.
struct Exemple {
  std::string_view controle;
  const char* valeur;  // none: the list's longest entry
};
constexpr Exemple EXEMPLES[] = {
    {"TextNrFFE", "W88888"},     {"TextFideCode", "888888888"}, {"TextNeLe", "88/88/8888"},
    {"ComboAffType", nullptr},   {"ComboSexe", nullptr},        {"ComboCat", nullptr},
    {"ComboFideTitre", nullptr},
};

wxStaticText* texte_gris(wxWindow* page, const char* mesure) {
  auto* t = cree<wxStaticText>(page, wxID_ANY, wxString());
  t->SetForegroundColour(cw::gris());
  t->SetMinSize(wxSize(t->GetTextExtent(wx(mesure)).x, -1));
  return t;
}

// Steps that only rearrange the form: hidden controls, the Réf. page, the number fields, the check-in box,
// widths, the fixed table and the bare category codes.
wxPanel* preparer(const FicheJoueur& f, wxNotebook* nb, wxWindow* page) {
  for (std::string_view nom : MASQUES) f.ctrl(nom)->Hide();

  auto* page_ref =
      cree<wxPanel>(nb, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wx(PAGE_REF));
  nb->InsertPage(1, page_ref, wx("Réf."), false);
  for (std::string_view nom : SUR_PAGE_REF) f.ctrl(nom)->Reparent(page_ref);

  for (const ChampNombre& n : NUMERIQUES)
    champ_nombre(page, n.controle,
                 "Classement " + std::string(n.colonne) + " (0 à " + std::to_string(ELO_MAX) +
                     ") ; pastille : son type");

  auto* pointe = f.ctrl<wxCheckBox>("CheckPointe");
  pointe->Reparent(page);
  pointe->SetLabel(wx("Pointé"));
  pointe->SetToolTip(wx("Joueur pointé (présent)"));
  pointe->InvalidateBestSize();
  pointe->SetMinSize(pointe->GetBestSize());

  for (const LargeurMin& l : LARGEURS) f.ctrl(l.controle)->SetMinSize(wxSize(l.largeur, -1));

  auto* fixe = f.ctrl<wxTextCtrl>("TextTableFixe");
  limiter_frappe(fixe, 10);
  fixe->SetToolTip(wx(AIDE_TABLE_FIXE));

  auto* cat = f.ctrl<wxChoice>("ComboCat");
  std::vector<Choix> codes;
  for (const db::Paire& p : db::CATEGORIES) codes.push_back({std::string(p.code), wx(p.code)});
  fill_choice(cat, codes, false);
  cat->SetToolTip(wx("Catégorie d'âge, déduite de la date de naissance"));
  for (const Exemple& e : EXEMPLES) largeur_pour(f.ctrl<wxControl>(e.controle), e.valeur);
  return page_ref;
}

// The widgets of the card library and the texts the card adds.
void creer_widgets(FicheJoueur& f, wxNotebook* nb, wxWindow* page) {
  f.entete = cree<cw::EnTete>(f.entete_dessus ? nb->GetParent() : page);

  f.federation = cree<cw::ListeRecherche>(f.ctrl<wxChoice>("ComboFederation"), LARGEUR_FEDERATION);
  f.federation->SetName(wx("SaisieFederation"));
  f.federation->SetToolTip(wx("Fédération : taper le code (FRA) ou le début du nom (Fran)"));

  for (const char* nom : {"ComboFide", "ComboRapideFide", "ComboBlitzFide"}) {
    auto* choix = f.ctrl<wxChoice>(nom);
    f.pastilles.push_back(cree<cw::PastilleType>(page, choix, true, false));
    choix->Hide();
  }

  f.age = texte_gris(page, "(88 ans)");
  f.cat_u = texte_gris(page, "U20");
  f.cat_u->SetToolTip(wx("Catégorie internationale (U08 à U20, S20, S50, S65)"));

  f.erreur = cree<wxStaticText>(page, wxID_ANY, wxString());
  f.erreur->SetForegroundColour(ROUGE_MESSAGE);
}

std::vector<cw::Section> sections_generalites(FicheJoueur& f, wxWindow* page) {
  const auto c = [&f](std::string_view nom) { return f.ctrl(nom); };
  std::vector<wxWindow*> codes = {c("TextNrFFE")};
  if (f.liens)
    codes.push_back(cw::bouton_lien(page, "Voir la fiche du joueur sur le site fédéral", [&f] {
      return cw::url_fiche_ffe(utf8(f.ctrl<wxTextCtrl>("TextRefFFE")->GetValue()));
    }));
  codes.insert(codes.end(), {c("LabelFideCode"), c("TextFideCode")});
  if (f.liens)
    codes.push_back(cw::bouton_lien(page, "Voir le profil du joueur sur le site de la FIDE", [&f] {
      return cw::url_profil_fide(utf8(f.ctrl<wxTextCtrl>("TextFideCode")->GetValue()));
    }));
  auto* calendrier = cree<cw::BoutonCalendrier>(page, f.ctrl<wxTextCtrl>("TextNeLe"));

  std::vector<cw::Cellule> cellules;
  for (std::size_t i = 0; i < NUMERIQUES.size(); ++i)
    cellules.push_back({std::string(NUMERIQUES[i].colonne), c(NUMERIQUES[i].controle), f.pastilles[i]});

  using Fenetres = std::vector<wxWindow*>;
  return {
      {"Identité",
       {{c("LabelNrFFE"), codes},
        {c("LabelAffType"), Fenetres{c("ComboAffType"), c("CheckPointe")}},
        {c("LabelNom"), c("TextNom")},
        {c("LabelPrenom"), c("TextPrenom")},
        {c("LabelFideTitre"), Fenetres{c("ComboFideTitre")}},
        {c("LabelSexe"), Fenetres{c("ComboSexe")}},
        {c("LabelNeLe"), Fenetres{c("TextNeLe"), calendrier, f.age}},
        {c("LabelCat"), Fenetres{c("ComboCat"), f.cat_u, c("LabelTableFixe"), c("TextTableFixe")}}}},
      {"Classements", {{std::monostate{}, cw::tableau_classements(page, cellules)}}},
  };
}

std::vector<cw::Section> sections_ref(FicheJoueur& f) {
  const auto c = [&f](std::string_view nom) { return f.ctrl(nom); };
  using Fenetres = std::vector<wxWindow*>;
  return {
      {"Club",
       {{c("LabelFederation"), Fenetres{f.federation}},
        {c("LabelClub"), c("TextClub")},
        {c("LabelLigue"), c("ComboLigue")}}},
      {"Références", {{c("LabelRef"), Fenetres{c("TextRef"), c("LabelRefFFE"), c("TextRefFFE")}}}},
  };
}

// The labels take their texts before the grids measure them.
void libelles(const FicheJoueur& f) {
  for (const Libelle& l : LIBELLES) f.ctrl(l.controle)->SetLabel(wx(l.texte));
  for (const char* nom : {"LabelFide", "LabelRapideFide", "LabelBlitzFide"}) f.ctrl(nom)->Hide();
}

// Rows of the sections: each field keeps its width and takes its own height.
const std::vector<cw::Section>& hauteurs(const std::vector<cw::Section>& sections) {
  for (const cw::Section& s : sections)
    for (const cw::Rang& r : s.rangs) {
      if (const auto* ligne = std::get_if<std::vector<wxWindow*>>(&r.controles))
        for (wxWindow* w : *ligne) hauteur_naturelle(w);
      if (const auto* w = std::get_if<wxWindow*>(&r.controles)) hauteur_naturelle(*w);
    }
  return sections;
}

// GTK takes a title's bold type only once its page is shown, so the grid would measure it in the plain
// type and cut it: it is measured here in its own type.
void titres_gras(wxWindow* page) {
  for (wxWindow* w : page->GetChildren())
    if (auto* t = dynamic_cast<wxStaticText*>(w); t && t->GetFont().GetWeight() >= wxFONTWEIGHT_BOLD)
      largeur_du_libelle(t);
}

void lier(FicheJoueur& f) {
  const auto actualiser = [&f](wxEvent& e) {
    e.Skip();
    f.actualiser();
  };
  const auto valider = [&f](wxEvent& e) {
    e.Skip();
    f.valider();
  };
  for (const char* nom : {"TextNom", "TextPrenom", "TextNrFFE", "TextClub", "TextNeLe"})
    f.ctrl(nom)->Bind(wxEVT_TEXT, actualiser);
  f.ctrl("TextTableFixe")->Bind(wxEVT_TEXT, valider);
  for (const char* nom : {"ComboFederation", "ComboCat"}) f.ctrl(nom)->Bind(wxEVT_CHOICE, actualiser);
  for (const char* nom : {"TextElo", "TextRapide", "TextBlitz", "TextFideCode"})
    f.ctrl(nom)->Bind(wxEVT_TEXT, valider);
}

// GTK draws each tab at its title's width plus about 32 pixels, and scrolls the tabs, hiding the last
// ones, when the notebook is narrower than all of them.
int largeur_onglets(wxNotebook* nb) {
  int largeur = 24;
  for (std::size_t i = 0; i < nb->GetPageCount(); ++i)
    largeur += nb->GetTextExtent(nb->GetPageText(i)).x + 32;
  return largeur;
}

void dimensionner(FicheJoueur& f, wxNotebook* nb) {
  nb->SetMinSize(wxDefaultSize);
  nb->InvalidateBestSize();
  wxSize taille = nb->GetBestSize();
  taille.x = std::max(taille.x, largeur_onglets(nb));
  taille.y += f.erreur->GetCharHeight();
  int haut = 0;
  if (f.entete_dessus) {
    f.entete->maj("X", "", {"x"});
    const int h = f.entete->GetBestSize().y;
    f.entete->SetSize(8, 6, taille.x - 16, h);
    haut = h + 12;
    nb->Move(0, haut);
  }
  nb->SetSize(taille);
  for (std::size_t i = 0; i < nb->GetPageCount(); ++i) nb->GetPage(i)->Layout();
  const wxSize minimum(taille.x + 2, std::max(haut + taille.y, f.win->GetMinSize().y));
  f.win->SetMinSize(minimum);
  f.win->SetSize(minimum);
}

}  // namespace

void FicheJoueur::_disposer() {
  auto* nb = ctrl<wxNotebook>("TabJoueur");
  wxWindow* page = ctrl("TabGeneralites");
  wxPanel* page_ref = preparer(*this, nb, page);
  creer_widgets(*this, nb, page);
  libelles(*this);

  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  if (!entete_dessus) boite->Add(entete, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  boite->Add(cw::grille_sections(page, hauteurs(sections_generalites(*this, page))), 0,
             wxEXPAND | (entete_dessus ? wxTOP : 0), 6);
  boite->Add(erreur, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  page->SetSizer(boite);
  titres_gras(page);

  auto* boite_ref = cree<wxBoxSizer>(wxVERTICAL);
  boite_ref->Add(cw::grille_sections(page_ref, hauteurs(sections_ref(*this))), 0, wxEXPAND | wxTOP, 6);
  page_ref->SetSizer(boite_ref);
  titres_gras(page_ref);

  lier(*this);
  _disposer_inscription();
  if (controles().has_ctrl("TabTournoi")) {
    wxWindow* zone = ctrl("ZoneTournoi");
    zone->SetMinSize(wxSize(200, 200));
    auto* boite_tournoi = cree<wxBoxSizer>(wxVERTICAL);
    boite_tournoi->Add(zone, 1, wxEXPAND | wxALL, 6);
    ctrl("TabTournoi")->SetSizer(boite_tournoi);
  }
  dimensionner(*this, nb);
}

}  // namespace qovi::forms
