// The main window's status bar: the server light and the alert icon, the state text with the addresses
// (a QR icon ahead of them while the server runs), the alert panel, the event and group, the version.
// While a menu is open the highlighted entry's help replaces the state text.
#pragma once

#include <wx/statusbr.h>
#include <wx/timer.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>

class wxPanel;
class wxStaticBitmap;
class wxStaticText;

namespace qw::fenetre {

class BarreEtat : public wxStatusBar {
 public:
  static constexpr int VOYANT = 0;
  static constexpr int ETAT = 1;
  static constexpr int ALERTE = 2;
  static constexpr int EVENEMENT = 3;
  static constexpr int VERSION = 4;

  using Rappel = std::function<void()>;
  BarreEtat(wxWindow* parent, Rappel clic_alerte, Rappel clic_adresse);

  void set_etat(const std::string& texte, bool cliquable);
  void aide(const std::string& texte);
  void fin_aide();
  void set_version(const std::optional<std::string>& nouvelle);
  void set_evenement(const std::string& texte);
  // "marche", "arret", "pause" or "panne" (blinking).
  void set_voyant(const std::string& etat);
  void set_icone_alerte(bool oui, const std::string& aide = {});
  void set_alerte(const std::string& texte, const std::string& aide = {}, bool panne = false);

  void _placer();
  bool _sur_adresse(const wxPoint& pos) const;
  void _clignoter();

  Rappel clic_adresse;
  bool adresse_cliquable = false;
  std::array<int, 5> largeurs{};
  wxStaticBitmap* voyant = nullptr;
  wxStaticBitmap* icone_qr = nullptr;
  wxStaticBitmap* icone_alerte = nullptr;
  wxPanel* alerte = nullptr;
  wxStaticBitmap* icone_panneau = nullptr;
  wxStaticText* texte_alerte = nullptr;
  std::optional<std::pair<std::string, bool>> _aide;
  std::string _evenement;
  bool _allume = true;
  wxTimer _clignotement;

 private:
  void appliquer(const std::array<int, 5>& l);
  int largeur_texte(const std::string& texte) const;
  void _clic(wxMouseEvent& evt);
  void _survol(wxMouseEvent& evt);
};

}  // namespace qw::fenetre
