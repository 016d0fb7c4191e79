// The binding between the controls of the generated player form and one player's card record (a JOUEUR
// row as column -> value). Not a window: it works on a panel that already holds the form, lays that form
// out as a card, and moves records in and out of its controls.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/formulaires/controles.h"
#include "fichier/odbc/valeur.h"

class wxFocusEvent;
class wxKeyEvent;
class wxMouseEvent;
class wxStaticText;
class wxWindow;

namespace qovi::forms {

namespace card_widgets {
class EnTete;
class ListeRecherche;
class PastilleType;
}  // namespace card_widgets

class FicheJoueur {
 public:
  // Given a column ("NrFFE" or "FideCode") and a typed value: the full name of another player holding
  // it, none or empty when nobody does.
  using Doublon =
      std::function<std::optional<std::string>(const std::string& champ, const std::string& valeur)>;

  // `win` holds the generated form "PlayerForm" and is a ControlesMixin.
  FicheJoueur(wxWindow* win, Doublon doublon = {}, bool liens = true, bool entete_dessus = false);
  // The handlers bound on the form's controls hold this very object.
  FicheJoueur(const FicheJoueur&) = delete;
  FicheJoueur& operator=(const FicheJoueur&) = delete;

  // Blank card: federation FRA, the three ratings 1399 of type E, licence N, nothing else.
  void clear();
  void load(const db::Fiche& fiche, std::optional<int> ref_joueur = std::nullopt);
  // The 28 columns of the card; fails (std::invalid_argument, French message) for an out-of-range
  // rating or a missing family name.
  db::Fiche read() const;

  // Derived displays (age, international category, header, federation field, badges), then `valider`.
  void actualiser();
  // Control name -> message, in the order of the checks; changes nothing on screen.
  std::vector<std::pair<std::string, std::string>> erreurs() const;
  // Colours the checked fields and shows the first message under the card.
  void valider();

  // A club row of the federation base (Nom, Ligue, Ref) written into the card.
  void set_club(const db::Fiche& c);

  // The control named `nom` of the card's window.
  template <class T = wxWindow>
  T* ctrl(std::string_view nom) const;

  wxWindow* win;
  bool liens;
  bool entete_dessus;
  Doublon doublon;
  db::Valeur club_ref;                 // none until a club is chosen or loaded
  std::set<std::string> obligatoires;  // control names painted in the mandatory colour
  card_widgets::EnTete* entete = nullptr;
  card_widgets::ListeRecherche* federation = nullptr;
  std::vector<card_widgets::PastilleType*> pastilles;
  wxStaticText* age = nullptr;
  wxStaticText* cat_u = nullptr;
  wxStaticText* erreur = nullptr;

  void _disposer();
  void _disposer_inscription();
  void _nom_majuscules(wxFocusEvent& evt);
  void _club_key(wxKeyEvent& evt);
  void _choisir_club();

 private:
  const ControlesMixin& controles() const;

  std::string message_;  // the message line's text before wrapping
};

template <class T>
T* FicheJoueur::ctrl(std::string_view nom) const {
  return controles().template ctrl<T>(nom);
}

}  // namespace qovi::forms
