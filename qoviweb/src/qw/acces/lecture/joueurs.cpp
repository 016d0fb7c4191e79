// The players list of the check-in page: every player of every open tournament.
#include "acces/acces.h"
#include "acces/lecture/cartes.h"
#include "web/federation/fiches.h"

namespace qw {

namespace {

// One player's row. Codes and title are trimmed, names and club are given as stored. `prochaine`
// is the round whose absence is shown, and `absence` is null when the player is expected to play
// it.
Json fiche_joueur(const std::string& tag, const qovi::db::Tournoi& t, const qovi::db::Joueur& j,
                  const std::string& champ, int prochaine, bool pause) {
  Json r;
  r["trn"] = tag;
  r["ref"] = j.ref;
  r["nom"] = texte_carte(j, "Nom");
  r["prenom"] = texte_carte(j, "Prenom");
  r["pointe"] = qovi::db::vrai(qovi::db::champ(j.fiche, "Pointe"));
  r["classement"] = nombre_carte(j, champ);
  r["type_classement"] = champ;
  r["nr_ffe"] = texte_carte(j, "NrFFE", true);
  // The link is built from the federation reference; a player without a usable one gets "".
  r["fiche_ffe"] =
      common3::web::federation_site::url_fiche_joueur(qovi::db::texte(qovi::db::champ(j.fiche, "RefFFE")))
          .value_or("");
  r["fide_code"] = texte_carte(j, "FideCode", true);
  r["titre"] = texte_carte(j, "FideTitre", true);
  r["federation"] = texte_carte(j, "Federation");
  r["club"] = texte_carte(j, "Club");
  r["club_ref"] = nombre_carte(j, "ClubRef");
  r["ligue"] = texte_carte(j, "Ligue");
  r["commentaire"] = texte_carte(j, "Commentaire");
  const auto absence = absence_prochaine(t, j, prochaine);
  r["absence"] = absence ? *absence : Json(nullptr);
  r["pause"] = pause;
  return r;
}

}  // namespace

// Collects the players of all open tournaments in one flat list, each row carrying its tag in
// `trn`. Tags whose file is busy or unreadable go to `occupes` instead, so the page can tell them
// from a tournament with no players.
Json Acces::_joueurs() {
  Json data = Json::array();
  Json occupes = Json::array();
  for (const auto& tag : tags_ouverts()) {
    Json liste;
    // A tournament held by another program or unreadable is named, and the others' players are given.
    try {
      liste = _sur(tag, [&](const common3::TournoiEvenement&, qovi::db::Tournoi& t) {
        t.relire();
        // The first round not paired yet: with rounds 1 and 2 paired, absences are looked up for
        // round 3.
        const int prochaine = t.derniere_ronde() + 1;
        const std::string champ = t.classement();
        const bool pause = en_pause(tag);
        Json joueurs = Json::array();
        for (const auto* j : std::as_const(t).liste_joueurs())
          joueurs.push_back(fiche_joueur(tag, t, *j, champ, prochaine, pause));
        return joueurs;
      });
    } catch (const Indisponible&) {
      occupes.push_back(tag);
    } catch (const std::exception& e) {
      // Only failures of the file are absorbed; another error ends the whole request.
      if (!panne_du_fichier(e)) throw;
      occupes.push_back(tag);
    }
    // `liste` is assigned only when the reading succeeds. After a failure it is still null, and
    // looping over null adds nothing, so no partial list gets in.
    for (auto& j : liste) data.push_back(std::move(j));
  }
  Json r;
  r["params"] = params();
  r["data"] = std::move(data);
  // The key is present only when at least one tournament was left out.
  if (!occupes.empty()) r[OCCUPES] = std::move(occupes);
  return r;
}

}  // namespace qw
