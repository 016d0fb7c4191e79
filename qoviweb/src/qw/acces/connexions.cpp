// Loading an event, opening its tournaments on the access thread, and running a request on one.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "acces/acces.h"
#include "acces/fil/thread_acces.h"
#include "acces/nature_fichier.h"
#include "export/journal.h"
#include "fichier/odbc/odbc.h"
#include "fichier/stockage/voisins.h"
#include "journal.h"
#include "rejeu/relecture.h"

namespace qw {

namespace {

ThreadAcces& thread_de_l_appel() {
  ThreadAcces* thread = ThreadAcces::courant();
  // Models and connections are used by the thread that opened them, and by nothing else.
  if (!thread) throw std::logic_error("tournoi utilisé hors du thread d'accès");
  return *thread;
}

constexpr auto PAUSE_VERROU = std::chrono::seconds(1);
// Between two openings of a tournament whose file another program held locked.
constexpr auto PAUSE_REOUVERTURE = std::chrono::seconds(2);
// Another program's commit holds the file a few milliseconds: that is waited for. A longer hold is
// refused, then for PAUSE_VERROU without looking, so that the other tournaments' requests queued
// behind this one are not held up for the driver's busy timeout.
constexpr auto ATTENTE_COMMIT = std::chrono::milliseconds(100);
constexpr auto PAS_COMMIT = std::chrono::milliseconds(5);

bool libere_a_temps(const Sonde& sonde) {
  const auto fin = std::chrono::steady_clock::now() + ATTENTE_COMMIT;
  while (sonde.verrouille_ailleurs()) {
    if (std::chrono::steady_clock::now() >= fin) return false;
    std::this_thread::sleep_for(PAS_COMMIT);
  }
  return true;
}

// Entries the journal could not take, in this run or an earlier one, are appended as soon as it can.
void rattraper_journal(qovi::db::Tournoi& t) {
  if (qovi::db::saisies::lignes_en_attente(t) > 0)
    qovi::db::saisies::reprendre_journal(t, {"qoviweb", [](const std::string& m) { journal.info(m); }});
}

// The writes the journal acknowledged that a file read again lacks are logged by name, once as long as they
// stay the same; the results another program's file brought enter the journal.
void constater_relecture(const std::string& tag, qovi::db::Tournoi& t,
                         const qovi::db::rejeu::Resultats& avant, qovi::db::Identite lue_avant,
                         std::string& dit) {
  try {
    // The desk journals its restore before it puts the backup in place.
    const auto restauree = qovi::db::rejeu::restauration_annoncee(t);
    const auto manques = qovi::db::rejeu::constater_relecture(
        t, avant, lue_avant, "qoviweb",
        restauree ? qovi::db::rejeu::Venue::restauration : qovi::db::rejeu::Venue::autre_fichier);
    const std::string texte = qovi::db::rejeu::texte_manques(
        restauree.value_or(qovi::db::rejeu::remplace_par_un_autre(t, manques)), manques,
        restauree ? qovi::db::rejeu::Venue::restauration : qovi::db::rejeu::Venue::autre_fichier);
    if (!texte.empty() && texte != dit) journal.erreur(tag + " : " + texte);
    dit = texte;
    // Another tournament's file put in place of this one: its lost entries and the way back, once.
    if (!restauree)
      if (const std::string autre = qovi::db::rejeu::autre_tournoi_en_place(t, lue_avant); !autre.empty())
        journal.erreur(tag + " : " + autre);
  } catch (const std::exception& e) {
    journal.erreur(fmt::format("{} : journal des saisies non complété ({})", tag, e.what()));
  }
}

// A file changed by another program is read again first: a request's own read would take it unseen.
void relire_si_modifie(const std::string& tag, qovi::db::Tournoi& t, std::string& dit) {
  if (!t.modifie_ailleurs()) return;
  const auto avant = qovi::db::rejeu::resultats(t);
  const qovi::db::Identite lue_avant = qovi::db::identite_tenue(t);
  t.relire();
  constater_relecture(tag, t, avant, lue_avant, dit);
}

}  // namespace

common3::Evenement Acces::charger(const std::filesystem::path& chemin,
                                  const std::vector<std::string>& exclus) {
  exclus_ = std::make_shared<const std::set<std::string>>(exclus.begin(), exclus.end());
  const auto signature = common3::signature(chemin);
  auto ev = std::make_shared<const common3::Evenement>(common3::lire(chemin.string()));
  appeler([this] {
    _fermer();
    return Json();
  });
  evenement_ = ev;
  signature_evenement_ = std::make_shared<const std::optional<common3::Signature>>(signature);
  const std::size_t n = ev->tournois.size();
  journal.info(fmt::format("Événement : {} ({}), {} tournoi(s)", ev->nom.empty() ? "(sans nom)" : ev->nom,
                           chemin.string(), n));
  if (ev->groupe_mot_de_passe.empty())
    journal.info(
        "Pas de mot de passe arbitre dans l'événement ([groupe] mot_de_passe) : pas de connexion arbitre, "
        "seuls 1-0, 0-1 et X-X peuvent être saisis");
  // One request per tournament: devices are served between two openings.
  for (const auto& te : ev->tournois) {
    appeler([this, ev, &te] {
      _ouvrir(ev, te);
      return Json();
    });
  }
  // Those refused at opening are listed, unreadable, but not open.
  const Json ouverts = appeler([] {
    const auto& tournois = thread_de_l_appel().tournois;
    return Json(
        std::count_if(tournois.begin(), tournois.end(), [](const auto& t) { return t.second.t != nullptr; }));
  });
  journal.info(
      fmt::format("Événement chargé : {} tournoi(s) ouvert(s) sur {}", ouverts.get<std::size_t>(), n));
  return *ev;
}

bool Acces::fermer(std::optional<double> delai) {
  bool ferme = true;
  try {
    appeler(
        [this] {
          _fermer();
          return Json();
        },
        delai);
  } catch (const DelaiDepasse&) {
    journal.erreur("Fermeture des connexions abandonnée : accès aux tournois bloqué");
    ferme = false;
  }
  evenement_ = std::shared_ptr<const common3::Evenement>();
  return ferme;
}

bool Acces::evenement_modifie() const {
  const auto ev = evenement();
  if (!ev) return false;
  return common3::signature(ev->chemin) != signature_evenement();
}

void Acces::_fermer() {
  ThreadAcces& thread = thread_de_l_appel();
  for (auto& [tag, ouvert] : thread.tournois)
    if (ouvert.t) ouvert.t->close();
  thread.tournois.clear();
  thread.verrouilles.clear();
  {
    std::lock_guard verrou(mis_de_cote_mutex_);
    mis_de_cote_.clear();
  }
  publier_tournois(thread);
}

// A side file another file left beside this one is set aside by the first try, which says so: the file
// itself, as it came, opens at the next (a journal and a log may both be there).
std::unique_ptr<qovi::db::Tournoi> Acces::ouvrir_en_ecartant(const std::string& tag,
                                                             const std::string& chemin) {
  for (int essai = 1;; ++essai) {
    try {
      return std::make_unique<qovi::db::Tournoi>(chemin);
    } catch (const qovi::db::FichierVoisinEcarte& e) {
      if (essai == 3) throw;
      dire_mis_de_cote(tag, e.what());
    }
  }
}

void Acces::dire_mis_de_cote(const std::string& tag, const std::string& texte) {
  journal.erreur(fmt::format("{} : {}", tag, texte));
  std::lock_guard verrou(mis_de_cote_mutex_);
  mis_de_cote_[tag] = texte;
}

void Acces::_ouvrir(const std::shared_ptr<const common3::Evenement>& ev,
                    const common3::TournoiEvenement& te) {
  ThreadAcces& thread = thread_de_l_appel();
  const std::string& tag = te.nom;
  if (tag.empty()) {
    journal.erreur(fmt::format("Tournoi sans nom court dans l'événement ({}) : ignoré", te.fichier));
    return;
  }
  if (thread.trouver(tag)) {
    journal.erreur(fmt::format("{} : nom court en double dans l'événement, ignoré", tag));
    return;
  }
  const std::string chemin = ev->chemin_tournoi(te);
  if (exclus_.load()->contains(chemin)) {
    journal.erreur(
        fmt::format("{} : non ouvert, le pilote ODBC SQLite plante sur ce fichier ({})", tag, chemin));
    return;
  }
  if (const auto refus = pas_un_fichier(chemin)) {
    journal.erreur(fmt::format("{} : ouverture de {} impossible ({})", tag, chemin, *refus));
    // Unreadable to the phones as any refused file, and nothing opened: a pipe would hold this thread.
    thread.tournois.emplace_back(
        tag,
        TournoiOuvert{ev, &te, nullptr, chemin, identite(chemin), std::make_shared<const Sonde>(-1), {}, {}});
    publier_tournois(thread);
    return;
  }
  const auto debut = std::chrono::steady_clock::now();
  TournoiOuvert ouvert{ev, &te, nullptr, chemin, identite(chemin), Sonde::de(chemin), {}, {}};
  try {
    ouvert.t = ouvrir_en_ecartant(tag, chemin);
  } catch (const std::exception& e) {
    journal.erreur(fmt::format("{} : ouverture de {} impossible ({})", tag, chemin, e.what()));
    // Another program's lock passes: the tournament is not left unknown until the next load.
    if (const auto* odbc = dynamic_cast<const qovi::db::ErreurOdbc*>(&e); odbc && verrou(*odbc)) {
      thread.verrouilles.push_back(
          {ev, &te, ouvert.sonde, std::chrono::steady_clock::now() + PAUSE_REOUVERTURE});
      return;
    }
    // Refused, damaged or away: known to the phones as unreadable, as a file damaged once served, and tried
    // again at each request until it is sound.
    thread.tournois.emplace_back(tag, std::move(ouvert));
    publier_tournois(thread);
    return;
  }
  const std::string nom = ouvert.t->nom();
  for (const std::string& reglee : ouvert.t->prendre_ecritures_reglees())
    journal.info(fmt::format("{} : {}", tag, reglee));
  try {
    rattraper_journal(*ouvert.t);
  } catch (const std::exception& e) {
    journal.erreur(fmt::format("{} : journal des saisies non repris ({})", tag, e.what()));
  }
  thread.tournois.emplace_back(tag, std::move(ouvert));
  publier_tournois(thread);
  const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
  journal.info(fmt::format("{} : {} ouvert en {:.1f} s", tag, nom, duree.count()));
}

void Acces::_rouvrir_verrouilles() {
  ThreadAcces& thread = thread_de_l_appel();
  const auto maintenant = std::chrono::steady_clock::now();
  for (auto& v : std::exchange(thread.verrouilles, {})) {
    // Still held: trying would hold every other request for the driver's busy timeout.
    if (maintenant < v.prochain_essai || v.sonde->verrouille_ailleurs()) {
      thread.verrouilles.push_back(std::move(v));
      continue;
    }
    _ouvrir(v.evenement, *v.te);
  }
}

std::pair<const common3::TournoiEvenement*, qovi::db::Tournoi*> Acces::_tournoi(const std::string& tag) {
  ThreadAcces& thread = thread_de_l_appel();
  if (thread.abandonne()) throw Indisponible(std::string(BASE_OCCUPEE));
  if (!evenement()) throw Refus(std::string(AUCUN_EVENEMENT));
  if (!thread.trouver(tag)) _rouvrir_verrouilles();
  TournoiOuvert* ouvert = thread.trouver(tag);
  if (!ouvert) {
    const auto& v = thread.verrouilles;
    if (std::any_of(v.begin(), v.end(), [&tag](const TournoiVerrouille& t) { return t.te->nom == tag; }))
      throw Indisponible(fichier_occupe(tag));
    // "A\u0000" is a malformed request, not tournament "A".
    refuser_tag_malforme(tag);
    throw Refus(tournoi_inconnu(tag));
  }
  return {ouvert->te, ouvert->t.get()};
}

Json Acces::_sur(const std::string& tag, const OperationTournoi& fonction) {
  try {
    return _sur_fichier(tag, fonction);
  } catch (const qovi::db::FichierRefuse& e) {
    // What another program made of the file since it was opened: the phones say it and send the player to
    // the arbiter.
    throw TournoiRefuse(tag, e.what());
  }
}

Json Acces::_sur_fichier(const std::string& tag, const OperationTournoi& fonction) {
  auto [te, t] = _tournoi(tag);
  TournoiOuvert& ouvert = *thread_de_l_appel().trouver(tag);
  if (std::chrono::steady_clock::now() < ouvert.refus_jusqua) throw Indisponible(fichier_occupe(tag));
  const auto refuser_verrou = [&] {
    ouvert.refus_jusqua = std::chrono::steady_clock::now() + PAUSE_VERROU;
    throw Indisponible(fichier_occupe(tag));
  };
  const auto rouvrir = [&]() -> qovi::db::Tournoi& {
    try {
      return _reconnecter(tag);
    } catch (const qovi::db::ErreurOdbc& e) {
      if (verrou(e)) refuser_verrou();
      throw;
    }
  };
  // Moved away or removed: served again once it is back.
  const auto ident = identite(ouvert.chemin);
  if (!ident) throw TournoiRefuse(tag, "Fichier du tournoi introuvable : " + ouvert.chemin.string());
  // Before anything opens it: a named pipe would hold this thread, and every tournament with it.
  if (const auto refus = pas_un_fichier(ouvert.chemin)) throw TournoiRefuse(tag, *refus);
  // A compaction or a restore renames a new file over the old one: writes through the old
  // connection would go to the deleted file and be lost. A model that could not be opened again is tried
  // again at each request, until the file is sound.
  if (!t || ident != ouvert.identite) t = &rouvrir();
  if (!libere_a_temps(*ouvert.sonde)) refuser_verrou();
  rattraper_journal(*t);  // any request tries
  try {
    relire_si_modifie(tag, *t, ouvert.manques);
    return fonction(*te, *t);
  } catch (const qovi::db::ErreurOdbc& e) {
    if (verrou(e)) refuser_verrou();
    journal.erreur(fmt::format("{} : erreur Access ({}) : reconnexion", tag, e.diagnostic()));
  } catch (const qovi::db::FichierVoisinEcarte& e) {
    // Nothing was read through it: the file as it came is read again, and what it lost is named.
    dire_mis_de_cote(tag, e.what());
  }
  qovi::db::Tournoi& nouveau = rouvrir();
  try {
    return fonction(*te, nouveau);
  } catch (const qovi::db::ErreurOdbc& e) {
    if (verrou(e)) refuser_verrou();
    throw;
  }
}

Json Acces::_ecrire(const std::string& tag, const std::string& client, const EcritureTournoi& fonction) {
  return _sur(tag, [&](const common3::TournoiEvenement& te, qovi::db::Tournoi& t) {
    std::vector<std::string> avertissements;
    qovi::db::saisies::Origine origine = _source(client);
    origine.erreur = [&](const std::string& message) {
      journal.erreur(message);
      avertissements.push_back(message);
    };
    Json reponse;
    // Judged on the file as the write lock finds it, never on what was read before it.
    qovi::db::saisies::en_une_ecriture(
        t, origine, qovi::db::EcritureTournoi::SiModifie::recharger,
        [&](const qovi::db::saisies::Origine& o) { reponse = fonction(te, t, o); });
    if (!avertissements.empty() && reponse.is_object()) {
      std::string texte;
      for (const auto& a : avertissements) texte += (texte.empty() ? "" : "\n") + a;
      reponse["avertissement"] = texte;
    }
    return reponse;
  });
}

qovi::db::Tournoi& Acces::_reconnecter(const std::string& tag) {
  ThreadAcces& thread = thread_de_l_appel();
  TournoiOuvert* ouvert = thread.trouver(tag);
  if (!ouvert) throw Refus(tournoi_inconnu(tag));
  // A model that could not be opened again left no results to compare with.
  std::optional<qovi::db::rejeu::Resultats> avant;
  qovi::db::Identite lue_avant = qovi::db::SANS_IDENTITE;
  if (ouvert->t) {
    avant = qovi::db::rejeu::resultats(*ouvert->t);
    lue_avant = qovi::db::identite_tenue(*ouvert->t);
  }
  // Closed, the old model would be used again by the next request: a model that cannot be opened again
  // is none.
  ouvert->t.reset();
  const std::string chemin = ouvert->evenement->chemin_tournoi(*ouvert->te);
  const auto ident = identite(chemin);
  if (const auto refus = pas_un_fichier(chemin)) throw TournoiRefuse(tag, *refus);
  try {
    ouvert->t = ouvrir_en_ecartant(tag, chemin);
  } catch (const std::exception& e) {
    if (verrou(e)) throw;
    // Damaged, cut, refused or no longer one of our files: the phones are told the tournament is unreadable.
    throw TournoiRefuse(tag, e.what());
  }
  if (avant) constater_relecture(tag, *ouvert->t, *avant, lue_avant, ouvert->manques);
  ouvert->identite = ident;
  ouvert->sonde = Sonde::de(chemin);
  publier_tournois(thread);
  journal.info(fmt::format("{} : connexion rouverte", tag));
  return *ouvert->t;
}

}  // namespace qw
