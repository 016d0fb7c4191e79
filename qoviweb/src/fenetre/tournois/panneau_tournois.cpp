/*
 * Shows the loaded event's tournaments in a table that a timer keeps up to date. A tick asks the
 * access object for the records without waiting; the answer is posted back to the window thread,
 * where it is sorted, stored and displayed. A row's state is not stored with the records but
 * worked out at each display from the record, the pauses and the server. The table is redrawn only
 * when its title or rows differ from those last drawn.
 */
#include "tournois/panneau_tournois.h"

#include <wx/app.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "constantes.h"
#include "fenetre.h"
#include "images/icones.h"
#include "possession.h"
#include "texte_ui.h"

namespace qw::fenetre {

using common3::ui::cree;
using common3::ui::wx;

namespace {

// A number of a record in decimal; none when absent or not a number.
std::optional<std::int64_t> nombre(const Json& tournoi, const char* cle) {
  const auto it = tournoi.find(cle);
  if (it == tournoi.end() || !it->is_number()) return std::nullopt;
  // A fractional number is cut toward zero: 3.7 gives 3.
  return it->is_number_float() ? static_cast<std::int64_t>(it->get<double>()) : it->get<std::int64_t>();
}

std::string texte(const Json& tournoi, const char* cle) {
  const auto it = tournoi.find(cle);
  return it != tournoi.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Round 3 of 7 gives "3/7", and a missing "ronde" gives "0/7". Without a number of rounds, or with
// 0, the cell stays empty.
std::string texte_ronde(const Json& tournoi) {
  const auto nbr = nombre(tournoi, "nbr_rondes");
  if (!nbr || *nbr == 0) return {};
  return std::to_string(nombre(tournoi, "ronde").value_or(0)) + "/" + std::to_string(*nbr);
}

// An unknown key falls back to the last entry, so ETATS must not be empty.
const PanneauTournois::Etat& etat_de(std::string_view cle) {
  for (const auto& e : PanneauTournois::ETATS)
    if (e.cle == cle) return e;
  return PanneauTournois::ETATS.back();
}

}  // namespace

PanneauTournois::PanneauTournois(wxWindow* parent, Fenetre& principale_)
    : Onglet(parent), principale(principale_), soi_(std::make_shared<PanneauTournois* const>(this)) {
  titre = cree<wxStaticText>(this, wxID_ANY, wxString());
  titre->SetFont(GetFont().Bold().Scaled(1.15f));
  liste = cree<wxListCtrl>(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL);
  auto* petites = cree<wxImageList>(14, 14);
  // Remembers the image index of each state. dessiner looks it up with at(), which throws on a
  // missing key, so every state _etat can return needs an entry in ETATS.
  for (const auto& e : ETATS)
    images[std::string(e.cle)] =
        petites->Add(voyant(e.voyant.empty() ? VOYANT_ETEINT : VOYANTS.at(std::string(e.voyant))));
  // AssignImageList hands the image list over to the control, which deletes it.
  liste->AssignImageList(petites, wxIMAGE_LIST_SMALL);
  // Columns 2 and 3, the round and the number of players, are aligned right as numbers.
  for (std::size_t i = 0; i < COLONNES.size(); ++i)
    liste->InsertColumn(static_cast<long>(i), wx(COLONNES[i].titre),
                        i == 2 || i == 3 ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT, COLONNES[i].largeur);
  liste->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& evt) { _emplacement(evt.GetIndex()); });
  liste->Bind(wxEVT_CONTEXT_MENU, &PanneauTournois::_menu, this);
  auto* aide = cree<wxStaticText>(
      this, wxID_ANY,
      wx("Clic droit : pause, rondes, pointage, qovi... Double-clic : emplacement du fichier du tournoi."));
  aide->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));

  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  colonne->Add(titre, 0, wxALL, 8);
  colonne->Add(liste, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  colonne->Add(aide, 0, wxALL, 8);
  SetSizer(colonne);

  timer.SetOwner(this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { maj(); });
  timer.Start(MAJ);
  // Asks for a first refresh once events are handled again, without waiting for a whole timer
  // period.
  CallAfter([this] { maj(); });
}

PanneauTournois::~PanneauTournois() {
  timer.Stop();
  // Makes the weak pointers held by pending answers expire, so that an answer coming after this is
  // dropped.
  soi_.reset();
}

void PanneauTournois::maj(bool forcer) {
  // One request at a time: a tick that comes while an answer is awaited does nothing. `forcer`
  // lifts only the visibility test, not the other two.
  if (IsBeingDeleted() || _en_cours || (!forcer && !IsShownOnScreen())) return;
  auto& acces = principale.acces;
  if (!acces.evenement() || acces.tags()->empty()) {
    _tournois.clear();
    _afficher();
    return;
  }
  // Only _reponse clears this flag, so every request must end there as long as the panel lives.
  _en_cours = true;
  std::weak_ptr<PanneauTournois* const> vie = soi_;
  // Only posts: the window is the window thread's alone.
  acces.demander([&acces] { return acces._infos_groupe(); })
      ->ajouter_suite([vie](std::exception_ptr erreur, const Json& resultat) {
        if (vie.expired() || !wxTheApp) return;
        wxTheApp->CallAfter([vie, erreur, resultat] {
          // This check is the one that counts: the panel may have gone between the post and this
          // call. The earlier expired() merely saves a useless post.
          if (const auto soi = vie.lock()) (*soi)->_reponse(erreur, resultat);
        });
      });
}

void PanneauTournois::_reponse(std::exception_ptr erreur, const Json& reponse) {
  // Cleared before the error test; otherwise a single failure would block every later refresh.
  _en_cours = false;
  if (erreur) return;  // the next tick asks again
  std::vector<Json> tournois;
  // An answer that is not an array empties the table.
  if (reponse.is_array()) tournois.assign(reponse.begin(), reponse.end());
  // Stable, so tournaments with the same "ordre", or with none (counted as 0), keep the order of
  // the answer.
  std::stable_sort(tournois.begin(), tournois.end(), [](const Json& a, const Json& b) {
    return nombre(a, "ordre").value_or(0) < nombre(b, "ordre").value_or(0);
  });
  _tournois = std::move(tournois);
  _afficher();
}

std::string PanneauTournois::_etat(const Json& tournoi) const {
  // The order of the tests decides: a record without "joueurs" is an error even when its tag is
  // paused, and a pause shows whether or not the server runs.
  if (!tournoi.contains("joueurs")) return "erreur";
  if (principale.acces.pauses()->contains(texte(tournoi, "tag"))) return "pause";
  return principale.serveur.actif() ? "actif" : "arret";
}

std::string PanneauTournois::titre_texte() const {
  const auto ev = principale.acces.evenement();
  if (!ev) return "Aucun événement chargé";
  // An unreadable tournament is listed, in red, but not served here.
  const auto n = static_cast<std::size_t>(
      std::count_if(_tournois.begin(), _tournois.end(), [](const Json& t) { return t.contains("joueurs"); }));
  // With 2 readable tournaments in an event of 3, the text ends in "2 tournois sur ce PC (3 dans
  // l'événement)". 0 and 1 take the singular.
  std::string t = (ev->nom.empty() ? std::string("Événement") : ev->nom) + " : " + std::to_string(n) +
                  " tournoi" + (n >= 2 ? "s" : "") + " sur ce PC";
  if (ev->tournois.size() != n) t += " (" + std::to_string(ev->tournois.size()) + " dans l'événement)";
  return t;
}

std::vector<PanneauTournois::Ligne> PanneauTournois::lignes_affichees() const {
  const auto fichiers = principale.acces.fichiers();
  std::vector<Ligne> lignes;
  for (const auto& t : _tournois) {
    const std::string tag = texte(t, "tag");
    const auto f = fichiers->find(tag);
    const auto joueurs = nombre(t, "joueurs");
    // A tournament with no open file gets an empty path, which disables the file entries of its
    // menu.
    lignes.push_back({tag, texte(t, "nom"), texte_ronde(t), joueurs ? std::to_string(*joueurs) : "", _etat(t),
                      f == fichiers->end() ? "" : f->second.string()});
  }
  return lignes;
}

void PanneauTournois::_afficher() {
  auto signature = std::make_pair(titre_texte(), lignes_affichees());
  // Without this test each tick would rebuild the list, and DeleteAllItems would lose the user's
  // selection.
  if (signature == _signature) return;
  titre->SetLabel(wx(signature.first));
  // Kept in the same order as the drawn rows: the menu and the double-click use the list's row
  // number as an index into _lignes.
  _lignes.clear();
  for (const auto& l : signature.second) _lignes.push_back({l.tag, l.fichier, l.etat});
  dessiner(signature.second);
  _signature = std::move(signature);
  Layout();
}

void PanneauTournois::dessiner(const std::vector<Ligne>& lignes) {
  liste->Freeze();
  liste->DeleteAllItems();
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    const auto& l = lignes[i];
    const long n = liste->InsertItem(static_cast<long>(i), wx(l.tag), images.at(l.etat));
    // The tag fills column 0 through InsertItem, so these five values go to columns 1 to 5.
    const std::string colonnes[] = {l.nom, l.ronde, l.joueurs, std::string(etat_de(l.etat).texte),
                                    std::filesystem::path(l.fichier).filename().string()};
    for (int c = 0; c < 5; ++c) liste->SetItem(n, c + 1, wx(colonnes[c]));
    if (l.etat == "pause") liste->SetItemTextColour(n, ORANGE);
    if (l.etat == "erreur") liste->SetItemTextColour(n, ROUGE);
  }
  liste->Thaw();
}

// Stops the ticks only; an answer already on its way is still displayed while the panel exists.
void PanneauTournois::arreter() { timer.Stop(); }

}  // namespace qw::fenetre
