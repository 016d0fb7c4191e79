// The small text matters of the cards: the grey of secondary texts, ages, typed dates, copyable texts.
#pragma once

#include <wx/colour.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fichier/odbc/valeur.h"

class wxMenu;
class wxTimer;

namespace qovi::forms::card_widgets {

// The system's grey for secondary texts, read at each call.
wxColour gris();

db::Date aujourdhui();
// Age in full years on `jour` (today by default); negative for a date after it; none without a date.
std::optional<int> age(const std::optional<db::Date>& date);
std::optional<int> age(const std::optional<db::Date>& date, const db::Date& jour);

// A date typed as dd/mm/yyyy (blanks around it ignored); none for an empty text or any other form.
std::optional<db::Date> date_ou_none(const std::optional<std::string>& texte);

using FonctionFiche = std::function<std::string()>;

// Makes the text shown by `fenetre` copyable by a double click or from its context menu, without
// changing its look; `fiche`, when given, adds a menu item that copies the whole card. An empty text
// leaves the window as it was.
void copiable(wxWindow* fenetre, const std::string& texte, FonctionFiche fiche = {});

// The copy state of one window, shared by the handlers `copiable` binds on it.
class Copie {
 public:
  Copie(wxWindow* fenetre, std::string texte, FonctionFiche fiche);
  ~Copie();

  void clic(double maintenant);
  void faire_copie(const std::string& texte);
  // The context menu; its items act when they are chosen.
  std::unique_ptr<wxMenu> menu();
  int flashs_en_cours() const { return flashs_; }

 private:
  void remettre();

  wxWeakRef<wxWindow> fenetre_;
  std::string texte_;
  FonctionFiche fiche_;
  double dernier_clic_ = 0.0;
  wxColour a_remettre_;
  int flashs_ = 0;
  std::vector<std::unique_ptr<wxTimer>> minuteries_;
};

// Short form of a text offered in the copy menu: 40 characters at most, an ellipsis marking a cut.
std::string forme_courte(const std::string& texte);

// The monotonic clock of the copy gestures, in seconds; tests put their own in place.
using Horloge = std::function<double()>;
Horloge remplacer_horloge(Horloge horloge);

}  // namespace qovi::forms::card_widgets
