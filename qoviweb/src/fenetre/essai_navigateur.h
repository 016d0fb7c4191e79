// What a phone's browser shows of the companion's pages: headless Chromium run while the window's loop
// goes on, so that the server may post to the window meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <future>
#include <string>

#include "essai/essai_ui.h"
#include "processus.h"

namespace qw::fenetre {

inline common3::ResultatProcessus lancer_en_pompant(const common3::Commande& commande) {
  using namespace std::chrono_literals;
  auto futur = std::async(std::launch::async, [commande] { return common3::lancer(commande); });
  common3::ui::essai::attendre_que([&] { return futur.wait_for(0s) == std::future_status::ready; }, 120s);
  return futur.get();
}

// The page once its scripts have read the server, as headless Chromium renders it.
inline std::string page_vue(const std::string& adresse) {
  using namespace std::chrono_literals;
  const common3::ui::essai::DossierTemporaire profil;
  common3::Commande c;
  c.argv = {"chromium",
            "--headless=new",
            "--no-sandbox",
            "--disable-gpu",
            "--disable-dev-shm-usage",
            "--no-first-run",
            "--user-data-dir=" + profil.chemin().string(),
            "--virtual-time-budget=4000",
            "--dump-dom",
            adresse};
  c.delai = 90s;
  const auto r = lancer_en_pompant(c);
  EXPECT_TRUE(r.reussi()) << common3::description_fin(r) << "\n" << r.erreurs;
  return r.sortie;
}

}  // namespace qw::fenetre
