#include "rejeu/relecture.h"

#include <fmt/format.h>

#include <algorithm>

#include <set>
#include <system_error>

#include "export/chemins.h"
#include "export/journal.h"
#include "fichier/formats.h"
#include "fichier/identite/appartenance.h"
#include "fichier/stockage/schema.h"
#include "rejeu/descendance.h"
#include "rejeu/lignes_lues.h"
#include "rejeu/ordre_des_saisies.h"
#include "rejeu/personnes.h"
#include "saisie/numerotation.h"
#include "saisie/saisies.h"
#include "xni/unicode.h"

namespace qovi::db::rejeu {

namespace {

constexpr std::size_t NOMMES = 10;

std::string affiche(int code) {
  const std::string s = res_display(code);
  return s.empty() ? "(vide)" : s;
}

std::string nom(const Tournoi& t, int ref) {
  const Joueur* j = t.joueur(ref);
  return j ? j->nom_complet() : "Ref " + std::to_string(ref);
}

using Jeu = std::pair<int, int>;  // (round, lower Ref)

// The games the journal names since their round was last paired or unpaired: whatever a file holds there
// is the journal's value, an older one or a change, never an entry of its own.
std::set<Jeu> nommees(const std::vector<LigneJournal>& lignes) {
  std::set<Jeu> r;
  for (const auto& l : lignes) {
    if (l.action == saisies::ACTION_APPARIEMENT || l.action == saisies::ACTION_DESAPPARIEMENT) {
      std::erase_if(r, [&l](const Jeu& p) { return l.ronde && p.first == *l.ronde; });
      continue;
    }
    if (l.action != "resultat" && l.action != ACTION_RESULTAT_RECU) continue;
    if (l.ronde && l.blanc && l.noir)
      r.insert({static_cast<int>(*l.ronde), static_cast<int>(std::min(*l.blanc, *l.noir))});
  }
  return r;
}

// Whether the file moved since `t` read it; one that cannot be looked at counts as moved.
bool a_bouge(const Tournoi& t) {
  try {
    return t.modifie_ailleurs();
  } catch (const std::exception&) {
    return true;
  }
}

// For each game the journal names since its round was last paired, the results its lines held, seen from the
// game's lower Ref.
std::map<Jeu, std::set<int>> valeurs_nommees(const std::vector<LigneJournal>& lignes) {
  std::map<Jeu, std::set<int>> r;
  const std::set<Jeu> connues = nommees(lignes);
  for (const auto& l : lignes) {
    if ((l.action != "resultat" && l.action != ACTION_RESULTAT_RECU) || !l.ronde || !l.blanc || !l.noir)
      continue;
    const Jeu jeu{static_cast<int>(*l.ronde), static_cast<int>(std::min(*l.blanc, *l.noir))};
    if (!connues.contains(jeu)) continue;
    for (const Valeur& v : {l.avant, l.apres})
      if (const auto code = entier(v))
        r[jeu].insert(*l.blanc < *l.noir ? static_cast<int>(*code)
                                         : resultat_inverse(static_cast<int>(*code)));
  }
  return r;
}

// A result the file read again holds, noted as a line of its own kind: `pourquoi` says how it came.
void noter_recu(Tournoi& t, const std::pair<int, int>& cle, int noir, int ancien, int code,
                std::string_view source, std::string_view pourquoi) {
  _journal(t, ACTION_RESULTAT_RECU,
           fmt::format("{} - {} : {} -> {} ({})", nom(t, cle.second), nom(t, noir), affiche(ancien),
                       affiche(code), pourquoi),
           {.source = std::string(source),
            .ronde = cle.first,
            .blanc = cle.second,
            .noir = noir,
            .avant = std::to_string(ancien),
            .apres = std::to_string(code)});
}

// The last line on each game the journal names since its round was last paired.
std::map<Jeu, const LigneJournal*> dernieres_parties(const std::vector<LigneJournal>& lignes) {
  std::map<Jeu, const LigneJournal*> r;
  const std::set<Jeu> connues = nommees(lignes);
  for (const auto& l : lignes) {
    if ((l.action != "resultat" && l.action != ACTION_RESULTAT_RECU) || !l.ronde || !l.blanc || !l.noir)
      continue;
    const Jeu jeu{static_cast<int>(*l.ronde), static_cast<int>(std::min(*l.blanc, *l.noir))};
    if (connues.contains(jeu)) r[jeu] = &l;
  }
  return r;
}

// Whether the file's code on a game differs from what the game's last line left, both seen from its lower
// Ref.
bool autre_que_la_derniere(const LigneJournal& l, int blanc, int noir, int code) {
  const auto derniere = entier(l.apres);
  if (!derniere || !l.blanc || !l.noir) return false;
  const int vue = blanc < noir ? code : resultat_inverse(code);
  return vue !=
         (*l.blanc < *l.noir ? static_cast<int>(*derniere) : resultat_inverse(static_cast<int>(*derniere)));
}

// Another program's change of a game the journal names is noted as the file's last known value, so that a
// restore and its replay give the correction back, not what it replaced: where the file descends from the
// write of the game's last line, any other value; otherwise a value none of its lines held, since one the
// journal held is what an older copy would hold too (a loss, told and left to the replay).
void noter_recus(Tournoi& t, const Resultats& avant, const std::vector<LigneJournal>& lignes,
                 std::string_view source, const Descendance& descendance) {
  const std::map<Jeu, std::set<int>> connues = valeurs_nommees(lignes);
  const std::map<Jeu, const LigneJournal*> dernieres = dernieres_parties(lignes);
  for (const auto& [cle, partie] : resultats(t)) {
    const auto [noir, code] = partie;
    const auto vu = avant.find(cle);
    const int ancien = vu != avant.end() && vu->second.first == noir ? vu->second.second : 0;
    if (code == 0 || code == ancien) continue;
    const Jeu jeu{cle.first, std::min(cle.second, noir)};
    const auto v = connues.find(jeu);
    if (v == connues.end()) {
      noter_recu(t, cle, noir, ancien, code, source, "reçu avec un fichier enregistré par-dessus le tournoi");
      continue;
    }
    const LigneJournal& derniere = *dernieres.at(jeu);
    const bool corrigee = descendance.depuis(derniere.ecriture)
                              ? autre_que_la_derniere(derniere, cle.second, noir, code)
                              : !v->second.contains(cle.second < noir ? code : resultat_inverse(code));
    if (corrigee)
      noter_recu(t, cle, noir, ancien, code, SOURCE_AUTRE_PROGRAMME, "corrigé par un autre programme");
  }
}

// The file's value on the key of a player's line, in the form the line's reading gives; none where this
// reading does not say (a withdrawal or a return reaches later rounds, a round the file lacks).
std::optional<std::string> valeur_du_fichier(const Tournoi& t, const Lecture& l) {
  const Joueur* j = t.joueur(l.blanc);
  if (!j) return std::nullopt;
  switch (l.genre) {
    case Genre::pointage:
      return vrai(champ(j->fiche, "Pointe")) ? "1" : "0";
    case Genre::commentaire:
      return std::string(common3::xni::trim(texte_de(champ(j->fiche, "Commentaire"))));
    case Genre::fiche:
      return l.colonne == "Fixe" ? numerotation::texte_fixe(t.path(), *j)
                                 : texte_de(champ(j->fiche, l.colonne));
    case Genre::absence: {
      const auto ronde = static_cast<std::size_t>(l.ronde);
      if (etendue(l) || l.ronde < 1 || l.ronde > t.nbr_rondes() || ronde >= j->parties.size())
        return std::nullopt;
      return statut_absence(j->parties[ronde]);
    }
    default:
      return std::nullopt;
  }
}

// Another program's value on a player's key, noted as a line of that key's kind.
void noter_vu(Tournoi& t, const Lecture& l, const LigneJournal& derniere, const std::string& valeur) {
  const Joueur& j = *t.joueur(l.blanc);
  constexpr std::string_view POURQUOI = " (corrigé par un autre programme)";
  ChampsJournal champs{.source = std::string(SOURCE_AUTRE_PROGRAMME), .blanc = j.ref};
  std::string texte;
  switch (l.genre) {
    case Genre::pointage:
      texte = texte_pointage(j, valeur == "1");
      champs.avant = l.apres;
      champs.apres = valeur;
      break;
    case Genre::commentaire:
      texte = j.nom_complet() + " : commentaire « " + valeur + " »";
      champs.avant = l.apres;
      champs.apres = valeur;
      break;
    case Genre::absence:
      texte = j.nom_complet() + " : " + l.apres + " -> " + valeur;
      champs.ronde = entier_de(derniere.ronde);
      champs.avant = l.apres;
      champs.apres = valeur;
      break;
    default:  // a card field
      texte = j.nom_complet() + " : " + l.colonne + " " + l.apres + " -> " + valeur;
      champs.avant = l.colonne + "=" + l.apres;
      champs.apres = l.colonne + "=" + valeur;
  }
  _journal(t, derniere.action, texte + std::string(POURQUOI), champs);
}

// The same for a player's check-in, comment, absence or card field: the lines land on the card of the
// person they name, each key judged on its last line and the values its lines held. A check-in has two
// values, both held: only a file descending from its last line's write tells another program's change.
void noter_vus(Tournoi& t, const std::vector<LigneJournal>& lues, const Descendance& descendance) {
  // The lines land on the file's cards as the replay lands them: as the tournament's own where the file is
  // that tournament, by its identity or by what both name.
  const Ecritures e = ecritures_sur(t, lues);
  const std::vector<LigneJournal> propres = sans_les_etrangeres(lues, e);
  const bool siennes =
      e.portee || du_meme_tournoi(identite_du_fichier(t.path()), e.ecrites_sur, rapprocher(t, propres));
  const Placement placement = placer(t, dans_l_ordre(propres, ordre_des_saisies(propres)), siennes, e.portee);
  const std::vector<LigneJournal>& lignes = placement.lignes;
  const std::vector<Lecture> lectures = lectures_de(lignes);
  std::map<std::string, std::size_t> dernieres;
  std::map<std::string, std::set<std::string>> tenues;
  for (std::size_t i = 0; i < lectures.size(); ++i) {
    const Lecture& l = lectures[i];
    if (l.genre != Genre::pointage && l.genre != Genre::commentaire && l.genre != Genre::absence &&
        l.genre != Genre::fiche)
      continue;
    dernieres[l.cle] = i;
    tenues[l.cle].insert({l.avant, l.apres});
  }
  for (const auto& [cle, i] : dernieres) {
    const Lecture& l = lectures[i];
    if (!placement.refus[i].empty()) continue;
    const Joueur* j = t.joueur(l.blanc);
    // A line without the mark of its person names him by its text alone.
    if (!j || (!placement.placees[i] && !lignes[i].texte.starts_with(j->nom_complet() + " : "))) continue;
    const auto valeur = valeur_du_fichier(t, l);
    if (!valeur) continue;
    if (descendance.depuis(lignes[i].ecriture) ? *valeur != l.apres : !tenues[cle].contains(*valeur))
      noter_vu(t, l, lignes[i], *valeur);
  }
}

std::string ligne(const Manque& m) {
  std::string qui = m.ronde ? fmt::format("ronde {}, {}", m.ronde, m.qui) : m.qui;
  if (m.genre != "résultat") qui += " (" + m.genre + ")";
  std::string r = fmt::format("\n- {} : {} enregistré, le fichier : {}", qui, m.journal, m.fichier);
  if (m.non_rendu) r += " (" + *m.non_rendu + ")";
  return r;
}

std::string liste(const std::vector<const Manque*>& manques) {
  std::string r;
  for (std::size_t i = 0; i < manques.size() && i < NOMMES; ++i) r += ligne(*manques[i]);
  if (manques.size() > NOMMES) r += fmt::format("\n- et {} autres", manques.size() - NOMMES);
  return r;
}

// An entry the replay would have given back and that the journal now ends on another program's value for
// (a check-in corrected): the replay leaves it as the file has it.
void marquer_corrigees(const Tournoi& t, std::vector<Manque>& r) {
  std::vector<Manque> restent;
  try {
    restent = manques(t, lire_journal(t));
  } catch (const std::system_error&) {
    return;
  }
  for (Manque& m : r)
    if (!m.non_rendu && std::find(restent.begin(), restent.end(), m) == restent.end())
      m.non_rendu = "corrigé par un autre programme";
}

bool tient(const Resultats& avant, const Resultats& maintenant) {
  return std::all_of(avant.begin(), avant.end(), [&maintenant](const auto& r) {
    const auto vu = maintenant.find(r.first);
    return vu != maintenant.end() && vu->second == r.second;
  });
}

// Another tournament's file copied over ours keeps our inode too: only one that still holds what the model
// held and the players the journal's lines name is taken for ours. A model that held no result proves
// nothing.
bool identite_changee_sur_place(const Tournoi& t, const Resultats& avant, Identite lue_avant,
                                const Lieu& lieu_avant) {
  const Identite maintenant = identite_du_fichier(t.path());
  if (lue_avant == SANS_IDENTITE || maintenant == SANS_IDENTITE || maintenant == lue_avant) return false;
  if (lieu_avant.inode == 0 || lieu_avant != t.lieu_lu() || avant.empty()) return false;
  if (!tient(avant, resultats(t))) return false;
  // What it holds decides, not what it lost: a file held without identity keeps the losses it was told.
  return contenu_du_tournoi(t, lue_avant);
}

}  // namespace

Resultats resultats(const Tournoi& t) {
  Resultats r;
  for (const auto& [ref, j] : t.joueurs())
    for (std::size_t ronde = 1; ronde < j.parties.size(); ++ronde) {
      const Partie& p = j.parties[ronde];
      if (p.appariee && p.cl == "B" && p.adv && *p.adv != EXEMPT_REF)
        r[{static_cast<int>(ronde), ref}] = {*p.adv, p.res};
    }
  return r;
}

std::vector<Manque> constater_relecture(Tournoi& t, const Resultats& avant, Identite lue_avant,
                                        std::string_view source, Venue venue, const Lieu& lieu_avant) {
  std::vector<LigneJournal> lignes;
  try {
    if (venue == Venue::autre_fichier && identite_changee_sur_place(t, avant, lue_avant, lieu_avant))
      lier_identites(t, lue_avant, identite_du_fichier(t.path()));
    // A copy without identity saved over the tournament we had open is that tournament, for every program
    // and after a restart: the writes it lost stay told until given back.
    // Only when it holds what that tournament's lines name: another tournament's file copied over ours is
    // not.
    if (identite_du_tournoi(t) == SANS_IDENTITE && fichier_du_tournoi(t, lue_avant))
      prendre_pour_le_tournoi(t, lue_avant);
    lignes = lire_journal(t);
  } catch (const std::system_error&) {
    return {};
  }
  std::vector<Manque> r = manques(t, lignes);
  if (r.empty()) return r;  // another program's writes keep what was acknowledged
  if (a_bouge(t)) return {};
  if (venue == Venue::autre_fichier) {
    const Descendance descendance(t);
    noter_recus(t, avant, lignes, source, descendance);
    noter_vus(t, lignes, descendance);
    marquer_corrigees(t, r);
  }
  return r;
}

namespace {

// The newest backup of the tournament `id` in its auto_save folder, if any.
std::optional<std::filesystem::path> derniere_sauvegarde(const Tournoi& t, Identite id) {
  std::optional<std::filesystem::path> r;
  std::error_code ec;
  const std::string debut = t.nom_fichier() + "_";
  for (const auto& e : std::filesystem::directory_iterator(dossier_auto_save(t), ec)) {
    const std::string nom = e.path().filename().string();
    if (!nom.starts_with(debut) || !nom.ends_with(".dade") || identite_du_fichier(e.path()) != id) continue;
    if (!r || nom > r->filename().string()) r = e.path();
  }
  return r;
}

}  // namespace

std::string autre_tournoi_en_place(const Tournoi& t, Identite lue_avant) {
  if (lue_avant == SANS_IDENTITE || identite_du_tournoi(t) == lue_avant || fichier_du_tournoi(t, lue_avant))
    return {};
  std::vector<LigneJournal> saisies;
  try {
    saisies = dernieres_saisies(lignes_du_tournoi(chemin_journal(t.path()), lue_avant));
  } catch (const std::system_error&) {
    return {};
  }
  if (saisies.empty()) return {};
  std::string texte = fmt::format(
      "{} est maintenant un autre tournoi : le fichier mis à sa place tient « {} » ({} joueur(s), {}), pas "
      "le tournoi de ces saisies. Aucune des {} saisie(s) enregistrée(s) au journal des saisies pour « {} » "
      "n'y est :",
      t.nom_fichier(), t.info_de("Nom").value_or(""), t.joueurs().size() - (t.joueur(EXEMPT_REF) ? 1 : 0),
      identite_du_fichier(t.path()) == SANS_IDENTITE ? "sans identité" : "une autre identité", saisies.size(),
      t.nom_fichier());
  for (std::size_t i = 0; i < saisies.size() && i < NOMMES; ++i) texte += "\n- " + saisies[i].texte;
  if (saisies.size() > NOMMES) texte += fmt::format("\n- et {} autres", saisies.size() - NOMMES);
  const auto sauvegarde = derniere_sauvegarde(t, lue_avant);
  texte += "\nPour revenir en arrière : Corrections > Restaurer une sauvegarde..., ";
  texte += sauvegarde ? "la dernière sauvegarde du tournoi (" + sauvegarde->filename().string() + ")"
                      : "une sauvegarde du tournoi";
  return texte +
         ", puis Corrections > Rejouer le journal des saisies... : le journal des saisies garde ses "
         "saisies (" +
         chemin_journal(t.path()).filename().string() + ").";
}

std::string autre_tournoi_a_l_ouverture(const Tournoi& t) {
  const auto dernier = tournoi_du_journal(chemin_journal(t.path()));
  return dernier ? autre_tournoi_en_place(t, *dernier) : std::string();
}

std::string liste_manques(const std::vector<Manque>& manques) {
  std::vector<const Manque*> tous;
  for (const Manque& m : manques) tous.push_back(&m);
  return liste(tous);
}

namespace {

bool seulement_changees(const std::vector<Manque>& manques) {
  return std::all_of(manques.begin(), manques.end(), [](const Manque& m) { return m.non_rendu.has_value(); });
}

}  // namespace

namespace {

// A change in place and a copy put over the file keep the same inode and identity: the marks tell. The
// file descends from the writes of the entries it lacks, or bears our last write's end, where it was
// changed in place; it does not descend from one of them where a copy took it. Unknown without marks.
std::optional<bool> change_sur_place(const Tournoi& t, const std::vector<Manque>& manques) {
  const Descendance descendance(t);
  bool marquee = false;
  for (const Manque& m : manques) {
    if (!m.ecriture) continue;
    if (!descendance.depuis(m.ecriture)) return false;
    marquee = true;
  }
  if (marquee || descendance.derniere_ecriture()) return true;
  return std::nullopt;
}

}  // namespace

std::string remplace_par_un_autre(const Tournoi& t, const std::vector<Manque>& manques) {
  if (change_sur_place(t, manques).value_or(!manques.empty() && seulement_changees(manques)))
    return t.nom_fichier() + " a été modifié par un autre programme";
  return t.nom_fichier() + " a été remplacé par un autre fichier";
}

void noter_restauration(Tournoi& t, std::string_view comment) {
  _journal(t, ACTION_RESTAURATION, comment, {.source = std::string(SOURCE_QOVI)});
}

std::optional<std::string> restauration_annoncee(const Tournoi& t) {
  // The last lines are enough: a journal of a whole season is not read for one line.
  constexpr std::uintmax_t FIN = 64 * 1024;
  const auto chemin = chemin_journal(t.path());
  std::error_code ec;
  const std::uintmax_t taille = std::filesystem::file_size(chemin, ec);
  if (ec) return std::nullopt;
  try {
    const auto lignes = lire_journal(chemin, taille > FIN ? taille - FIN : 0);
    if (!lignes.empty() && lignes.back().action == ACTION_RESTAURATION) return lignes.back().texte;
  } catch (const std::system_error&) {
  }
  return std::nullopt;
}

std::string texte_manques(std::string_view comment, const std::vector<Manque>& manques, Venue venue) {
  if (manques.empty()) return {};
  std::vector<const Manque*> rendus, non_rendus;
  for (const Manque& m : manques) (m.non_rendu ? non_rendus : rendus).push_back(&m);
  const bool ailleurs = venue == Venue::autre_fichier;
  std::string texte =
      ailleurs && rendus.empty()
          ? fmt::format("{} : {} saisie(s) enregistrée(s) au journal des saisies en diffère(nt) maintenant :",
                        comment, manques.size())
          : fmt::format("{}, qui a perdu ou changé {} saisie(s) enregistrée(s) au journal des saisies :",
                        comment, manques.size());
  if (!rendus.empty()) texte += liste(rendus) + "\nRejouer le journal des saisies les remet.";
  if (non_rendus.empty()) return texte;
  texte += std::string(rendus.empty() ? "" : "\nLe rejeu ne remet pas :") + liste(non_rendus);
  const std::string lesquelles = rendus.empty() ? "ces saisies" : "celles-ci";
  // A game the file does not hold at all is missing, not corrected.
  const bool corrigees = std::any_of(non_rendus.begin(), non_rendus.end(),
                                     [](const Manque* m) { return m->fichier != PARTIE_ABSENTE; });
  if (ailleurs && corrigees)
    return texte + "\nLe fichier diffère de " + lesquelles +
           " : un autre programme les a peut-être corrigées. Le rejeu du journal les montre sans les cocher "
           ": "
           "cochez seulement celles qui doivent remplacer la valeur du fichier.";
  return texte + "\nLe rejeu du journal ne peut pas remettre " + lesquelles + " : saisissez-les à nouveau.";
}

}  // namespace qovi::db::rejeu
