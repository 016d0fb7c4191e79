/*
 * Stamps each message with the local time and gives the line to the subscribers on the caller's
 * thread; saisie and erreur then pass the unstamped text to the program log, if visionneuse has
 * set one. The mutex covers only the subscriber list and the log pointer, which are copied out and
 * used after it is released.
 */
#include "journal.h"

#include <fmt/format.h>

#include <ctime>

#include "xni/unicode.h"

namespace qw {

Journal journal;

void Journal::visionneuse(bool active, std::string_view niveau) {
  std::shared_ptr<const common3::Journal> nouveau;
  if (active) {
    common3::OptionsJournal options;
    options.niveau = std::string(niveau);
    nouveau = std::make_shared<const common3::Journal>("qoviweb", std::move(options));
  }
  {
    std::lock_guard verrou(mutex_);
    brislog_ = nouveau;
  }
  if (nouveau) nouveau->capturer_exceptions();
}

void Journal::abonner(Abonne fonction) {
  std::lock_guard verrou(mutex_);
  abonnes_.push_back(std::move(fonction));
}

std::shared_ptr<const common3::Journal> Journal::brislog() const {
  std::lock_guard verrou(mutex_);
  return brislog_;
}

void Journal::_ecrire(std::string_view niveau, const common3::Texte& texte) {
  const std::string ligne = heure_ligne() + "  " + texte.str();
  std::vector<Abonne> abonnes;
  {
    std::lock_guard verrou(mutex_);
    // Calling the copy lets a subscriber log or subscribe in turn without deadlocking on this
    // non-recursive mutex.
    abonnes = abonnes_;
  }
  const std::string nom_niveau(niveau);
  for (const auto& abonne : abonnes) abonne(nom_niveau, ligne);
}

void Journal::info(const common3::Texte& texte) { _ecrire(INFO, texte); }

void Journal::saisie(const common3::Texte& texte) {
  _ecrire(SAISIE, texte);
  if (auto b = brislog()) b->info(texte, ONGLET_SAISIES);
}

void Journal::erreur(const common3::Texte& texte) {
  _ecrire(ERREUR, texte);
  if (auto b = brislog()) b->erreur(texte);
}

std::string heure_ligne() {
  const std::time_t maintenant = std::time(nullptr);
  std::tm local{};
  // Fills the caller's own buffer, whereas localtime shares one between threads.
  localtime_r(&maintenant, &local);
  return fmt::format("{:02}:{:02}:{:02}", local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace qw
