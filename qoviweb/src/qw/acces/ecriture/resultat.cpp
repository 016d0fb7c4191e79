// A game's result entered on a device.
#include <fmt/format.h>

#include <algorithm>

#include "acces/acces.h"
#include "acces/ecriture/lignes.h"
#include "fichier/formats.h"
#include "fichier/stockage/schema.h"
#include "journal.h"
#include "saisie/saisies.h"

namespace qw {

namespace {

using qovi::db::EXEMPT_REF;

// The game as the file holds it, White's side first.
struct PartieLue {
  const qovi::db::Joueur* blanc = nullptr;
  const qovi::db::Joueur* noir = nullptr;
  std::string avant;          // previous result text, "" for none
  std::string avant_lu;       // the same as the system writes it elsewhere ("1/2" for a draw)
  bool noir_d_accord = true;  // Black's line agrees with White's
};

// A result in the message log reads as in the desktop's lists and the entry journal, not in the pages'
// notation ("1/2", not "X-X").
std::string texte_journal(int code) { return qovi::db::res_display(code); }

PartieLue lire_partie(const qovi::db::Tournoi& t, int ronde, int ref_blanc, int ref_noir) {
  PartieLue p;
  p.blanc = t.joueur(ref_blanc);
  // A player the file never had is no pairing change: the page would reload to the same refusal.
  for (const int ref : {ref_blanc, ref_noir})
    if (ref != EXEMPT_REF && !t.joueur(ref))
      throw Refus(fmt::format("Joueur inconnu : {0}. / Unknown player: {0}.", ref));
  const qovi::db::Partie* partie = p.blanc && ronde < static_cast<int>(p.blanc->parties.size())
                                       ? &p.blanc->parties[static_cast<std::size_t>(ronde)]
                                       : nullptr;
  if (!partie || partie->cl != "B" || partie->adv != ref_noir || ref_noir == EXEMPT_REF)
    throw Refus(std::string(APPARIEMENT_CHANGE));
  p.noir = t.joueur(ref_noir);
  const int code = partie->res;
  if (p.noir && ronde < static_cast<int>(p.noir->parties.size()))
    p.noir_d_accord =
        p.noir->parties[static_cast<std::size_t>(ronde)].res == qovi::db::resultat_inverse(code);
  const bool zero_zero = code == 5 && t.est_zero_zero(ronde, ref_blanc);
  p.avant = zero_zero ? "0-0" : std::string(web_res(code));
  p.avant_lu = texte_journal(zero_zero ? RES_ZERO_ZERO : code);
  return p;
}

}  // namespace

Json Acces::_resultat(const std::string& client, const EnsembleTags& arbitre, const std::string& tag,
                      int ronde, int table_donnee, int ref_blanc, int ref_noir, const std::string& res) {
  refuser_tag_malforme(tag);
  _refuser_si_pause(tag);
  const bool est_arbitre = arbitre.contains(tag);
  if (!res.empty() && !res_web(res))
    throw Refus(fmt::format("Résultat inconnu : {0}. / Unknown result: {0}.", res));
  if (std::find(POUR_TOUS.begin(), POUR_TOUS.end(), res) == POUR_TOUS.end() && !est_arbitre)
    throw Refus(std::string(RESERVE_ARBITRE));
  const int code = res.empty() ? 0 : *res_web(res);
  const Json reponse = {{"ok", true}, {"res", res}};
  return _ecrire(
      tag, client,
      [&](const common3::TournoiEvenement&, qovi::db::Tournoi& t, const qovi::db::saisies::Origine& origine) {
        if (const int en_cours = t.ronde_en_cours(); ronde != en_cours) throw Refus(autre_ronde(en_cours));
        const PartieLue p = lire_partie(t, ronde, ref_blanc, ref_noir);
        const int table = table_de_la_partie(t, ronde, ref_blanc, ref_noir, table_donnee);
        const std::string nom_noir = p.noir ? p.noir->nom_complet() : "?";
        const std::string ligne =
            fmt::format("{} ronde {} table {} : {} {} {}", debut_ligne(client, tag), ronde, table,
                        p.blanc->nom_complet(), res.empty() ? "effacé" : texte_journal(code), nom_noir);
        if (p.avant == res) {
          if (!p.noir_d_accord) {
            // A first run stopped after White's line: the same entry completes the game.
            t.set_resultat(ronde, ref_blanc, code);
            journal.saisie(ligne + " (ligne du Noir réparée)");
          }
          // Or it stopped before the entry journal had the line.
          if (qovi::db::saisies::completer_journal(t, ronde, ref_blanc, table, origine))
            journal.saisie(ligne + " (ligne du journal des saisies ajoutée)");
          return reponse;
        }
        if (!p.avant.empty() && !est_arbitre)
          throw Refus(fmt::format(
              "Résultat déjà saisi ({0}) : seul l'arbitre peut le modifier. / Result already entered "
              "({0}): only the "
              "arbiter can change it.",
              p.avant));
        qovi::db::saisies::saisir_resultat(t, ronde, ref_blanc, code, table, origine);
        std::string texte = ligne;
        if (!p.avant.empty()) texte += " (avant : " + p.avant_lu + ")";
        if (est_arbitre) texte += ARBITRE;
        journal.saisie(texte);
        return reponse;
      });
}

}  // namespace qw
