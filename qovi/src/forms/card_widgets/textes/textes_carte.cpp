/*
 * Gives the cards their date and age helpers and the copy gesture on texts. copiable binds mouse
 * handlers that share one Copie: a left press goes to clic with the time of a replaceable clock,
 * and two close presses lead to faire_copie, which fills the clipboard and colours the window
 * until a timer calls remettre. A right click opens a menu whose items copy the text or the whole
 * card.
 */
#include "card_widgets/textes/textes_carte.h"

#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/timer.h>
#include <wx/tooltip.h>

#include <chrono>
#include <ctime>
#include <regex>

#include "card_widgets/constantes.h"
#include "fichier/formats.h"
#include "reference/referentiel_texte.h"
#include "texte_ui.h"
#include "xni/unicode.h"

namespace qovi::forms::card_widgets {

using common3::ui::utf8;
using common3::ui::wx;

namespace {

constexpr const char* INDICE_COPIE = "Double-clic ou clic droit : copier";
constexpr int DUREE_ECLAIR_MS = 700;

// A steady clock, so that a change of the system time can't bring two presses together or part
// them.
double horloge_systeme() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The one clock read by every copyable window, built at first use so that it is ready whatever the
// order of static initialisation.
Horloge& horloge() {
  static Horloge h = horloge_systeme;
  return h;
}

}  // namespace

wxColour gris() { return wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT); }

db::Date aujourdhui() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // tm counts years from 1900 and months from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::optional<int> age(const std::optional<db::Date>& date) { return age(date, aujourdhui()); }

std::optional<int> age(const std::optional<db::Date>& date, const db::Date& jour) {
  if (!date) return std::nullopt;
  int ans = jour.annee - date->annee;
  // One year less while the birthday is still to come: born 2000-03-15, on 2026-03-14 the
  // difference is 26, but (3, 14) < (3, 15) gives 25.
  if (std::pair(jour.mois, jour.jour) < std::pair(date->mois, date->jour)) --ans;
  return ans;
}

std::optional<db::Date> date_ou_none(const std::optional<std::string>& texte) {
  // The model's reader is lenient (2000-03-15, 15/3/00) for stored values; what is typed here must be
  // dd/mm/yyyy.
  static const std::regex JJ_MM_AAAA(R"(\d{2}/\d{2}/\d{4})");
  const std::string t = db::sans_espaces(texte.value_or(""));
  // The whole text must match, so a time after the date is refused. The pattern checks digits
  // only: 32/01/2000 passes here and is left to parse_date.
  if (!std::regex_match(t, JJ_MM_AAAA)) return std::nullopt;
  const auto lue = db::parse_date(t);
  if (!lue) return std::nullopt;
  if (const auto* dh = std::get_if<db::DateHeure>(&*lue)) return dh->date;
  return std::get<db::Date>(*lue);
}

std::string forme_courte(const std::string& texte) {
  // Counted in characters, not bytes. 40 are kept whole; 41 become 39 and the ellipsis, 40 in all.
  if (common3::xni::longueur(texte) <= 40) return texte;
  std::string court;
  std::size_t i = 0;
  for (int n = 0; n < 39; ++n) common3::xni::ajouter_utf8(court, common3::xni::suivant(texte, i));
  return court + "…";
}

// Returns the clock it replaces, so that the caller can put it back; an empty function brings back
// the default one.
Horloge remplacer_horloge(Horloge h) {
  Horloge ancienne = std::move(horloge());
  horloge() = h ? std::move(h) : Horloge(horloge_systeme);
  return ancienne;
}

Copie::Copie(wxWindow* fenetre, std::string texte, FonctionFiche fiche)
    : fenetre_(fenetre), texte_(std::move(texte)), fiche_(std::move(fiche)) {}

// Defined here, where wxTimer is complete: the header only declares it, and the vector of
// unique_ptr needs the full type to delete its timers.
Copie::~Copie() = default;

void Copie::clic(double maintenant) {
  if (maintenant - dernier_clic_ <= DOUBLE_CLIC) {
    // Forgetting the press keeps a third one from pairing with the second: 100.0 and 100.3 copy,
    // 100.6 only starts a new pair, 100.9 copies again.
    dernier_clic_ = 0.0;
    faire_copie(texte_);
  } else {
    dernier_clic_ = maintenant;
  }
}

void Copie::faire_copie(const std::string& texte) {
  // The copy comes first, so it is done even when the window is gone; a failed copy gives no
  // flash.
  if (!copier(texte) || !fenetre_) return;
  // The colour is read only when no flash is running; otherwise the green itself would be saved as
  // the colour to restore.
  if (flashs_ == 0) {
    a_remettre_ = fenetre_->GetForegroundColour();
    minuteries_.clear();  // all ended: none is running its handler now
  }
  ++flashs_;
  fenetre_->SetForegroundColour(VERT_COPIE);
  fenetre_->Refresh();
  auto minuterie = std::make_unique<wxTimer>();
  // Capturing `this` relies on the timers being owned by this object: they stop and go with it.
  minuterie->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { remettre(); });
  minuterie->StartOnce(DUREE_ECLAIR_MS);
  minuteries_.push_back(std::move(minuterie));
}

void Copie::remettre() {
  if (flashs_ > 0) --flashs_;
  // The weak reference is null once the window is destroyed.
  if (!fenetre_) return;
  fenetre_->SetForegroundColour(a_remettre_);
  fenetre_->Refresh();
}

std::unique_ptr<wxMenu> Copie::menu() {
  auto menu = std::make_unique<wxMenu>();
  wxMenuItem* texte = menu->Append(wxID_ANY, wx("Copier « " + forme_courte(texte_) + " »"));
  menu->Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { faire_copie(texte_); }, texte->GetId());
  if (fiche_) {
    wxMenuItem* tout = menu->Append(wxID_ANY, wx("Copier toute la fiche"));
    // The card's text is asked for when the item is chosen, not when the menu is built. It goes
    // straight to copier, so without a flash. Both handlers hold `this`: the menu must not outlive
    // this object.
    menu->Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { copier(fiche_()); }, tout->GetId());
  }
  return menu;
}

void copiable(wxWindow* fenetre, const std::string& texte, FonctionFiche fiche) {
  if (texte.empty()) return;
  auto etat = std::make_shared<Copie>(fenetre, texte, std::move(fiche));
  // The handlers hold the state by shared_ptr, so it lives as long as they stay bound to the
  // window.
  auto clic = [etat](wxMouseEvent& evt) {
    etat->clic(horloge()());
    evt.Skip();
  };
  fenetre->Bind(wxEVT_LEFT_DOWN, clic);
  // wxWidgets sends the second press of a fast pair as a double click event instead of a press, so
  // both events must count as presses.
  fenetre->Bind(wxEVT_LEFT_DCLICK, clic);
  fenetre->Bind(wxEVT_RIGHT_UP, [etat, fenetre](wxMouseEvent&) {
    std::unique_ptr<wxMenu> menu = etat->menu();
    fenetre->PopupMenu(menu.get());
  });
  const wxString present = fenetre->GetToolTipText();
  // A tooltip that only repeats the text gives way to the hint; any other keeps its place above
  // it.
  if (!present.empty() && present != wx(texte))
    fenetre->SetToolTip(present + wx("\n") + wx(INDICE_COPIE));
  else
    fenetre->SetToolTip(wx(INDICE_COPIE));
}

}  // namespace qovi::forms::card_widgets
