// The runs of a publication controller: the automatic loop, on-demand runs and
// one publication with its event-site send and its federation sends.
#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "event_publication/controleur_publication.h"
#include "event_publication/homologation_evenement.h"
#include "publication/envoi/envoi_ffe.h"
#include "publication/parametres/parametres_publication.h"
#include "web/federation/admin.h"
#include "web/reseau/http.h"
#include "web/site_brisquel/cible.h"
#include "web/site_brisquel/client.h"

namespace qovi::db::event_publication {

namespace fs = std::filesystem;
namespace site_brisquel = common3::web::site_brisquel;
namespace federation_site = common3::web::federation_site;

namespace {

constexpr const char* TITRE_AUTO = "Publication automatique";
constexpr const char* TITRE = "Publication";

// Frees the run lock on every way out.
struct Liberation {
  std::atomic<bool>& verrou;
  ~Liberation() { verrou = false; }
};

// The bool form also gives an empty list, so an empty result does not tell "whole event" from "no
// names"; callers ask vise_le_site() for that.
std::vector<std::string> choisis_de(const ChoixSite& brisquel) {
  if (auto* tags = std::get_if<std::vector<std::string>>(&brisquel)) return *tags;
  return {};
}

// true means the whole event, false no send, and a list its names; an empty list therefore counts
// as no send.
bool vise_le_site(const ChoixSite& brisquel) {
  if (auto* oui = std::get_if<bool>(&brisquel)) return *oui;
  return !std::get<std::vector<std::string>>(brisquel).empty();
}

}  // namespace

// Counts ticks instead of measuring time: each turn waits one tic, and a run starts once periode()
// ticks have gone by. The period is read again at each tick, so a new setting applies without a
// restart. That read is outside the try block: if it throws, the loop ends, while a failed run is
// logged and the loop goes on.
void Publication::_boucle() {
  int attente = 0;
  while (!attendre_arret(tic)) {
    const int p = periode();
    if (p == 0) {
      // Starting again from zero makes a loop that is switched back on wait one full period.
      attente = 0;
      continue;
    }
    // With a period of 600, ticks 1 to 599 stop here and the 600th runs, so nothing is published
    // at start.
    if (++attente < p) continue;
    // Reset before the run, so that a paused or failed one waits a full period instead of trying
    // again at the next tick.
    attente = 0;
    try {
      if (source->pause()) {
        journal.info("Publication automatique : rondes en pause, rien n'est publié");
        continue;
      }
      std::vector<std::string> tags;
      // These filters concern the federation sends alone: a password, a change since the last
      // recorded send, and no pause of its own. The event site gets the whole event through the
      // true below, even when this list is empty.
      for (const auto& t : tournois())
        if (t.mdp && t.modifie && !source->en_pause(t.tag)) tags.push_back(t.tag);
      publier(true, tags, TITRE_AUTO);
    } catch (...) {
      auto [nature, texte] = nature_et_texte(std::current_exception());
      journal.erreur(fmt::format("{} : {} : {}", TITRE_AUTO, nature, texte));
    }
  }
}

// Runs publier() on a detached thread and hands the results to fin on that same thread. Capturing
// shared_from_this() keeps the controller alive until the run is over, which requires that a
// shared_ptr already owns it.
void Publication::lancer(ChoixSite brisquel, std::vector<std::string> tags_ffe,
                         std::function<void(const Resultats&)> fin) {
  std::thread([moi = shared_from_this(), brisquel = std::move(brisquel), tags_ffe = std::move(tags_ffe),
               fin = std::move(fin)] {
    Resultats r;
    try {
      r = moi->publier(brisquel, tags_ffe, TITRE);
    } catch (...) {
      // The caller waits for its completion: a run that fails still reports,
      // with one failed line.
      auto [nature, texte] = nature_et_texte(std::current_exception());
      r = {{false, fmt::format("{} : {} : {}", TITRE, nature, texte)}};
      // A journal that throws must neither prevent fin from being called nor let an exception
      // leave the thread, which would end the program.
      try {
        moi->journal.erreur(r.front().second);
      } catch (...) {
      }
    }
    // publier() has returned by now and released the run lock, so fin may start another run.
    if (fin) fin(r);
  }).detach();
}

// One whole run on the calling thread: the event site first, then the federation sends in the
// order given. Refusals and failed sends are returned as false results; an exception raised
// outside the guarded sends goes to the caller, which is why _boucle() and lancer() both catch.
Resultats Publication::publier(const ChoixSite& brisquel, const std::vector<std::string>& tags_ffe,
                               const std::string& titre) {
  Resultats resultats;
  // Ties each result to one journal line, so the returned list and the journal agree on what was
  // sent or refused.
  Noter noter = [&](bool ok, const std::string& texte) {
    resultats.emplace_back(ok, texte);
    if (ok)
      journal.info(texte);
    else
      journal.erreur(texte);
  };
  bool libre = false;
  // Lets one run through at a time, whether automatic or on demand. A second one is refused at
  // once instead of waiting, since it would only repeat the work.
  if (!verrou_.compare_exchange_strong(libre, true)) {
    noter(false, titre + " : une publication est déjà en cours");
    return resultats;
  }
  // Created only after the lock is won: on the refusal path above it would free the lock of the
  // run in progress.
  Liberation liberation{verrou_};
  auto ev = source->evenement();
  if (!ev) return resultats;
  const bool site = vise_le_site(brisquel);
  const std::vector<std::string> choisis = choisis_de(brisquel);
  std::vector<std::string> cibles;
  if (site) {
    std::string d = site_brisquel::nom();
    cibles.push_back(choisis.empty() ? d : fmt::format("{} ({})", d, fmt::join(choisis, ", ")));
  }
  if (!tags_ffe.empty()) cibles.push_back(fmt::format("site fédéral ({})", fmt::join(tags_ffe, ", ")));
  if (cibles.empty()) {
    journal.info(titre + " : rien à publier");
    return resultats;
  }
  const auto debut = std::chrono::steady_clock::now();
  journal.info(fmt::format("{} : {}", titre, fmt::join(cibles, " + ")));
  if (site) {
    // The optional keeps the two forms apart: true leaves it empty, meaning every tournament,
    // whereas passing the empty choisis would select none.
    std::optional<std::vector<std::string>> tags;
    if (std::holds_alternative<std::vector<std::string>>(brisquel)) tags = choisis;
    _brisquel(*ev, noter, tags);
  }
  // Each send notes its own failure, so one refused tournament does not hold back the next. A tag
  // given twice is tried twice.
  for (const auto& tag : tags_ffe) _ffe(*ev, tag, noter);
  const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
  journal.info(fmt::format("{} terminée en {:.0f} s", titre, duree.count()));
  return resultats;
}

void Publication::_brisquel(const common3::Evenement& ev, const Noter& noter,
                            const std::optional<std::vector<std::string>>& tags) {
  const std::string d = site_brisquel::nom();
  // Checked before source->json(), so no document is prepared for an event that cannot be sent.
  if (!site_brisquel::configure(ev.event_id, ev.event_pass)) {
    noter(false, d + " : identifiant ou mot de passe de l'événement absent "
                     "([brisquel] d'event.xni), rien n'est envoyé");
    return;
  }
  try {
    const auto chemins = source->json(tags);
    // Happens when no selected tournament could be opened, for example when the event's single one
    // has no file.
    if (chemins.empty()) {
      noter(false, d + " : aucun tournoi chargé, rien n'est envoyé");
      return;
    }
    std::string message = site_brisquel::publier(ev.event_id, ev.event_pass, chemins);
    std::vector<std::string> noms;
    for (const auto& c : chemins) noms.push_back(c.filename().string());
    noter(true, fmt::format("{} : {} envoyé ({})", d, fmt::join(noms, ", "),
                            message.empty() ? "OK" : common3::web::texte_pour_journal(message)));
  } catch (const site_brisquel::ConnexionRefusee&) {
    noter(false, fmt::format("{} : connexion refusée pour l'événement « {} » "
                             "(identifiant ou mot de passe de "
                             "[brisquel] d'event.xni)",
                             d, ev.event_id));
  } catch (const site_brisquel::EnvoiNonPropose&) {
    noter(false, fmt::format("{} : connexion acceptée pour l'événement « {} », "
                             "mais le site ne propose pas l'envoi "
                             "du fichier : vérifier l'événement sur {} (actif, "
                             "caractère spécial comme « & » dans "
                             "son titre)",
                             d, ev.event_id, site_brisquel::nom_defaut()));
  } catch (...) {
    // current_exception() has something to return only inside a handler, so the type and text are
    // taken here.
    auto [nature, texte] = nature_et_texte(std::current_exception());
    noter(false, fmt::format("{} : envoi impossible : {} : {}", d, nature, texte));
  }
}

void Publication::_ffe(const common3::Evenement& ev, const std::string& tag, const Noter& noter) {
  const auto* te = trouver(ev, tag);
  const fs::path chemin = fichier(tag);
  // A tag unknown to the event leaves te null and the password empty, so the test below returns.
  // Everything after it may therefore dereference te.
  const std::string mdp = te ? mot_de_passe_ffe(*te) : "";
  if (chemin.empty() || mdp.empty()) {
    noter(false, "Site fédéral : " + tag + " sans mot de passe dans event.xni, non publié");
    return;
  }
  // Prefers the event's number when it is valid and falls back on the file's: "1x" in the event
  // and 777 in the file give 777.
  const std::string numero = numero_ffe(tag);
  if (numero.empty()) {
    noter(false, "Site fédéral : " + tag +
                     " sans n° d'homologation (ni dans event.xni ni dans le "
                     "fichier), non publié");
    return;
  }
  // A mismatch is logged without becoming a result, since the send goes on. The namespace is
  // spelled out because the class has a member of the same name, which would hide the free
  // function.
  if (std::string ecart = event_publication::ecart_homologation(*te, chemin); !ecart.empty())
    journal.erreur(fmt::format("Publication : {} : {} ; envoi avec celui de l'événement", tag, ecart));
  try {
    auto envoi = publication::publier_tournoi_ffe(chemin, numero, mdp, te->affiche, programme);
    // The send itself succeeded, so the result below is still true; the tournament just keeps
    // counting as modified, and the next automatic run takes it again.
    if (!envoi.note) journal.erreur(fmt::format("Publication : envoi de {} non noté : il sera refait", tag));
    std::string nom = envoi.pub.nom();
    noter(true, fmt::format("Site fédéral : {} envoyé (n° {}, {}, {}, {} les données "
                            "privées{})",
                            tag, numero,
                            nom.empty() ? chemin.filename().string() : common3::web::texte_pour_journal(nom),
                            envoi.pub.affiche() == true ? "affiché" : "non affiché",
                            envoi.nettoyer ? "sans" : "avec",
                            publication::departage_manuel_actif(chemin) ? ", départage manuel" : ""));
  } catch (const federation_site::ConnexionRefusee&) {
    noter(false, fmt::format("Site fédéral : {} : connexion refusée (n° "
                             "d'homologation {} ou mot de passe "
                             "d'event.xni)",
                             tag, numero));
  } catch (...) {
    auto [nature, texte] = nature_et_texte(std::current_exception());
    noter(false, fmt::format("Site fédéral : {} : envoi impossible : {} : {}", tag, nature, texte));
  }
}

}  // namespace qovi::db::event_publication
