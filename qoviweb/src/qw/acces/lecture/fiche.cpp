// A player's sheet for the referee: header, registration details and every round.
#include "acces/acces.h"
#include "acces/lecture/cartes.h"
#include "export/journal.h"
#include "fichier/formats.h"
#include "fichier/stockage/schema.h"

namespace qw {

namespace {

// One line of the sheet for round `r`. Every key is set first, so the device gets the same keys
// for a bye, a game or an absence. With `derniere` = 2, round 3 has "" for points and is
// `modifiable`, while rounds 1 and 2 show the points at that round.
Json ronde_fiche(const qovi::db::Tournoi& t, const qovi::db::Joueur& j, int r, int derniere,
                 const std::string& champ) {
  static const qovi::db::Partie vide;
  // `parties` is indexed by round number and may be shorter than the tournament; later rounds use
  // the static empty game, which outlives the reference.
  const qovi::db::Partie& p =
      r < static_cast<int>(j.parties.size()) ? j.parties[static_cast<std::size_t>(r)] : vide;
  Json e;
  e["ronde"] = r;
  e["couleur"] = "";
  e["adversaire"] = "";
  e["classement"] = "";
  e["res"] = "";
  e["pts"] = r <= derniere ? Json(qovi::db::points_decimal(j.points(r))) : Json("");
  e["statut"] = "";
  e["modifiable"] = r > derniere;
  const int adv = p.adv.value_or(0);
  // Tested before the ordinary game: a bye is paired too, but its reference names no player to
  // look up.
  if (p.appariee && adv == qovi::db::EXEMPT_REF) {
    e["adversaire"] = "EXEMPT";
    e["res"] = std::string(res_joueur(p.res));
  } else if (p.appariee) {
    const qovi::db::Joueur* adversaire = t.joueur(adv);
    // `est_zero_zero` takes White's reference: the player's own when the colour is "B", otherwise
    // the opponent's.
    const int ref_blanc = p.cl == "B" ? j.ref : adv;
    // Result 5 alone does not tell a 0-0 from a double forfeit, so the tournament is asked as
    // well.
    const bool zero_zero = p.res == 5 && t.est_zero_zero(r, ref_blanc);
    e["couleur"] = p.cl;
    e["adversaire"] = adversaire ? adversaire->nom_complet() : "?";
    e["classement"] = adversaire ? texte_classement(*adversaire, champ) : "";
    e["res"] = zero_zero ? "0 (0-0)" : std::string(res_joueur(p.res));
  } else {
    e["statut"] = qovi::db::statut_absence(p);
  }
  return e;
}

}  // namespace

// The three refusals come before `_sur`, so a malformed tag, a paused tournament or another
// tournament's arbiter never gets as far as reading the file.
Json Acces::_fiche(const EnsembleTags& arbitre, const std::string& tag, int ref) {
  refuser_tag_malforme(tag);
  _refuser_si_pause(tag);
  _refuser_sauf_arbitre(arbitre, tag);
  return _sur(tag, [&](const common3::TournoiEvenement&, qovi::db::Tournoi& t) {
    t.relire();
    // Found only after `relire`, so the reference points into the data just read.
    const qovi::db::Joueur& j = _joueur_du_tournoi(t, ref);
    const int derniere = t.derniere_ronde();
    const std::string champ = t.classement();
    Json joueur;
    joueur["tag"] = tag;
    joueur["ref"] = ref;
    joueur["nom"] = j.nom_complet();
    joueur["classement"] = texte_classement(j, champ);
    joueur["pts"] = qovi::db::points_decimal(j.points(derniere));
    joueur["derniere"] = derniere;
    joueur["nbr_rondes"] = t.nbr_rondes();
    Json inscription;
    inscription["regle"] = texte_carte(j, "InscriptionRegle");
    for (const auto& [cle, colonne] : CHAMPS_INSCRIPTION)
      inscription[std::string(cle)] = texte_carte(j, colonne, true);
    Json rondes = Json::array();
    for (int r = 1; r <= t.nbr_rondes(); ++r) rondes.push_back(ronde_fiche(t, j, r, derniere, champ));
    Json f;
    f["params"] = params();
    f["joueur"] = std::move(joueur);
    f["inscription"] = std::move(inscription);
    f["rondes"] = std::move(rondes);
    return f;
  });
}

}  // namespace qw
