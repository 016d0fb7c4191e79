#include "restauration/jugement.h"

#include <memory>
#include <optional>

#include "export/journal.h"
#include "fichier/formats.h"
#include "fichier/tournoi.h"
#include "rejeu/copie_du_tournoi.h"

namespace qovi::forms::restauration {

namespace fs = std::filesystem;

namespace {

// Set on the verdicts the thread hands over.
constexpr int AUTRE = 1, SIENNE = 0;

}  // namespace

JugementDesCopies::JugementDesCopies(wxEvtHandler& fenetre, const db::Tournoi& tournoi,
                                     const std::vector<fs::path>& copies, Rendu rendre)
    : fenetre_(fenetre), rendre_(std::move(rendre)) {
  const db::Identite sienne = db::identite_du_tournoi(tournoi);
  std::vector<std::pair<std::size_t, fs::path>> a_lire;
  for (std::size_t i = 0; i < copies.size(); ++i) {
    // An Access copy says nothing: not another's. Two identities decide alone.
    const db::Identite copie = db::identite_du_fichier(copies[i]);
    if (db::format_fichier(copies[i]) != db::FormatFichier::Sqlite)
      rendre_(i, false);
    else if (copie != db::SANS_IDENTITE && sienne != db::SANS_IDENTITE)
      rendre_(i, copie != sienne);
    else
      a_lire.emplace_back(i, copies[i]);
  }
  restent_ = a_lire.size();
  fenetre_.Bind(wxEVT_THREAD, &JugementDesCopies::recevoir, this);
  if (!a_lire.empty()) fil_ = std::thread(&JugementDesCopies::juger, this, tournoi.path(), std::move(a_lire));
}

JugementDesCopies::~JugementDesCopies() {
  {
    std::lock_guard garde(verrou_);
    arret_ = true;
  }
  if (fil_.joinable()) fil_.join();
  fenetre_.Unbind(wxEVT_THREAD, &JugementDesCopies::recevoir, this);
}

// The tournament read from its file, on this thread: the window's model is the window's alone (the tab
// reads the file again while the list is open).
void JugementDesCopies::juger(fs::path chemin, std::vector<std::pair<std::size_t, fs::path>> a_lire) {
  std::optional<db::Tournoi> tournoi;
  try {
    tournoi.emplace(chemin, true);
  } catch (const std::exception&) {
    // Left unjudged: the restore judges the chosen copy itself.
  }
  for (const auto& [i, copie] : a_lire) {
    std::optional<bool> autre;
    if (tournoi) autre = db::rejeu::copie_d_un_autre_tournoi(*tournoi, copie);
    // The post is made under the lock the end takes: none comes after it.
    std::lock_guard garde(verrou_);
    if (arret_) return;
    auto e = std::make_unique<wxThreadEvent>(wxEVT_THREAD);
    e->SetExtraLong(static_cast<long>(i));
    e->SetInt(!autre ? -1 : *autre ? AUTRE : SIENNE);
    fenetre_.QueueEvent(e.release());  // the queue owns it
  }
}

void JugementDesCopies::recevoir(wxThreadEvent& e) {
  const auto i = static_cast<std::size_t>(e.GetExtraLong());
  --restent_;
  if (e.GetInt() >= 0) rendre_(i, e.GetInt() == AUTRE);
}

}  // namespace qovi::forms::restauration
