/*
 * Answers questions about the event by asking `source` afresh at each call, so no copy of the
 * event or its file list is kept here, and a missing event or file gives an empty value. A
 * tournament's tag leads to its entry through `trouver` and to its file through `fichier`;
 * numbers, addresses and send options build on these two. Exceptions from listing or removing on
 * the event site become the message of a `ListeSite` through `_erreur_brisquel`. Beside these
 * queries runs the worker thread of `_boucle`, which shares with its callers the stop flag under
 * `mutex_arret_` and a liveness flag.
 */
#include "event_publication/controleur_publication.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

#include "event_publication/homologation_evenement.h"
#include "publication/documents/valeurs_site.h"
#include "publication/parametres/parametres_publication.h"
#include "web/federation/envois.h"
#include "web/federation/fiches.h"
#include "web/reseau/http.h"
#include "web/site_brisquel/cible.h"
#include "web/site_brisquel/client.h"

namespace qovi::db::event_publication {

namespace fs = std::filesystem;
namespace site_brisquel = common3::web::site_brisquel;

namespace {

std::string joindre(const std::vector<std::string>& textes, std::string_view separateur) {
  return fmt::format("{}", fmt::join(textes, separateur));
}

// `dans_evenement` starts false here, because the site's answer alone cannot tell it;
// `_avec_evenement` sets it afterwards.
std::vector<LigneSite> lignes_de(const std::vector<site_brisquel::EntreeTournoi>& liste) {
  std::vector<LigneSite> lignes;
  for (const auto& e : liste) lignes.push_back({e.tag, e.nom, e.maj, false});
  return lignes;
}

}  // namespace

// Rethrows to recover the dynamic type, so `e` must not be null. Something thrown that is not a
// std::exception, such as an int, gives "Exception" and an empty text.
std::pair<std::string, std::string> nature_et_texte(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& x) {
    int etat = 0;
    // The demangled name is allocated with malloc, hence std::free as deleter.
    std::unique_ptr<char, void (*)(void*)> nom(abi::__cxa_demangle(typeid(x).name(), nullptr, nullptr, &etat),
                                               std::free);
    // When demangling fails the raw type name is kept, so the log line still names something.
    std::string n = etat == 0 && nom ? nom.get() : typeid(x).name();
    // Keeps what follows the last "::": "std::out_of_range" becomes "out_of_range".
    if (auto p = n.rfind("::"); p != std::string::npos) n = n.substr(p + 2);
    // Remote texts reach log lines: no control character may forge a line.
    return {n, common3::web::texte_pour_journal(x.what())};
  } catch (...) {
    return {"Exception", ""};
  }
}

Publication::Publication(std::shared_ptr<SourcePublication> source, JournalPublication journal,
                         std::string programme, bool automatique, std::chrono::milliseconds tic)
    : source(std::move(source)),
      journal(std::move(journal)),
      programme(std::move(programme)),
      automatique(automatique),
      tic(tic) {
  if (automatique) relancer();
}

// The stop request must come before the joins, or they would wait on a loop nobody told to end.
// Destroying a std::thread that is still joinable would terminate the program.
Publication::~Publication() {
  arreter();
  for (auto& t : threads_)
    if (t.joinable()) t.join();
}

void Publication::relancer() {
  // Each worker holds its own flag through the shared pointer. An earlier worker that ends late
  // lowers its own flag, not that of the worker started after it.
  auto vivant = std::make_shared<std::atomic<bool>>(true);
  vivant_ = vivant;
  // An exception leaving a thread function would terminate the program, so it is swallowed here.
  // The flag is lowered either way, which is how `arretee` learns of the end.
  threads_.emplace_back([this, vivant] {
    try {
      _boucle();
    } catch (...) {
    }
    *vivant = false;
  });
}

// True only when a worker was started, its loop has ended and no stop was asked; without the
// automatic mode it is false.
bool Publication::arretee() const {
  if (!automatique || !vivant_ || *vivant_) return false;
  std::lock_guard l(mutex_arret_);
  return !arret_;
}

void Publication::arreter() {
  {
    // Set under the mutex, so a waiter that has just tested `arret_` cannot fall asleep and miss
    // the notification.
    std::lock_guard l(mutex_arret_);
    arret_ = true;
  }
  cv_arret_.notify_all();
}

bool Publication::attendre_arret(std::chrono::milliseconds delai) {
  std::unique_lock l(mutex_arret_);
  // The predicate absorbs spurious wake-ups and gives the result: false once the delay has run
  // out, true at once if the stop was asked before the wait began.
  return cv_arret_.wait_for(l, delai, [this] { return arret_; });
}

// Seconds between automatic runs, 0 meaning none: manual mode, no event, or a period of zero or
// less.
int Publication::periode() const {
  auto ev = source->evenement();
  const std::int64_t p = ev && automatique ? ev->auto_publish : 0;
  if (p <= 0) return 0;
  // A positive period is raised to the minimum: 60 gives 600, 900 stays 900.
  return static_cast<int>(std::max<std::int64_t>(p, MINIMUM));
}

bool Publication::brisquel_configure() const {
  auto ev = source->evenement();
  return ev && site_brisquel::configure(ev->event_id, ev->event_pass);
}

std::string Publication::adresse_brisquel() const {
  auto ev = source->evenement();
  return ev ? site_brisquel::adresse_evenement(ev->event_id) : "";
}

// The pointer leads into `ev`, so the caller must keep the event alive while using it.
const common3::TournoiEvenement* Publication::trouver(const common3::Evenement& ev,
                                                      const std::string& tag) const {
  for (const auto& te : ev.tournois)
    if (te.nom == tag) return &te;
  return nullptr;
}

fs::path Publication::fichier(const std::string& tag) const { return fichier_de(source->fichiers(), tag); }

std::string Publication::numero_ffe(const std::string& tag) const {
  auto ev = source->evenement();
  const auto* te = ev ? trouver(*ev, tag) : nullptr;
  if (!te) return "";
  // The number typed in the event wins; the tournament file is consulted only when that one is not
  // valid.
  if (std::string n = numero_valable(te->numero); !n.empty()) return n;
  fs::path f = fichier(tag);
  return f.empty() ? "" : homologation_fichier(f);
}

std::string Publication::adresse_ffe(const std::string& tag) const {
  std::string n = numero_ffe(tag);
  return n.empty() ? "" : common3::web::federation_site::url_fiche_tournoi(n);
}

std::string Publication::ecart_homologation(const std::string& tag) const {
  auto ev = source->evenement();
  const auto* te = ev ? trouver(*ev, tag) : nullptr;
  return te ? event_publication::ecart_homologation(*te, fichier(tag)) : "";
}

std::vector<TournoiPublie> Publication::tournois() const {
  std::vector<TournoiPublie> liste;
  auto ev = source->evenement();
  if (!ev) return liste;
  // Fetched once, so that every row is resolved against the same list of files.
  const Fichiers fichiers = source->fichiers();
  for (const auto& te : ev->tournois) {
    fs::path f = fichier_de(fichiers, te.nom);
    // A tournament without a file is left out of the list.
    if (f.empty()) continue;
    liste.push_back({te.nom, f.filename().string(), !mot_de_passe_ffe(te).empty(),
                     common3::web::federation_uploads::modifie(f), publication::nettoyage_active(f)});
  }
  return liste;
}

ListeSite Publication::tournois_brisquel() const {
  auto ev = source->evenement();
  if (!ev || !site_brisquel::configure(ev->event_id, ev->event_pass))
    return {{},
            site_brisquel::nom() +
                " : identifiant ou mot de passe de l'événement absent "
                "([brisquel] d'event.xni)"};
  try {
    return {_avec_evenement(*ev, lignes_de(site_brisquel::tournois(ev->event_id, ev->event_pass))),
            std::nullopt};
  } catch (...) {
    return {{}, _erreur_brisquel(*ev, std::current_exception())};
  }
}

ListeSite Publication::retirer_brisquel(const std::vector<std::string>& tags) const {
  auto ev = source->evenement();
  // Nothing to remove is no failure: the list is empty and carries no message, and the site is not
  // contacted.
  if (!ev || tags.empty()) return {};
  try {
    auto restants = site_brisquel::retirer(ev->event_id, ev->event_pass, tags);
    journal.info(fmt::format("{} : {} retiré{} de l'événement {}", site_brisquel::nom(), joindre(tags, ", "),
                             tags.size() >= 2 ? "s" : "", ev->event_id));
    return {_avec_evenement(*ev, lignes_de(restants)), std::nullopt};
  } catch (...) {
    std::string texte = _erreur_brisquel(*ev, std::current_exception());
    journal.erreur(fmt::format("Retrait de {} : {}", joindre(tags, ", "), texte));
    return {{}, texte};
  }
}

std::vector<LigneSite> Publication::_avec_evenement(const common3::Evenement& ev,
                                                    const std::vector<LigneSite>& liste) const {
  std::set<std::string> tags;
  // Event names go through `tag_fichier` first, since the site's tags are compared in that form
  // and a raw name might not match.
  for (const auto& te : ev.tournois) tags.insert(publication::tag_fichier(te.nom));
  std::vector<LigneSite> lignes = liste;
  for (auto& l : lignes) l.dans_evenement = tags.contains(l.tag);
  return lignes;
}

// Handlers are tried from top to bottom, so the two refusals that have their own advice come
// first. Only the last one adds the class name to the text.
std::string Publication::_erreur_brisquel(const common3::Evenement& ev, std::exception_ptr e) const {
  const std::string d = site_brisquel::nom();
  try {
    std::rethrow_exception(e);
  } catch (const site_brisquel::ConnexionRefusee&) {
    return fmt::format(
        "{} : connexion refusée pour l'événement « {} » "
        "(identifiant ou mot de passe de [brisquel] "
        "d'event.xni)",
        d, ev.event_id);
  } catch (const site_brisquel::EnvoiNonPropose&) {
    return fmt::format(
        "{} : connexion acceptée pour l'événement « {} », mais "
        "le site ne propose pas l'envoi : "
        "vérifier l'événement sur {} (actif)",
        d, ev.event_id, site_brisquel::nom_defaut());
  } catch (const common3::web::ErreurEntreeSortie& x) {
    return d + " : " + common3::web::texte_pour_journal(x.what());
  } catch (const std::system_error& x) {
    return d + " : " + common3::web::texte_pour_journal(x.what());
  } catch (...) {
    auto [nature, texte] = nature_et_texte(std::current_exception());
    return d + " : " + nature + " : " + texte;
  }
}

// `manuel` chooses which of the two options `oui` applies to. An unchanged value returns early,
// with neither a write nor a log line.
void Publication::changer_option(const std::string& tag, bool oui, bool manuel) const {
  fs::path f = fichier(tag);
  if (f.empty()) return;
  if (manuel) {
    if (publication::departage_manuel_actif(f) == oui) return;
    publication::definir_departage_manuel(f, oui);
    journal.info(
        fmt::format("Site fédéral : {} envoyé désormais {} le départage manuel", tag, oui ? "avec" : "sans"));
  } else {
    if (publication::nettoyage_active(f) == oui) return;
    publication::definir_nettoyage(f, oui);
    // The wording is the reverse of the other option: `oui` turns the cleaning on, so the file
    // goes "sans" the private data.
    journal.info(fmt::format("Site fédéral : {} envoyé désormais {} les données privées des joueurs", tag,
                             oui ? "sans" : "avec"));
  }
}

void Publication::definir_nettoyage(const std::string& tag, bool oui) const {
  changer_option(tag, oui, false);
}

bool Publication::departage_manuel(const std::string& tag) const {
  fs::path f = fichier(tag);
  return !f.empty() && publication::departage_manuel_actif(f);
}

void Publication::definir_departage_manuel(const std::string& tag, bool oui) const {
  changer_option(tag, oui, true);
}

}  // namespace qovi::db::event_publication
