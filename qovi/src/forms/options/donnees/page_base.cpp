/*
 * Builds the panel that chooses between the local player base and the FFE server, and shows the
 * state of the chosen file. The controls hold the current choice, which provider() and path() read
 * back on each call, while the values found in the settings are kept aside so that modifiee() can
 * compare. Each change of source or path, and the end of an update, leads to _maj_info, which
 * rewrites the information line.
 */
#include "options/donnees/page_base.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <chrono>
#include <filesystem>
#include <system_error>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "choix_fichiers.h"
#include "database_update/database_update.h"
#include "database_update/mettre_a_jour.h"
#include "ffe/ffe.h"
#include "options/commun.h"
#include "possession.h"
#include "services/reglages/config.h"
#include "texte_ui.h"
#include "xni/unicode.h"

namespace qovi::forms::options {

namespace fs = std::filesystem;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

namespace {

// Key for comparing two spellings of a path: "/B/../a.mdb" and "/A.MDB" both give "/a.mdb". The
// work is on the text alone, so the file need not exist.
std::string cle(const std::string& chemin) {
  return common3::xni::minuscules(fs::path(chemin).lexically_normal().string());
}

// "12,3 Mo, modifiée le 19/12/2026".
std::string decrire(const fs::path& f) {
  std::error_code ec;
  const auto taille = fs::file_size(f, ec);
  const auto quand = fs::last_write_time(f, ec);
  if (ec) return "";
  // File times use a clock of their own, so the value goes through to_sys, then is cast to the
  // precision that to_time_t accepts.
  const auto t =
      std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::system_clock::duration>(
          std::chrono::file_clock::to_sys(quand)));
  // Decimal megabytes: 12,300,000 bytes count as 12.3, where binary ones would give 11.7.
  return fmt::format("{:.1f} Mo, modifiée le {:%d/%m/%Y}", static_cast<double>(taille) / 1e6,
                     fmt::localtime(t));
}

}  // namespace

PageBase::PageBase(wxWindow* parent, const std::optional<std::string>& provider) : wxPanel(parent, wxID_ANY) {
  const auto stocke = app::config().get("ffe_provider");
  // Any stored value other than "net", or none, counts as "local".
  provider_initial = stocke.is_string() && stocke.get<std::string>() == "net" ? "net" : "local";
  const auto chemin = app::config().get("ffe_path");
  // With no usable path stored, the field starts on the update's target file, and that becomes the
  // reference for modifiee().
  path_initial = chemin.is_string() && !chemin.get<std::string>().empty()
                     ? chemin.get<std::string>()
                     : app::database_update::cible().string();
  wxArrayString sources;
  sources.Add(wx(app::ffe::LIBELLES.at("local")));
  sources.Add(wx(app::ffe::LIBELLES.at("net")));
  source = cree<wxRadioBox>(this, wxID_ANY, wx("Base de référence des joueurs et des clubs"),
                            wxDefaultPosition, wxDefaultSize, sources, 1, wxRA_SPECIFY_COLS);
  // `provider` only preselects the button; provider_initial keeps the stored value, so a page
  // opened on another source already counts as modified.
  source->SetSelection(provider.value_or(provider_initial) == "net" ? 1 : 0);
  fichier = cree<wxTextCtrl>(this, wxID_ANY, wx(path_initial));
  fichier->SetMinSize(wxSize(420, -1));
  auto* parcourir = cree<wxButton>(this, wxID_ANY, wx("Parcourir..."));
  info = cree<wxStaticText>(this, wxID_ANY, wxString());
  maj = cree<wxButton>(this, wxID_ANY, wx("&Mettre à jour la Base Locale..."));
  maj->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _mettre_a_jour(); });
  griser(info);
  // Bound once `info` exists, since _maj_info writes to it.
  source->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent&) { _maj_info(); });
  fichier->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { _maj_info(); });
  parcourir->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    const fs::path actuel = path();
    if (const auto choisi = common3::ui::choix_fichiers().ouvrir(
            this, {"Base Locale", actuel.parent_path(), actuel.filename().string(),
                   "Base Locale (*.mdb;*.sqlite)|*.mdb;*.sqlite|Tous les fichiers (*.*)|*.*"}))
      fichier->SetValue(wx(choisi->string()));
  });

  auto* ligne = cree<wxBoxSizer>(wxHORIZONTAL);
  ligne->Add(cree<wxStaticText>(this, wxID_ANY, wx("Fichier de la Base Locale :")), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  ligne->Add(fichier, 1, wxALIGN_CENTER_VERTICAL);
  ligne->Add(parcourir, 0, wxLEFT, 6);
  auto* racine = cree<wxBoxSizer>(wxVERTICAL);
  racine->Add(source, 0, wxEXPAND | wxALL, 12);
  racine->Add(ligne, 0, wxEXPAND | wxLEFT | wxRIGHT, 12);
  racine->Add(info, 0, wxALL, 12);
  racine->Add(maj, 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
  SetSizer(racine);
  // No event has reached the handlers yet, so the first text is set by a direct call.
  _maj_info();
}

std::string PageBase::provider() const { return source->GetSelection() == 1 ? "net" : "local"; }

std::string PageBase::path() const {
  // Quotes around a pasted path are removed: "C:\base.mdb" typed with its quotes gives
  // C:\base.mdb.
  std::string texte(common3::xni::trim(utf8(fichier->GetValue())));
  while (!texte.empty() && texte.front() == '"') texte.erase(0, 1);
  while (!texte.empty() && texte.back() == '"') texte.pop_back();
  return texte;
}

bool PageBase::absente() const {
  std::error_code ec;
  // The file matters only for the local source; an empty path counts as absent, and `ec` keeps a
  // failed lookup from throwing.
  return !is_net() && (path().empty() || !fs::is_regular_file(path(), ec));
}

bool PageBase::modifiee() const {
  // A different path is ignored while the server is selected, since the file is not the chosen
  // source then.
  return provider() != provider_initial || (!is_net() && cle(path()) != cle(path_initial));
}

void PageBase::_mettre_a_jour() {
  // Set before the update runs, so it records that one was started, whatever its outcome.
  maj_faite = true;
  const std::string montre = path();
  // An empty field is passed as no path at all, not as an empty one.
  const auto nouvelle = app::database_update::mettre_a_jour(
      this, montre.empty() ? std::nullopt : std::optional<fs::path>(montre));
  if (nouvelle) fichier->SetValue(wx(nouvelle->string()));
  // Needed even without a new path: the file may have changed under the same name, and its size
  // and date are shown.
  _maj_info();
}

void PageBase::_maj_info() {
  // The empty path is tested before absente(), which is true for it as well and would otherwise
  // hide the more precise message.
  std::string texte;
  if (is_net())
    texte =
        "Serveur FFE : réglages de la section [serveur_ffe] de qovi.xni ; la Base Locale complète ses "
        "colonnes.";
  else if (path().empty())
    texte = "Aucun fichier choisi : la recherche de joueurs et de clubs ne fonctionnera pas.";
  else if (absente())
    texte = "Fichier introuvable : " + path();
  else
    texte = "Base Locale : " + path() + " (" + decrire(path()) + ")";
  info->SetLabel(wx(texte));
  // The new label may be longer or shorter, so the sizers must place the controls again.
  Layout();
}

}  // namespace qovi::forms::options
