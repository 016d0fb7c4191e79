// What the player and club search pages share at their foot: a comment line above the base's status
// strip, fed by the help of the control under the mouse, or by the help of the search mode.
#pragma once

#include <wx/stattext.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fichier/odbc/valeur.h"

namespace qovi::forms {

// A grey wrapped line placed by its lower edge.
class CommentaireBas {
 public:
  explicit CommentaireBas(wxWindow* parent);

  void set_texte(const std::string& texte);
  // Lower edge at `y`, left edge at `x`, `largeur` wide; returns the height the text takes there.
  int placer(int x, int y, int largeur);

  wxStaticText* fenetre() const { return texte_; }
  const std::string& texte() const { return contenu_; }

 private:
  wxStaticText* texte_;
  std::string contenu_;
  int largeur_ = 0;
};

// The comment line of `parent`; owned by the caller, its window by `parent`.
std::unique_ptr<CommentaireBas> commentaire_bas(wxWindow* parent);

// Each label of `rangs` (label, field) made as wide as its text, the widest setting where the fields start:
// the form's fixed label widths would wrap a French label on GTK.
void ajuster_libelles(const std::vector<std::pair<wxWindow*, wxWindow*>>& rangs);

// The help of a search mode: the federation's server (searches on Enter) or the local base (as one types).
std::string aide_recherche(bool net);

// Pointer over a control of `fenetre` (other than those of `exclus`): `handler` gets its tool tip (the
// nearest one up to `fenetre`); pointer gone: an empty text. Tool tips are read when the pointer comes, so
// tool tips set later are followed.
void brancher_aide(wxWindow* fenetre, std::function<void(const std::string&)> handler,
                   const std::vector<wxWindow*>& exclus = {});

// A local base older than this many days asks to be updated.
inline constexpr int JOURS_BASE_RECENTE = 45;
// Whether a local base of that date needs an update; a base without a date is taken as recent.
bool perimee(const std::optional<db::Date>& date);
bool perimee(const std::optional<db::Date>& date, const db::Date& aujourdhui);

}  // namespace qovi::forms
