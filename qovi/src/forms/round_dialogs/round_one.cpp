/*
 * Asks for the colour of player no. 1 and, when the tournament has an acceleration system, for its
 * separation values, then writes the answers. The constructor builds the acceleration box first,
 * if there is one, and the colour buttons below it. Each change of a separation value goes through
 * _compter, which has compter rebuild the group sizes and their warning. A colour button records
 * its index in choix and ends the dialog; only then may appliquer run, as it reads choix and the
 * spin controls. demander_round_one keeps that order and writes nothing on a cancel.
 */
#include "round_dialogs/round_one.h"

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "acceleration/acceleration.h"
#include "fichier/tournoi.h"
#include "saisie/saisies.h"
#include "possession.h"
#include "services/paquet.h"
#include "texte_ui.h"

namespace qovi::forms::round_one {

using common3::ui::cree;
using common3::ui::wx;
namespace acc = db::acceleration;

// The order matters: the buttons are created from this list and choix is an index into it.
const std::vector<Couleur> COULEURS = {{"white1", "Blanc"}, {std::nullopt, "Au hasard"}, {"black1", "Noir"}};

namespace {

// French keeps the singular for 0 and 1: "0 joueur", "1 joueur", "2 joueurs".
std::string pluriel(int n) { return n > 1 ? "s" : ""; }

// " Black1 " gives "black1"; a text of blanks only gives an empty string, which the caller takes
// as no colour. The cast to unsigned char is needed because std::tolower is undefined for negative
// values.
std::string minuscule_sans_blancs(std::string s) {
  const auto debut = s.find_first_not_of(" \t\r\n");
  if (debut == std::string::npos) return "";
  s = s.substr(debut, s.find_last_not_of(" \t\r\n") - debut + 1);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Counted on the players to be paired in round 1; the group's numbers also cover those absent from it.
Compte compter_par_rang(const db::Tournoi& tournoi) {
  const int n = static_cast<int>(acc::joueurs_ronde_1(tournoi).size());
  // Capped at n, so that the size of group GB, n - ga, cannot go below zero.
  const int ga = std::min(n, acc::taille_ga(n));
  const auto numeros = tournoi.tpn();
  // The highest pairing number found in group GA, which can exceed the group's size. Of five
  // players, with number 2 withdrawn and number 5 absent, three are paired: GA holds numbers 1 and
  // 3, hence "n° 1 à 3" for 2 players.
  int dernier = 0;
  for (int ref : acc::groupe_ga(tournoi))
    if (auto it = numeros.find(ref); it != numeros.end()) dernier = std::max(dernier, it->second);
  return {"Groupe GA (n° 1 à " + std::to_string(dernier) + ") : " + std::to_string(ga) +
              " joueurs\nGroupe GB (n° " + std::to_string(dernier + 1) +
              " et suivants) : " + std::to_string(n - ga) + " joueurs",
          false, false};
}

// Gives the first problem found, or an empty string. The order of the values is checked before the
// sizes, and two equal values are refused as well. Only the systems listed in SEUILS have their
// sizes checked, limits included: of 8 players, groups of 2 and 4 pass, a group of 1 (12.5 %) does
// not.
std::string alerte(const std::string& systeme, const std::vector<int>& valeurs, const acc::Repartition& r,
                   double total) {
  for (std::size_t i = 1; i < valeurs.size(); ++i)
    if (valeurs[i] >= valeurs[i - 1]) return "EloBase2 doit être inférieur à EloBase1.";
  if (!acc::SEUILS.count(systeme)) return "";
  for (const auto& [groupe, nombre] : r) {
    const double part = nombre / total;
    if (part < acc::PART_MIN || part > acc::PART_MAX)
      return "Chaque groupe doit compter de 25 % à 50 % des joueurs.";
  }
  return "";
}

}  // namespace

Compte compter(const db::Tournoi& tournoi, const std::optional<std::string>& systeme,
               const std::vector<int>& valeurs, const std::string& rating) {
  const std::string code = systeme.value_or("");
  // Custom groups cut by rank depend on no separation value, so the given ones are ignored and the
  // text has neither bounds nor percentages.
  if (code == acc::PERSO && acc::par_rang_de(tournoi)) {
    std::string texte;
    for (const auto& [groupe, nombre] : acc::repartition_de(tournoi, {}))
      texte += (texte.empty() ? "" : "\n") +
               ("Groupe " + groupe + " : " + std::to_string(nombre) + " joueur" + pluriel(nombre));
    return {texte, false, false};
  }
  if (acc::PAR_RANG.count(code)) return compter_par_rang(tournoi);
  const int n = static_cast<int>(tournoi.liste_joueurs().size());
  // With no players the divisor is 1, so that each group shows 0 % instead of the result of 0 / 0.
  const double total = n ? n : 1;
  const acc::Repartition r = acc::repartition_de(tournoi, valeurs);
  // There is one more group than values: 2000 and 1750 give ">= 2000", ">= 1750" and "< 1750". For
  // custom groups, or without values, the bounds stay empty and their brackets are left out below.
  std::vector<std::string> bornes(r.size());
  if (code != acc::PERSO && !valeurs.empty()) {
    for (std::size_t k = 0; k < bornes.size(); ++k)
      bornes[k] =
          k < valeurs.size() ? ">= " + std::to_string(valeurs[k]) : "< " + std::to_string(valeurs.back());
  }
  std::string texte;
  for (std::size_t k = 0; k < r.size(); ++k) {
    const auto& [groupe, nombre] = r[k];
    const int p = static_cast<int>(std::nearbyint(100.0 * nombre / total));  // ties to even
    texte += (k ? "\n" : "") + ("Groupe " + groupe) +
             (bornes[k].empty() ? "" : " (" + rating + " " + bornes[k] + ")") + " : " +
             std::to_string(nombre) + " joueur" + pluriel(nombre) + " (" + std::to_string(p) + " %)";
  }
  const std::string a = alerte(code, valeurs, r, total);
  if (!a.empty()) texte += "\n" + a;
  return {texte, !a.empty(), true};
}

// The window owns the text and the sizer only places it, so the caller has nothing to delete.
wxWindow* zone_aide_sizer(wxWindow* fenetre, wxSizer* sizer) {
  auto* texte = cree<wxStaticText>(
      fenetre, wxID_ANY, wx("Entrée : la couleur déjà choisie  ·  Échap : annuler, rien n'est apparié"));
  texte->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  sizer->Add(texte, 0, wxLEFT | wxRIGHT | wxTOP, 12);
  return texte;
}

RoundOneDialog::RoundOneDialog(wxWindow* parent, db::Tournoi& t, const std::string& couleur_defaut,
                               const Options& options)
    : wxDialog(parent, wxID_ANY, wx(std::string(app::TITRE) + " - Appariement de la ronde 1")), tournoi(t) {
  systeme = acc::systeme(tournoi);
  haley = systeme.has_value();
  auto* principal = cree<wxBoxSizer>(wxVERTICAL);
  // Without a system this box is not built: compte and proposer stay null and valeurs stays empty.
  if (haley) construire_acceleration(principal);
  construire_couleurs(principal, couleur_defaut, options);
  SetEscapeId(wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndDialog(wxID_CANCEL); });
  // A char hook reaches the dialog before the control that has the focus, so Escape cancels even
  // while a value is being typed.
  Bind(wxEVT_CHAR_HOOK, &RoundOneDialog::_touche, this);
  SetSizerAndFit(principal);
  CentreOnParent();
}

void RoundOneDialog::construire_acceleration(wxSizer* principal) {
  rating_ = tournoi.classement();
  for (const db::Joueur* j : tournoi.liste_joueurs()) notes.push_back(acc::classement_joueur(tournoi, *j));
  auto* boite =
      cree<wxStaticBoxSizer>(wxVERTICAL, this, wx("Appariements accélérés (" + acc::libelle(tournoi) + ")"));
  // The controls of the box take the static box as parent, not the dialog, as wxWidgets advises
  // for wxStaticBoxSizer.
  wxWindow* cadre = boite->GetStaticBox();
  const std::vector<std::string> groupes = acc::noms_groupes(tournoi);
  std::string intro = "Les joueurs sont séparés en " + std::to_string(groupes.size()) + " groupes selon " +
                      (acc::par_rang_de(tournoi) ? "leur rang initial (numéros d'appariement)"
                                                 : "leur classement " + rating_) +
                      ".\n";
  for (const std::string& g : groupes) {
    const std::string echelle = acc::description_de(tournoi, g);
    if (!echelle.empty()) intro += "Groupe " + g + " : " + echelle + "\n";
  }
  intro += "(pour les appariements seulement, pas pour le classement).";
  boite->Add(cree<wxStaticText>(cadre, wxID_ANY, wxControl::EscapeMnemonics(wx(intro))), 0, wxALL, 8);
  propose = acc::proposer_bases(tournoi);
  auto* grille = cree<wxFlexGridSizer>(2, 6, 8);
  for (int k = 1; k <= acc::nb_bases_de(tournoi); ++k) {
    const std::string n = std::to_string(k);
    grille->Add(cree<wxStaticText>(cadre, wxID_ANY, wx(rating_ + " de séparation (EloBase" + n + ") :")), 0,
                wxALIGN_CENTER_VERTICAL);
    const auto base = acc::elo_base(tournoi, k);
    const std::size_t i = static_cast<std::size_t>(k - 1);
    // A usable stored value wins, then the proposed one, then 0. With only EloBase1 = 2100 stored,
    // the first control shows 2100 and the second its proposal.
    const int initiale = base ? *base : (i < propose.size() ? propose[i] : 0);
    auto* spin = cree<wxSpinCtrl>(cadre, wxID_ANY, wxString(), wxDefaultPosition, wxSize(FromDIP(90), -1),
                                  wxSP_ARROW_KEYS, 0, 3000, initiale);
    spin->SetIncrement(100);
    // GTK draws its two arrow buttons inside the control: narrower, the "+" is cut off.
    spin->SetMinSize(wxSize(std::max(FromDIP(90), spin->GetBestSize().x), -1));
    // Both events are needed: the first comes from the arrows, the second from each change of the
    // typed text.
    spin->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) { _compter(); });
    spin->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { _compter(); });
    grille->Add(spin);
    valeurs.push_back(spin);
  }
  std::string textes;
  for (int v : propose) textes += (textes.empty() ? "" : " / ") + std::to_string(v);
  proposer = cree<wxButton>(cadre, wxID_ANY, wx("Proposer (" + textes + ")"));
  proposer->SetToolTip(wx("Valeurs qui séparent les joueurs à peu près en parts égales, arrondies à 100"));
  // Created even without a proposal, only hidden, so that the pointer is set whenever the box
  // exists.
  proposer->Show(!propose.empty());
  proposer->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    for (std::size_t i = 0; i < valeurs.size() && i < propose.size(); ++i) valeurs[i]->SetValue(propose[i]);
    // Counted by hand, since SetValue sends no wxEVT_SPINCTRL.
    _compter();
  });
  // One line break per group reserves some height until the first count fills the text.
  compte = cree<wxStaticText>(cadre, wxID_ANY, wx(std::string(groupes.size(), '\n')));
  auto* rangee = cree<wxBoxSizer>(wxHORIZONTAL);
  rangee->Add(grille);
  rangee->Add(proposer, 0, wxALIGN_BOTTOM | wxLEFT, 12);
  boite->Add(rangee, 0, wxLEFT | wxRIGHT, 8);
  boite->Add(compte, 0, wxALL, 8);
  principal->Add(boite, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 12);
  // Must follow the creation of compte and of the spin controls. The dialog has no sizer yet; its
  // final size comes from SetSizerAndFit in the constructor.
  _compter();
}

void RoundOneDialog::construire_couleurs(wxSizer* principal, const std::string& couleur_defaut,
                                         const Options& options) {
  // The stored colour comes first, then the caller's default, then "white1". A stored value that
  // matches no code, such as "bleu", is not replaced: no button becomes the default.
  const auto it = tournoi.info.find("CouleurInitiale");
  std::string courante = it != tournoi.info.end() ? minuscule_sans_blancs(it->second) : "";
  if (courante.empty()) courante = minuscule_sans_blancs(couleur_defaut.empty() ? "white1" : couleur_defaut);
  principal->Add(cree<wxStaticText>(this, wxID_ANY, wx(options.libelle_couleur)), 0, wxLEFT | wxRIGHT | wxTOP,
                 12);
  choix.reset();
  auto* rangee = cree<wxBoxSizer>(wxHORIZONTAL);
  for (std::size_t i = 0; i < COULEURS.size(); ++i) {
    auto* b =
        cree<wxButton>(this, wxID_ANY, wx(COULEURS[i].libelle), wxDefaultPosition, wxSize(FromDIP(100), -1));
    b->SetToolTip(wx("Le n°1 a les Blancs ou les Noirs, ou tirage au sort, puis appariement de la ronde 1"));
    b->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) { _valider(static_cast<int>(i)); });
    rangee->Add(b, 1, i ? wxLEFT : 0, 8);
    // The draw by lot has no code, so it can never be the default button.
    if (COULEURS[i].code && *COULEURS[i].code == courante) {
      b->SetDefault();
      b->SetFocus();
    }
    boutons.push_back(b);
  }
  // Added to the column before the row of buttons, so the help stands above them although it is
  // created after them.
  aide = zone_aide_sizer(this, principal);
  principal->Add(rangee, 0, wxEXPAND | wxALL, 12);
}

void RoundOneDialog::_compter() {
  // Without an acceleration box there is nothing to update.
  if (!compte) return;
  std::vector<int> v;
  for (wxSpinCtrl* s : valeurs) v.push_back(s->GetValue());
  const Compte c = compter(tournoi, systeme, v, rating_);
  compte->SetLabelText(wx(c.texte));
  // Sets the normal colour again once the values are right; groups by rank have no warning and
  // keep their colour.
  if (c.colorer)
    compte->SetForegroundColour(c.alerte ? ROUGE : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  // A warning adds a line to the text, so the dialog must be laid out and sized again.
  Layout();
  Fit();
}

void RoundOneDialog::_valider(int k) {
  // Set before the dialog ends, because appliquer reads it and throws when it is empty.
  choix = k;
  EndDialog(wxID_OK);
}

void RoundOneDialog::_touche(wxKeyEvent& evt) {
  if (evt.GetKeyCode() == WXK_ESCAPE) {
    EndDialog(wxID_CANCEL);
    return;
  }
  // Lets the other keys go on to the controls; without it neither typing nor Enter would work.
  evt.Skip();
}

// To be called after a colour button has ended the dialog and while the dialog still exists. Gives
// the colour and whether it was drawn, also when nothing is written.
std::pair<std::string, bool> RoundOneDialog::appliquer(
    bool ecrire, const std::function<void(const std::string&)>& erreur_journal) {
  const std::optional<std::string>& code = COULEURS.at(static_cast<std::size_t>(choix.value())).code;
  std::string couleur;
  if (code) {
    couleur = *code;
  } else {
    // Seeded once and kept for the later draws of the program.
    static std::mt19937 alea{std::random_device{}()};
    couleur = std::uniform_int_distribution<int>(0, 1)(alea) ? "black1" : "white1";
  }
  // The colour and the separation values go in together, so that a failed write leaves neither.
  std::map<std::string, std::string> reponses{{"CouleurInitiale", couleur}};
  if (haley)
    for (std::size_t k = 0; k < valeurs.size(); ++k)
      reponses["EloBase" + std::to_string(k + 1)] = std::to_string(valeurs[k]->GetValue());
  if (ecrire) {
    // The answers and the colour's journal line are one step.
    const std::string avant = tournoi.info_de("CouleurInitiale").value_or("");
    db::saisies::en_une_ecriture(tournoi, {"qovi", erreur_journal}, db::EcritureTournoi::SiModifie::refuser,
                                 [&](const db::saisies::Origine& o) {
                                   // The old colour was read before this call, which overwrites
                                   // it; the journal line needs both.
                                   tournoi.set_infos(reponses);
                                   db::saisies::noter_info(tournoi, "CouleurInitiale", avant, o);
                                 });
  }
  return {couleur, !code};
}

std::optional<std::pair<std::string, bool>> demander_round_one(wxWindow* parent, db::Tournoi& tournoi,
                                                               const std::string& couleur_defaut,
                                                               const Options& options) {
  RoundOneDialog dialogue(parent, tournoi, couleur_defaut, options);
  if (dialogue.ShowModal() != wxID_OK) return std::nullopt;
  // The dialog is closed but not yet destroyed, so its spin controls can still be read. An
  // exception from a refused write goes on to the caller.
  return dialogue.appliquer(options.ecrire, options.erreur_journal);
}

}  // namespace qovi::forms::round_one
