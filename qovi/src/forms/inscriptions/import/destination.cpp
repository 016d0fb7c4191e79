/*
 * Decides what one imported line becomes: an update of a known registration, the return of a
 * removed player, a line left out, a tie to a player already present, or a new player for a
 * tournament or the waiting list. destiner wipes its earlier results, builds the card with
 * fiche_de and tries these cases in a fixed order, the first that fits ending the search. Results
 * live in the line and its request; event, rules and indexes are only read. One result feeds back:
 * the note presence() writes about a code held by someone else makes later cards leave the typed
 * codes out.
 */
#include "inscriptions/import/destination.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <fmt/format.h>

#include <array>
#include <optional>

#include "inscriptions/identification.h"
#include "inscriptions/nettoyage.h"
#include "reference/ffe.h"
#include "reference/referentiel.h"
#include "reference/referentiel_texte.h"
#include "registre/attente/inscription.h"
#include "xni/unicode.h"

namespace qovi::forms::registration_import {

namespace {

using common3::xni::trim;

// Display text only. What marks the waiting list for the rest of the code is an empty tournament
// name.
inline constexpr std::string_view EN_ATTENTE = "en attente (à affecter)";

std::string utf8(const icu::UnicodeString& u) {
  std::string r;
  u.toUTF8String(r);
  return r;
}

// Written in capitals: a cased letter and no lower-case one.
bool en_capitales(const icu::UnicodeString& u) {
  // Stays false for a text without any cased letter, such as "" or "123", which is then kept as
  // typed.
  bool casse = false;
  // moveIndex32 steps by whole code points, so a character stored as a surrogate pair is not cut
  // in two.
  for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
    const UChar32 c = u.char32At(i);
    if (u_hasBinaryProperty(c, UCHAR_LOWERCASE)) return false;
    casse = casse || u_hasBinaryProperty(c, UCHAR_CASED);
  }
  return casse;
}

// Capital after a character without case (start, blank, hyphen, apostrophe, digit), else small.
std::string casse_titre(const icu::UnicodeString& u) {
  icu::UnicodeString r;
  // False at the start, so that the first letter gets its capital.
  bool apres_casse = false;
  for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
    const UChar32 c = u.char32At(i);
    const bool casse = u_hasBinaryProperty(c, UCHAR_CASED);
    if (!casse)
      r.append(c);
    else if (apres_casse)
      r.append(icu::UnicodeString(c).toLower(icu::Locale::getRoot()));
    else
      r.append(u_totitle(c));
    apres_casse = casse;
  }
  return utf8(r);
}

// Only a name typed wholly in capitals is rewritten. "JEAN-marc" has small letters, so its mix is
// taken as meant and only the outer blanks go.
std::string prenom_saisi(std::string_view saisi) {
  const auto u = icu::UnicodeString::fromUTF8(std::string(trim(saisi)));
  return en_capitales(u) ? casse_titre(u) : utf8(u);
}

// The first letter decides: "m" gives "M" and " Féminin" gives "F". Anything else, "x" or an empty
// cell, gives null and not a guess.
db::Valeur sexe_saisi(std::string_view saisi) {
  const std::string_view s = trim(saisi);
  if (s.empty()) return db::nul();
  std::size_t i = 0;
  common3::xni::suivant(s, i);
  const std::string premier = db::majuscules(s.substr(0, i));
  return premier == "M" || premier == "F" ? db::Valeur{premier} : db::nul();
}

db::Valeur texte_ou_nul(const std::string& s) { return s.empty() ? db::nul() : db::Valeur{s}; }

// A rating as typed ("1850", " 1850 "); none for anything else or 0.
std::optional<std::int64_t> cote_saisie(std::string_view saisi) {
  const std::string_view s = trim(saisi);
  // Length and digits are checked before stoll, which therefore can neither throw nor overflow. A
  // sign or a decimal point refuses the whole value; "0000" passes here and is dropped by the test
  // for zero.
  if (s.empty() || s.size() > 4 || s.find_first_not_of("0123456789") != std::string_view::npos) return {};
  const std::int64_t n = std::stoll(std::string(s));
  return n > 0 ? std::optional(n) : std::nullopt;
}

// The rating type as the card holds it: "F" (FIDE), "N" (national) or "E" (estimated).
db::Valeur type_saisi(std::string_view saisi) {
  const std::string t = db::majuscules(std::string(trim(saisi)));
  return t == "F" || t == "N" || t == "E" ? db::Valeur{t} : db::nul();
}

// The ratings and their types of a hand-made card, as far as the request gives them.
void cotes_saisies(const ins::Demande& d, db::Fiche& f) {
  // Each row ties two request keys, the rating and its type, to the two card columns that receive
  // them.
  static constexpr std::array<std::array<std::string_view, 4>, 3> COTES = {{
      {"elo", "type_elo", "Elo", "Fide"},
      {"rapide", "type_rapide", "Rapide", "RapideFide"},
      {"blitz", "type_blitz", "Blitz", "BlitzFide"},
  }};
  for (const auto& [cle, cle_type, colonne, colonne_type] : COTES) {
    // A rating that is absent or unreadable leaves its column out of the card. Rating and type are
    // read apart, so either may be set without the other.
    if (const auto cote = cote_saisie(d.get(cle))) f[std::string(colonne)] = *cote;
    if (auto type = type_saisi(d.get(cle_type)); !db::est_nul(type))
      f[std::string(colonne_type)] = std::move(type);
  }
}

aff::Libres libres_de(const ins::Demande& d) {
  aff::Libres r;
  for (const auto& [nom, valeur] : ins::libres(d.valeurs)) r.emplace(nom, valeur);
  return r;
}

// The short name of the tournament asked for, or "" when the request settles on none: with
// tournaments A and B, " b " gives "B" and "Z" gives "".
std::string souhait_de(const common3::Evenement& ev, std::string_view demande,
                       const aff::NomsTournois* noms) {
  std::vector<std::string> courts;
  for (const auto& t : ev.tournois) courts.push_back(t.nom);
  return aff::tournoi_demande(demande, courts, noms ? *noms : aff::NomsTournois{});
}

double score(const ins::Demande& d, const reg::Presence& p) {
  return ins::score_nom(d.get("nom"), d.get("prenom"), p.fiche);
}

std::vector<reg::Presence> au_score(const ins::Demande& d, const std::vector<reg::Presence>& places,
                                    double min) {
  std::vector<reg::Presence> r;
  for (const auto& p : places)
    if (score(d, p) >= min) r.push_back(p);
  return r;
}

// The presence the line is tied to, if any; may set the note and `meme_nom`.
std::optional<reg::Presence> presence(Ligne& l, const db::Fiche& fiche, const IndexPresences& index) {
  auto& d = l.demande;
  // Candidates whose identity matches for sure, a shared code among them.
  auto places = index.candidats(fiche, reg::OUI);
  bool meme_nom = false;
  // A line with a retained base player skips the name checks: his card identifies him, even when
  // the typed name is quite different.
  if (!l.joueur()) {
    // Kept before the filter below empties the list, so that the note can name the holder of the
    // code.
    const auto par_code = places;
    places = au_score(d, places, SCORE_NOM_MIN);
    // The code matched but no holder's name comes close. The opening words "le code" are a signal
    // as well as a message: fiche_de looks for them to leave the codes out, and this test keeps
    // the first note on later runs. Change the wording in all three places together.
    if (!par_code.empty() && places.empty() && !d.note.starts_with("le code")) {
      const auto& autre = par_code.front();
      d.note =
          fmt::format("le code est déjà celui de {} ({}) : pas repris", autre.nom_complet(), autre.tournoi);
    }
    // A tie by name alone is a last resort, and is not tried when the user chose to create the
    // player.
    if (places.empty() && !l.a_creer()) {
      auto homonymes = au_score(d, index.candidats(fiche, reg::PEUT_ETRE), SCORE_HOMONYME_MIN);
      // Two players of the same name would make the choice arbitrary, so only a single homonym is
      // accepted.
      if (homonymes.size() == 1) {
        places = std::move(homonymes);
        meme_nom = true;
      }
    }
  }
  if (places.empty()) return std::nullopt;
  l.meme_nom = meme_nom;
  return places.front();
}

void decider(Ligne& l, Action action, std::string tournoi, std::string lieu) {
  l.action = action;
  l.demande.tournoi = std::move(tournoi);
  l.lieu = std::move(lieu);
}

// Needs d.deja to be set. The player is put back only if he was removed, his card copy exists to
// rebuild him, the line is neither cancelled nor ignored, and he is not already back somewhere in
// the event.
bool a_remettre(const Ligne& l, const IndexPresences& index) {
  const auto& deja = *l.demande.deja;
  return supprime(deja.Etat) && !deja.Fiche.empty() && !l.demande.annulee && !l.ignoree() &&
         index.candidats(deja.identite(), reg::OUI).empty();
}

void nouveau_joueur(Ligne& l, const common3::Evenement& ev, const std::vector<aff::Regle>& regles,
                    const db::Fiche& fiche, const aff::Libres& libres,
                    const aff::AssignmentReference* reference, const aff::NomsTournois* noms) {
  const auto& d = l.demande;
  const std::string souhait = souhait_de(ev, d.get("tournoi"), noms);
  std::string tournoi;
  // The rules are applied only to a retained base player. For a hand-made card the request alone
  // decides, and without one the player waits.
  if (l.joueur()) {
    const auto dest =
        aff::destination(regles, fiche, d.get("type_billet"), souhait, d.get("tournoi"), &libres, reference);
    tournoi = dest.tournoi.value_or("");
    l.regle = dest.regle ? dest.regle->texte : "";
    // The wish was understood but another tournament won: asking "a" while the reference sends the
    // player to B gives an alert. An unknown wish such as "Z" leaves souhait empty and raises
    // none.
    if (!souhait.empty() && tournoi != souhait)
      l.alerte = fmt::format("a demandé {}, référence d'affectation : {}", souhait, tournoi);
  } else {
    tournoi = souhait;
  }
  // A name shared by several tournaments yields no wish, and the arbiter is told which ones to
  // choose from. An alert already set is not overwritten.
  if (const auto memes = aff::tournois_du_nom(d.get("tournoi"), noms ? *noms : aff::NomsTournois{});
      souhait.empty() && memes.size() > 1 && l.alerte.empty())
    l.alerte = fmt::format("« {} » est le nom de plusieurs tournois ({}) : tournoi à choisir",
                           common3::xni::trim(d.get("tournoi")), fmt::join(memes, ", "));
  const std::string lieu = tournoi.empty() ? std::string(EN_ATTENTE) : tournoi;
  decider(l, Action::AJOUT, tournoi, lieu);
}

}  // namespace

void destiner(Ligne& l, const common3::Evenement& ev, const std::vector<aff::Regle>& regles,
              const IndexPresences& index_presences, const ParBillet& par_billet,
              const IndexInscriptions* supprimes, const aff::AssignmentReference* reference,
              const aff::NomsTournois* noms) {
  auto& d = l.demande;
  // Wiped so that a second run shows nothing of the first. The note is left alone on purpose,
  // since fiche_de reads it just below.
  l.place.reset();
  l.alerte.clear();
  l.regle.clear();
  const db::Fiche fiche = fiche_de(l);
  const aff::Libres libres = libres_de(d);

  // Comes before the search for a registration, because both the identity search and the return of
  // a removed player depend on d.annulee.
  const auto annulation =
      aff::regle_annulation(regles, fiche, d.get("type_billet"), d.get("tournoi"), &libres, reference);
  d.regle_annulation = annulation ? annulation->texte : "";
  d.annulee = d.annulee_fichier || annulation.has_value();

  // The exact ticket text goes first. Identity is tried only without a match, among removed
  // players, and not for a cancelled or ignored line, which must not bring anyone back.
  d.deja = nullptr;
  if (const std::string billet = d.get("billet"); !billet.empty())
    if (auto it = par_billet.find(billet); it != par_billet.end()) d.deja = it->second;
  if (!d.deja && supprimes && !d.annulee && !l.ignoree())
    if (auto c = supprimes->candidats(fiche, reg::OUI); !c.empty()) d.deja = c.front();

  // Tested before cancellation and the user's choice to ignore, so a ticket already registered
  // stays an update in both cases.
  if (d.deja) {
    if (a_remettre(l, index_presences)) {
      std::string origine = _tournoi_origine(*d.deja, ev);
      const std::string lieu =
          origine.empty() ? "supprimé : remis en attente" : "supprimé : remis dans " + origine;
      return decider(l, Action::REMETTRE, std::move(origine), lieu);
    }
    return decider(l, Action::MAJ, "", "déjà importé : " + reg::libelle(d.deja->Etat, d.deja->Tournoi));
  }
  if (d.annulee)
    return decider(l, Action::IGNORE, "",
                   d.regle_annulation.empty() ? "billet annulé ou remboursé"
                                              : fmt::format("annulé (règle : {})", d.regle_annulation));
  if (l.ignoree()) return decider(l, Action::IGNORE, "", "ignoré");
  if (auto p = presence(l, fiche, index_presences)) {
    // Built before p is moved into the line, as it still reads the tournament from it.
    std::string lieu = "déjà inscrit : " + p->tournoi + (l.meme_nom ? " (même nom, à vérifier)" : "");
    l.place = std::move(p);
    return decider(l, Action::LIER, "", std::move(lieu));
  }
  nouveau_joueur(l, ev, regles, fiche, libres, reference, noms);
}

db::Fiche fiche_de(const Ligne& l, const db::Valeur& ref_ffe) {
  const auto& d = l.demande;
  db::Fiche f;
  if (const auto* joueur = l.joueur()) {
    f = db::BaseFFE::vers_fiche_tournoi(*joueur);
  } else {
    // False once presence() has found that the typed code belongs to another player; both codes
    // are then null on the card.
    const bool code_sur = !d.note.starts_with("le code");
    const auto categories = d.categories_attendues();
    // An unreadable date counts as none, and the category then falls back on the ticket type.
    const auto date = ins::lire_date(db::Valeur{d.get("nele")});
    // From the birth date as the card computes it; else the one category the ticket type names.
    const db::Valeur categorie = date                     ? db::Valeur{db::categorie(date->date)}
                                 : categories.size() == 1 ? db::Valeur{*categories.begin()}
                                                          : db::nul();
    f = {
        {"Nom", db::majuscules(trim(d.get("nom")))},
        {"Prenom", prenom_saisi(d.get("prenom"))},
        {"Federation", std::string("FRA")},
        {"Sexe", sexe_saisi(d.get("sexe"))},
        {"NeLe", date ? db::Valeur{*date} : db::nul()},
        {"Cat", categorie},
        {"Club", texte_ou_nul(std::string(trim(d.get("club"))))},
        {"NrFFE", code_sur ? texte_ou_nul(d.nr_ffe) : db::nul()},
        {"FideCode", code_sur ? texte_ou_nul(d.fide) : db::nul()},
        {"RefFFE", ref_ffe},
    };
    cotes_saisies(d, f);
  }
  // Typed contact details also replace those of a base player. When empty, the line adds no key,
  // unlike the null values above.
  if (auto email = d.get("email"); !email.empty()) f["EMail"] = email;
  if (auto tel = d.get("tel"); !tel.empty()) f["Tel"] = tel;
  return f;
}

// The index holds pointers into the vector received, so that vector must outlive it and must not
// be resized meanwhile.
IndexInscriptions index_supprimes(const std::vector<reg::Inscription>& inscriptions) {
  IndexInscriptions index;
  for (const auto& ins : inscriptions)
    if (supprime(ins.Etat) && !ins.Fiche.empty()) index.ajouter(&ins, ins.identite());
  return index;
}

std::string _tournoi_origine(const reg::Inscription& ins, const common3::Evenement& ev) {
  // Only a withdrawn player goes back to a tournament; one who unregistered returns to the waiting
  // list whatever his record names.
  if (ins.Etat != reg::RETIRE) return "";
  std::string_view reste = ins.Tournoi;
  // The record may list several tournaments, and the first that the event still has wins. With A
  // and B, "X, B" skips X and gives "B", while "X,Y" runs out of commas and gives "".
  for (;;) {
    const auto virgule = reste.find(',');
    const std::string morceau(trim(reste.substr(0, virgule)));
    for (const auto& t : ev.tournois)
      if (t.nom == morceau) return morceau;
    if (virgule == std::string_view::npos) return "";
    reste.remove_prefix(virgule + 1);
  }
}

}  // namespace qovi::forms::registration_import
