// The federation's administration site: login with a tournament's homologation number and password,
// upload of the tournament file, and the switch of its public display. An ASP.NET site: each post
// carries back the hidden state fields of the page before it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "web/reseau/erreurs.h"
#include "web/reseau/session.h"

namespace common3::web::federation_site {

inline constexpr std::string_view CHAMP_LOGIN = "ctl00$TextLogin";
inline constexpr std::string_view CHAMP_MDP = "ctl00$TextPassword";
inline constexpr std::string_view BOUTON_LOGIN = "ctl00$CmdLogin";
inline constexpr std::string_view CHAMP_DADE = "ctl00$ContentPlaceHolderMain$UploadDade";
inline constexpr std::string_view CIBLE_ENVOI = "ctl00$ContentPlaceHolderMain$CmdUploadDade";
inline constexpr std::string_view CIBLE_AFFICHAGE = "ctl00$ContentPlaceHolderMain$CmdAfficherTournoi";
inline constexpr std::string_view ID_AFFICHAGE = "ctl00_ContentPlaceHolderMain_CmdAfficherTournoi";
inline constexpr double DELAI_ADMIN = 60;

// Base address of the administration site (a setting), and its tournament management page.
std::string URL_ADMIN();
std::string PAGE_TOURNOI();

// The site refused the homologation number or the password.
class ConnexionRefusee : public PermissionRefusee {
 public:
  explicit ConnexionRefusee(std::string ref);
  // The number exactly as the caller gave it.
  const std::string& ref() const { return ref_; }

 private:
  std::string ref_;
};

// A session on the administration site, logged in to the management of one tournament.
class Publication {
 public:
  // Logs in; ConnexionRefusee when the management page does not open.
  Publication(std::string_view ref, const std::string& mdp, double delai = DELAI_ADMIN);

  // The tournament's name as the management page shows it.
  std::string nom() const;
  // The site's message after the last action; empty when none.
  std::string message() const;
  // True when shown on the public site, false when hidden, none when the page does not tell.
  std::optional<bool> affiche() const;

  // Uploads the tournament file; ErreurEntreeSortie when the site does not confirm it.
  void envoyer(const std::filesystem::path& chemin);
  // Switches the public display when its state is known and differs from `oui`.
  void afficher(bool oui);

  // The last page the site returned.
  const std::string& page() const { return page_; }

 private:
  std::string _poster(std::string_view cible, const Fichiers& fichiers = {});
  std::string _texte(std::string_view champ) const;

  Session session_;
  std::string page_;
};

using Etape = std::function<void(const std::string&)>;

// Logs in, uploads `chemin`, then shows (true) or hides (false) the tournament, or leaves its display
// as it is (none); `etape` receives each progress text.
Publication publier(std::string_view ref, const std::string& mdp, const std::filesystem::path& chemin,
                    std::optional<bool> afficher = true, const Etape& etape = {});

}  // namespace common3::web::federation_site
