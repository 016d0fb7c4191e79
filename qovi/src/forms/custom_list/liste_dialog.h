// The parameterised list dialog: a model bar, then the title, sort keys, filters, grouping, choice of
// tournaments, output form and page breaks, and the ordered columns. Its controls are the edited model;
// "Créer la liste" makes the list from what they show and leaves the dialog open.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "base/dialogues/dialogue.h"
#include "listes/modele.h"
#include "template_bar/barre_modeles.h"

class wxCheckBox;
class wxCheckListBox;
class wxChoice;
class wxMouseEvent;
class wxRadioButton;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

namespace qovi::db {
class Tournoi;
}

namespace qovi::forms::custom_list {

using db::listes::Modele;
using BarreListes = template_bar::BarreModeles<Modele>;
// A page is the tournament it stands for.
using Page = db::Tournoi*;
using Edition = std::function<std::filesystem::path(db::Tournoi& courant)>;

inline constexpr std::string_view TITRE_FENETRE = "Liste paramétrée";
inline constexpr std::pair<std::string_view, std::string_view> SENS[] = {{"asc", "Croissant"},
                                                                         {"desc", "Décroissant"}};
inline constexpr std::string_view POIGNEE = "⠿";

std::string ligne_colonne(const std::string& code);

// What the dialog needs of the main window.
struct Hote {
  // The tournaments open in the main window, in its order.
  std::function<std::vector<Page>()> tournois_ouverts;
  // Makes an edition of `courant` as the main window's editions are made: busy cursor, refusals told as
  // warnings, failures in an error box, the file opened.
  std::function<void(db::Tournoi& courant, const Edition& edition)> rapport;
};

class ListeDialog : public Dialogue {
 public:
  ListeDialog(wxWindow* frame, Hote hote, Page page, std::optional<std::vector<Page>> pages = std::nullopt,
              const std::optional<std::string>& libelle_tous = std::nullopt);

  const db::listes::Modeles& modeles() const { return barre->modeles; }
  std::string _nom_choisi() const { return barre->nom_choisi(); }
  void _afficher(const std::string& nom);
  Modele _lire(const std::string& nom) const;
  void _maj_saut();
  void _deplacer(int sens);
  void _deplacer_vers(int i, int j);
  void _glisser_debut(wxMouseEvent& evt);
  void _glisser(wxMouseEvent& evt);
  void _glisser_fin(wxMouseEvent& evt);
  void _creer();

  wxWindow* frame;
  Hote hote;
  Page page;
  bool evenement;
  std::vector<Page> pages;
  std::unique_ptr<BarreListes> barre;
  wxTextCtrl* titre = nullptr;
  std::vector<std::pair<wxChoice*, wxChoice*>> tris;
  wxChoice* joueurs = nullptr;
  wxChoice* cat_min = nullptr;
  wxChoice* cat_max = nullptr;
  wxChoice* sexe = nullptr;
  wxSpinCtrl* elo_min = nullptr;
  wxSpinCtrl* elo_max = nullptr;
  wxChoice* pointes = nullptr;
  wxTextCtrl* club = nullptr;
  wxChoice* regrouper = nullptr;
  wxCheckBox* tous = nullptr;
  std::vector<wxRadioButton*> sorties;
  wxChoice* saut = nullptr;
  wxSpinCtrl* lignes_page = nullptr;
  wxStaticText* unite_lignes = nullptr;
  wxCheckListBox* colonnes = nullptr;
  std::vector<std::string> _codes_colonnes;
  // (row pressed, vertical position of the press, drag under way)
  std::optional<std::tuple<int, int, bool>> _glisse;

 private:
  void construire(const std::optional<std::string>& libelle_tous);
  wxSizer* boite_tri();
  wxSizer* boite_filtres();
  wxSizer* boite_colonnes();
  wxSizer* colonne_gauche(const std::optional<std::string>& libelle_tous);
};

// Opens the dialog modally over `frame` and destroys it when it closes; nothing without a page.
void custom_list(wxWindow* frame, Hote hote, Page page, std::optional<std::vector<Page>> pages = std::nullopt,
                 const std::optional<std::string>& libelle_tous = std::nullopt);

}  // namespace qovi::forms::custom_list
