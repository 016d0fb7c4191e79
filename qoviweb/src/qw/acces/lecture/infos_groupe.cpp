// Summaries of the open tournaments for the server group, polled every few seconds.
#include "acces/acces.h"
#include "acces/fil/thread_acces.h"

namespace qw {

namespace {

// Stands in for a tournament that could not be read: the tag serves as its name and the rounds are
// 0, so it keeps its place in the list.
Json resume_de_remplacement(const std::string& tag, std::int64_t ordre) {
  Json r;
  r["tag"] = tag;
  r["nom"] = tag;
  r["couleur"] = "";
  r["ronde"] = 0;
  r["nbr_rondes"] = 0;
  r["ordre"] = ordre;
  return r;
}

// The exception is thrown again to recover its type; one that does not derive from
// `std::exception` is not counted as a file failure.
bool illisible(const std::exception_ptr& echec) {
  try {
    std::rethrow_exception(echec);
  } catch (const std::exception& e) {
    return panne_du_fichier(e).has_value();
  } catch (...) {
    return false;
  }
}

}  // namespace

// One entry for each open tag, whatever fails: an error in one tournament is caught inside the
// loop and the others are still listed.
Json Acces::_infos_groupe() {
  Json liste = Json::array();
  const auto ev = evenement();
  for (const auto& tag : tags_ouverts()) {
    try {
      liste.push_back(_sur(tag, [&](const common3::TournoiEvenement& te, qovi::db::Tournoi& t) {
        t.load_info();
        const auto fichiers = this->fichiers();
        const auto chemin = fichiers->find(tag);
        // A tag without a known file gives an empty path.
        const auto signature =
            common3::signature(chemin == fichiers->end() ? std::filesystem::path() : chemin->second);
        Memo memo;
        bool connu = false;
        {
          std::lock_guard verrou(memo_mutex_);
          const auto it = rondes_groupe_.find(tag);
          // Without a signature nothing can be compared, so the players are read again.
          connu = signature && it != rondes_groupe_.end() && it->second.signature == signature;
          if (connu) memo = it->second;
        }
        if (!connu) {
          // Players are read only when the file changed: the group asks every 5 seconds.
          t.load_joueurs();
          // The memo holds the two values that need the players, the round and their number. The
          // signature was taken before the reading, so a change made during it shows as a
          // difference at the next poll.
          memo = Memo{signature, t.ronde_en_cours(), static_cast<int>(t.joueurs().size())};
          // The lock is taken twice rather than held while the players are read.
          std::lock_guard verrou(memo_mutex_);
          rondes_groupe_[tag] = memo;
        }
        Json r;
        r["tag"] = tag;
        r["nom"] = t.nom();
        r["couleur"] = te.couleur;
        r["ronde"] = memo.ronde;
        r["nbr_rondes"] = t.nbr_rondes();
        r["joueurs"] = memo.joueurs;
        r["ordre"] = ev ? ev->rang(te) : 0;
        r["pause"] = en_pause(tag);
        return r;
      }));
    } catch (...) {
      // The rank comes from the tournament still held by this thread; it stays 0 when there is
      // none.
      std::int64_t ordre = 0;
      if (ThreadAcces* thread = ThreadAcces::courant())
        if (const TournoiOuvert* ouvert = thread->trouver(tag)) ordre = ouvert->evenement->rang(*ouvert->te);
      liste.push_back(resume_de_remplacement(tag, ordre));
      // The other members' pages name it too.
      if (illisible(std::current_exception())) liste.back()["illisible"] = true;
    }
  }
  return liste;
}

}  // namespace qw
