// The right-hand results pane as the main window uses it: it shows what the current page gives, and its
// buttons call back into the main window. The forms library makes the real one.
#pragma once

#include <wx/panel.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "fichier/tournoi.h"

namespace qovi::app::mainframe {

// (text, tooltip) naming the players the action buttons act on; the text may hold several lines.
using CibleVolet = std::pair<std::string, std::optional<std::string>>;

class VoletResultats : public wxPanel {
 public:
  using wxPanel::wxPanel;

  // The zone's context ("tables", "dispo", "indispo", "joueurs", none), its enabled player actions, their
  // target; `actif` false greys everything (the focus left the tournament).
  virtual void contexte(const std::optional<std::string>& ctx, const std::map<std::string, bool>& actifs = {},
                        const CibleVolet& cible = {"", std::nullopt}, bool actif = true) = 0;
  // The selected game (none: no selection); `departage` none when the tournament is no cup.
  virtual void afficher(const std::optional<db::Appariement>& appariement, bool actif = true,
                        std::optional<bool> departage = std::nullopt) = 0;
  // The buttons' tooltips follow the keypad keys assigned in the options.
  virtual void maj_infobulles() = 0;
};

}  // namespace qovi::app::mainframe
