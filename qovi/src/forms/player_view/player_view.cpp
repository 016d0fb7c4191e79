/*
 * Shows one player read-only in a dialog that keeps its own record of that player. The constructor
 * starts from the form "PlayerView", hides the controls of its main panel and lays out a header
 * and titled sections there instead. Values leave the record through `_stocke`, which gives
 * trimmed text, and mostly through `_valeur`, which adds labels to codes and formats the date. The
 * same two methods feed the text of the whole card, put together afresh whenever a copy asks for
 * it.
 */
#include "player_view/player_view.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/generic/stattextg.h>

#include <array>

#include "base/champs/choix_codes.h"
#include "card_widgets/card_widgets.h"
#include "fichier/formats.h"
#include "possession.h"
#include "reference/referentiel_texte.h"
#include "texte_ui.h"

namespace qovi::forms {

using common3::ui::cree;
using common3::ui::wx;
namespace cw = card_widgets;

namespace {

// Stands on screen for an empty value; it is never part of what is copied.
constexpr const char* TIRET_CADRATIN = "—";

// Fields that hold a code, each with the list that explains it. Being listed here changes both how
// a field is shown, through `texte_code`, and what copying it yields, the part before the dash.
const std::array<ListeChamp, 6> LISTES = {{
    {"Federation", &db::FEDERATIONS},
    {"Sexe", &db::SEXES},
    {"Cat", &db::CATEGORIES},
    {"FideTitre", &db::TITRES},
    {"AffType", &db::AFFILIATIONS},
    {"ClubLigue", &db::LIGUES},
}};

// One line of the copied card. `type` names a second field whose value follows the first, and is
// null on lines that have none.
struct LigneFiche {
  const char* libelle;
  const char* champ;
  const char* type = nullptr;
};
constexpr LigneFiche LIGNES_FICHE[] = {
    {"Code FFE", "NrFFE"},
    {"Fide ID", "FideCode"},
    {"Licence", "AffType"},
    {"Fédération", "Federation"},
    {"Titre", "FideTitre"},
    {"Sexe", "Sexe"},
    {"Né le", "NeLe"},
    {"Cat", "Cat"},
    {"Elo", "Elo", "Fide"},
    {"Rapide", "Rapide", "RapideFide"},
    {"Blitz", "Blitz", "BlitzFide"},
    {"Club", "ClubNom"},
    {"Ligue", "ClubLigue"},
};

// "FRA - France" gives "FRA". Without a dash `find` returns `npos`, and `substr` then keeps the
// whole text.
std::string avant_tiret(const std::string& v) { return v.substr(0, v.find(" - ")); }

std::string sans_blancs_a_droite(std::string s) {
  // On a text of blanks only, `find_last_not_of` returns `npos`; adding 1 wraps to 0 and
  // everything is erased, as it should be.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

wxStaticText* texte_gris(wxWindow* parent, const std::string& texte) {
  auto* t = cree<wxStaticText>(parent, wxID_ANY, wx(texte));
  t->SetForegroundColour(cw::gris());
  return t;
}

}  // namespace

// Null means the field is plain text. Otherwise the pointer leads into the static table and stays
// valid.
const ListeChamp* liste_du_champ(std::string_view champ) {
  for (const ListeChamp& l : LISTES)
    if (l.champ == champ) return &l;
  return nullptr;
}

// `joueur_` has been moved from once the body starts, so everything below reads the member
// `joueur`.
PlayerViewDialog::PlayerViewDialog(wxWindow* parent, db::Fiche joueur_)
    : DadeDialog(parent, "PlayerView"), joueur(std::move(joueur_)) {
  SetTitle(wx(db::texte(db::champ(joueur, "Nom")) + " " + db::texte(db::champ(joueur, "Prenom"))));
  _construire();
  auto* fermer = ctrl<wxButton>("CmdClose");
  fermer->SetToolTip(wx("Fermer"));
  fermer->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    SetReturnCode(wxID_OK);  // also when shown without a modal loop, where ending only hides
    EndDialog(wxID_OK);
  });
  SetEscapeId(fermer->GetId());
}

std::string PlayerViewDialog::_stocke(std::string_view champ) const {
  return db::sans_espaces(db::texte(db::champ(joueur, champ)));
}

// The birth date is tested first because it needs formatting; fields without a list fall through
// to their stored text.
std::string PlayerViewDialog::_valeur(std::string_view champ) const {
  if (champ == "NeLe") return db::format_date(db::champ(joueur, champ));
  if (const ListeChamp* l = liste_du_champ(champ)) return texte_code(*l->liste, _stocke(champ));
  return _stocke(champ);
}

// Shows the full value but copies only the code for a listed field: a label reading "FRA - France"
// copies "FRA". An empty value shows the dash and copies as empty text.
wxWindow* PlayerViewDialog::_texte(wxPanel* panneau, std::string_view champ, bool gras) {
  const std::string v = _valeur(champ);
  auto* t = cree<wxGenericStaticText>(panneau, wxID_ANY, wx(v.empty() ? TIRET_CADRATIN : v));
  if (gras) t->SetFont(t->GetFont().Bold());
  cw::copiable(t, liste_du_champ(champ) ? avant_tiret(v) : v, [this] { return _texte_fiche(); });
  return t;
}

std::string PlayerViewDialog::_texte_fiche() const {
  // The outer trim removes the blank left over when the name or the first name is missing.
  std::string fiche(db::sans_espaces(db::majuscules(_stocke("Nom")) + " " + _stocke("Prenom")));
  for (const LigneFiche& l : LIGNES_FICHE) {
    const std::string v = _valeur(l.champ);
    // An empty value drops its whole line, even when its type is filled in.
    if (v.empty()) continue;
    std::string ligne = std::string(l.libelle) + " : " + v;
    // A rating of 2100 with type F gives "Elo : 2100 F"; with no type, the joining blank is
    // trimmed away.
    if (l.type) ligne = sans_blancs_a_droite(ligne + " " + _valeur(l.type));
    fiche += "\n" + ligne;
  }
  return fiche;
}

void PlayerViewDialog::_construire() {
  wxPanel* p = ctrl<wxPanel>("MainPanel");
  // Hidden and not destroyed, so the form's controls can still be found by name.
  for (wxWindow* enfant : p->GetChildren()) enfant->Hide();
  const auto fiche = [this] { return _texte_fiche(); };

  auto* entete = cree<cw::EnTete>(p);
  // A name that is empty after trimming is passed as no name at all. Federation and category go in
  // as bare codes, without their labels.
  entete->maj(_stocke("Nom").empty() ? std::nullopt : std::optional(db::texte(db::champ(joueur, "Nom"))),
              db::texte(db::champ(joueur, "Prenom")),
              {_valeur("NrFFE"), _stocke("Federation"), _stocke("Cat"), _valeur("ClubNom")});
  cw::copiable(entete->nom, common3::ui::utf8(entete->nom->GetLabel()), fiche);

  wxWindow* lien_ffe = cw::bouton_lien(p, "Voir la fiche du joueur sur le site fédéral",
                                       [this] { return cw::url_fiche_ffe(_stocke("Ref")); });
  wxWindow* lien_fide = cw::bouton_lien(p, "Voir le profil du joueur sur le site de la FIDE",
                                        [this] { return cw::url_profil_fide(_stocke("FideCode")); });

  std::vector<wxWindow*> ne_le = {_texte(p, "NeLe")};
  // The age is added only when the shown date can be read back as one.
  if (const auto a = cw::age(cw::date_ou_none(_valeur("NeLe"))))
    ne_le.push_back(texte_gris(p, "(" + std::to_string(*a) + " ans)"));

  std::vector<wxWindow*> cat = {_texte(p, "Cat")};
  // Either lookup may fail, for an unknown category or one without a label; both fall back to
  // empty text, and no second label is added.
  const std::string cat_u = std::string(
      db::libelle(db::CATEGORIES_U, db::categorie_tournoi(_stocke("Cat")).value_or("")).value_or(""));
  if (!cat_u.empty()) {
    wxStaticText* u = texte_gris(p, cat_u);
    u->SetToolTip(wx("Catégorie internationale (U08 à U20, S20, S50, S65)"));
    cat.push_back(u);
  }

  std::vector<cw::Cellule> cellules;
  for (const auto& [titre, valeur, type] : {std::array<const char*, 3>{"Elo", "Elo", "Fide"},
                                            {"Rapide", "Rapide", "RapideFide"},
                                            {"Blitz", "Blitz", "BlitzFide"}}) {
    wxWindow* v = _texte(p, valeur, true);
    // A common minimum width keeps short values and the dash as wide as a rating; -1 leaves the
    // height free.
    v->SetMinSize(wxSize(34, -1));
    auto* pastille = cree<cw::PastilleType>(p, nullptr, false, false);
    pastille->set_code(_stocke(type));
    cellules.push_back({titre, v, pastille});
  }

  wxWindow* ref = _texte(p, "Ref");
  ref->SetForegroundColour(cw::gris());

  // The order here is the order on screen. A row starting with `std::monostate` has no label,
  // which leaves the line to the table of ratings.
  const std::vector<cw::Section> sections = {
      {"Identité",
       {{"Code FFE :", std::vector<wxWindow*>{_texte(p, "NrFFE"), lien_ffe,
                                              cree<wxStaticText>(p, wxID_ANY, wx("Fide ID :")),
                                              _texte(p, "FideCode"), lien_fide}},
        {"Licence :", std::vector<wxWindow*>{_texte(p, "AffType")}},
        {"Fédération :", std::vector<wxWindow*>{_texte(p, "Federation")}},
        {"Titre :", std::vector<wxWindow*>{_texte(p, "FideTitre")}},
        {"Sexe :", std::vector<wxWindow*>{_texte(p, "Sexe")}},
        {"Né le :", ne_le},
        {"Cat :", cat}}},
      {"Classements", {{std::monostate{}, cw::tableau_classements(p, cellules)}}},
      {"Club",
       {{"Club :", std::vector<wxWindow*>{_texte(p, "ClubNom")}},
        {"Ligue :", std::vector<wxWindow*>{_texte(p, "ClubLigue")}}}},
      {"Référence", {{"Réf base :", std::vector<wxWindow*>{ref}}}},
  };

  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(entete, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 12);
  boite->Add(cw::grille_sections(p, sections, 12), 0, wxEXPAND);
  p->SetSizer(boite);
  // The panel's minimum must be set before `Fit`, which sizes the dialog from what its contents
  // ask for.
  p->SetMinSize(boite->GetMinSize());
  Layout();
  Fit();
}

}  // namespace qovi::forms
