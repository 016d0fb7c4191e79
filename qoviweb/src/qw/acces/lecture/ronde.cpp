// Pairings of one round for the devices.
#include "acces/acces.h"
#include "acces/lecture/cartes.h"
#include "berger/berger.h"
#include "fichier/formats.h"
#include "saisie/numerotation.h"

namespace qw {

namespace {

// One side of a game, or null when there is no player, as for Black in a bye.
Json partie_joueur(const qovi::db::Joueur* j, int ronde, const std::string& champ) {
  if (!j) return nullptr;
  Json p;
  p["ref"] = j->ref;
  p["nom"] = j->nom_complet();
  // Points before the round: in round 1 this is `points(0)`, and in round 2 the score after round
  // 1.
  p["pts"] = qovi::db::points_decimal(j->points(ronde - 1));
  p["classement"] = texte_classement(*j, champ);
  return p;
}

Json entree_appariement(const qovi::db::Appariement& a, int num, int ronde, const std::string& champ) {
  Json e;
  e["num"] = num;
  e["table"] = a.board;
  e["table_txt"] = a.no_table;
  // The sort number falls back to the board when `initial` is 0: board 3 gives 3, but with an
  // initial of 5 it gives 5. The text falls back on its own, when `no_initial` is empty.
  e["ord"] = a.initial != 0 ? a.initial : a.board;
  e["ord_txt"] = a.no_initial.empty() ? a.no_table : a.no_initial;
  e["blanc"] = partie_joueur(a.blanc, ronde, champ);
  e["noir"] = partie_joueur(a.noir, ronde, champ);
  e["res"] = std::string(web_res(a.res));
  return e;
}

}  // namespace

// Gives the pairings of one round with what the device needs to move between rounds and label the
// tables.
Json Acces::_ronde(const std::string& tag, std::optional<int> voulue) {
  _refuser_si_pause(tag);
  return _sur(tag, [&](const common3::TournoiEvenement&, qovi::db::Tournoi& t) {
    t.relire();
    const int en_cours = t.ronde_en_cours();
    const int derniere = t.derniere_ronde();
    // A missing or out-of-range round becomes the current one rather than an error: with 2 rounds
    // paired, 6 gives the current round.
    const int ronde = voulue && *voulue >= 1 && *voulue <= derniere ? *voulue : en_cours;
    const std::string champ = t.classement();
    Json data = Json::array();
    // Round 0 means there is nothing to show: `data` stays an empty array and the rest is still
    // sent.
    if (ronde != 0) {
      int num = 0;
      // `num` counts from 1 in the order of the list, whatever the table numbers are.
      for (const auto& a : t.appariements(ronde)) data.push_back(entree_appariement(a, ++num, ronde, champ));
    }
    // The table numbering is kept by the tournament's path; its format is split into a prefix and
    // a width that are sent apart.
    const auto [format, depart] = qovi::db::numerotation::reglage(t.path());
    const auto [prefixe, largeur] = qovi::db::numerotation::decouper(format);
    Json info;
    info["tag"] = tag;
    info["nom"] = t.nom();
    info["ronde"] = ronde;
    info["nbr_rondes"] = t.nbr_rondes();
    info["en_cours"] = en_cours;
    info["derniere"] = derniere;
    info["toutes_rondes"] = qovi::db::berger::est_toutes_rondes(t);
    info["table_depart"] = depart;
    info["table_prefixe"] = prefixe;
    info["table_largeur"] = largeur;
    Json r;
    r["params"] = params();
    r["info"] = std::move(info);
    r["data"] = std::move(data);
    return r;
  });
}

}  // namespace qw
