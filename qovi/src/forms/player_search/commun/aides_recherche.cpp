/*
 * Shows a help line at the foot of the search pages and decides when the local base counts as old.
 * brancher_aide binds the pointer events of the controls below a window: on entry the nearest tool
 * tip goes to the handler, on exit an empty text. The comment line keeps its unwrapped text beside
 * the window, so placer can wrap it again for another width.
 */
#include "player_search/commun/aides_recherche.h"

#include <wx/settings.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <chrono>

#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

CommentaireBas::CommentaireBas(wxWindow* parent)
    : texte_(cree<wxStaticText>(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                wx("CommentaireBas"))) {
  texte_->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
}

void CommentaireBas::set_texte(const std::string& texte) {
  if (texte == contenu_) return;
  contenu_ = texte;
  // The static text is created without a fixed-size style, so SetLabel may resize it; the
  // rectangle is saved first and put back below.
  const wxRect place = texte_->GetRect();
  texte_->SetLabel(wx(texte));
  if (largeur_ > 0) texte_->Wrap(largeur_);
  // The line keeps its place and width; a text that needs more lines waits for the next layout.
  texte_->SetSize(place);
  texte_->Refresh();
}

int CommentaireBas::placer(int x, int y, int largeur) {
  largeur_ = std::max(largeur, 1);
  // Wrap writes line breaks into the label, so the full text is set again before wrapping;
  // otherwise breaks made for an earlier, narrower width would stay.
  texte_->SetLabel(wx(contenu_));
  texte_->Wrap(largeur_);
  texte_->InvalidateBestSize();
  const int hauteur = contenu_.empty() ? 0 : texte_->GetBestSize().GetHeight();
  texte_->SetSize(x, y - hauteur, largeur_, hauteur);
  return hauteur;
}

std::unique_ptr<CommentaireBas> commentaire_bas(wxWindow* parent) {
  return std::make_unique<CommentaireBas>(parent);
}

std::string aide_recherche(bool net) {
  if (net) return "Serveur FFE : tapez puis Entrée pour lancer la recherche.";
  return "Base FFE locale : la recherche se lance pendant la frappe.";
}

namespace {

std::string aide_de(wxWindow* fenetre, const wxWindow* racine) {
  for (wxWindow* w = fenetre; w && w != racine; w = w->GetParent()) {
    if (const wxToolTip* bulle = w->GetToolTip(); bulle && !bulle->GetTip().empty())
      return utf8(bulle->GetTip());
    if (w->IsTopLevel()) break;
  }
  return {};
}

void brancher(wxWindow* fenetre, wxWindow* racine,
              const std::shared_ptr<std::function<void(const std::string&)>>& h,
              const std::vector<wxWindow*>& exclus) {
  for (wxWindow* enfant : fenetre->GetChildren()) {
    // Skipping a child here also skips everything inside it, as the recursion comes last.
    if (enfant->IsTopLevel() || std::ranges::find(exclus, enfant) != exclus.end()) continue;
    enfant->Bind(wxEVT_ENTER_WINDOW, [h, enfant, racine](wxMouseEvent& evt) {
      (*h)(aide_de(enfant, racine));
      evt.Skip();
    });
    enfant->Bind(wxEVT_LEAVE_WINDOW, [h](wxMouseEvent& evt) {
      (*h)("");
      evt.Skip();
    });
    brancher(enfant, racine, h, exclus);
  }
}

}  // namespace

void brancher_aide(wxWindow* fenetre, std::function<void(const std::string&)> handler,
                   const std::vector<wxWindow*>& exclus) {
  brancher(fenetre, fenetre, std::make_shared<std::function<void(const std::string&)>>(std::move(handler)),
           exclus);
}

bool perimee(const std::optional<db::Date>& date, const db::Date& aujourdhui) {
  if (!date) return false;
  using namespace std::chrono;
  const auto jour = [](const db::Date& d) {
    return sys_days(year{d.annee} / month{static_cast<unsigned>(d.mois)} /
                    day{static_cast<unsigned>(d.jour)});
  };
  // Strictly more than the limit: a base of 1 January is still recent on 15 February (45 days) and
  // old on the 16th. A base dated after today gives a negative count and is recent.
  return (jour(aujourdhui) - jour(*date)).count() > JOURS_BASE_RECENTE;
}

bool perimee(const std::optional<db::Date>& date) {
  using namespace std::chrono;
  const year_month_day ymd{floor<days>(system_clock::now())};
  return perimee(date, {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                        static_cast<int>(static_cast<unsigned>(ymd.day()))});
}

void ajuster_libelles(const std::vector<std::pair<wxWindow*, wxWindow*>>& rangs) {
  constexpr int ECART = 4;
  int largeur = 0;
  for (const auto& [libelle, champ] : rangs) largeur = std::max(largeur, libelle->GetBestSize().GetWidth());
  for (const auto& [libelle, champ] : rangs) {
    libelle->SetSize(largeur, -1);
    const int x = libelle->GetPosition().x + largeur + ECART;
    // The right edge stays put: with x at 100, a field at 99 that is 220 wide becomes 219 wide.
    // The width never goes below 60.
    champ->SetSize(x, champ->GetPosition().y,
                   std::max(champ->GetSize().GetWidth() + champ->GetPosition().x - x, 60), -1);
  }
}

}  // namespace qovi::forms
