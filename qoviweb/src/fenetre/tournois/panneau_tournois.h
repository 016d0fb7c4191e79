// The Tournois tab: one row per tournament the access thread has open on this PC, its round, players,
// state on the devices and file, refreshed every MAJ ms while on screen. The rows come from one request
// to the access thread at a time, answered on the window thread; the pauses and the server's state are
// read at display time. A right click offers pause, the device pages, qovi and the file's folder.
#pragma once

#include <wx/colour.h>
#include <wx/timer.h>

#include <array>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "acces/fil/futur.h"
#include "greffons.h"

class wxContextMenuEvent;
class wxListCtrl;
class wxMenu;
class wxStaticText;

namespace qw::fenetre {

class Fenetre;

class PanneauTournois : public Onglet {
 public:
  static constexpr int MAJ = 2000;
  struct Colonne {
    std::string_view titre;
    int largeur;
  };
  static constexpr std::array<Colonne, 6> COLONNES = {{
      {"Tournoi", 110},
      {"Nom", 280},
      {"Ronde", 70},
      {"Joueurs", 70},
      {"État", 120},
      {"Fichier", 260},
  }};
  static inline const wxColour ORANGE{240, 130, 0};
  static inline const wxColour ROUGE{200, 30, 30};
  struct Etat {
    std::string_view cle;
    std::string_view voyant;  // the name in VOYANTS; empty: the unlit light
    std::string_view texte;
  };
  static constexpr std::array<Etat, 4> ETATS = {{
      {"actif", "marche", "actif"},
      {"pause", "pause", "en pause"},
      {"arret", "", "serveur arrêté"},
      {"erreur", "arret", "fichier illisible"},
  }};

  // What a row shows: TAG, name, round, players, state key, file path.
  struct Ligne {
    std::string tag, nom, ronde, joueurs, etat, fichier;
    bool operator==(const Ligne&) const = default;
  };
  // What the menu acts on, row by row.
  struct Reference {
    std::string tag;
    std::filesystem::path fichier;
    std::string etat;
  };

  PanneauTournois(wxWindow* parent, Fenetre& principale);
  ~PanneauTournois() override;

  void maj(bool forcer = false) override;
  // The access thread's answer, on the window thread.
  void _reponse(std::exception_ptr erreur, const Json& reponse);
  std::string _etat(const Json& tournoi) const;
  void _afficher();
  void arreter() override;

  // Menu and actions on a row.
  void _menu(wxContextMenuEvent& evt);
  // The menu of row `i`; none when no such row.
  std::unique_ptr<wxMenu> menu_pour(long i);
  void _pause(const std::string& tag);
  void _page(const std::string& chemin);
  void _qovi(const std::filesystem::path& fichier);
  void _emplacement(long i);

  Fenetre& principale;
  wxStaticText* titre = nullptr;
  wxListCtrl* liste = nullptr;
  std::map<std::string, int, std::less<>> images;
  std::optional<std::pair<std::string, std::vector<Ligne>>> _signature;
  bool _en_cours = false;
  std::vector<Json> _tournois;
  std::vector<Reference> _lignes;
  wxTimer timer;

 private:
  std::string titre_texte() const;
  std::vector<Ligne> lignes_affichees() const;
  void dessiner(const std::vector<Ligne>& lignes);

  // Answers from the access thread reach the panel only while it lives.
  std::shared_ptr<PanneauTournois* const> soi_;
};

}  // namespace qw::fenetre
