// Writes of the information variables and of the players' cards; backups of the file.
#include "fichier/tournoi.h"

#include <fmt/format.h>

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <random>
#include <stdexcept>
#include <system_error>

#include "berger/berger.h"
#include "fichiers.h"
#include "export/heure_locale.h"
#include "fichier/attente_disque.h"
#include "export/journal.h"
#include "fichier/identite/appartenance.h"
#include "fichier/identite/identite.h"
#include "fichier/stockage/remplacement.h"
#include "fichier/stockage/voisins.h"
#include "libelles_reglages/libelles.h"
#include "reference/complement.h"
#include "fichier/modele/interne.h"

namespace qovi::db {

namespace fs = std::filesystem;

namespace {

// A card value made fit for its column: numbers for LONG, dates for DATETIME, 0/1 for YESNO.
Valeur pour_colonne(const std::string& colonne, const Valeur& v) {
  // A null is kept whatever the column's type, so clearing a field skips the conversions below.
  if (est_nul(v)) return v;
  std::string type = type_colonne_joueur(colonne);
  // Only a string can be blank here: empty, or made of spaces and tabs alone. In a number or date
  // column it becomes null instead of an error.
  bool vide =
      std::holds_alternative<std::string>(v) && texte(v).find_first_not_of(" \t") == std::string::npos;
  if (type == "LONG" || type == "CURRENCY") {
    if (vide) return nul();
    if (type == "LONG") {
      if (auto n = entier(v)) {
        // Both bounds are accepted. The range applies only to the columns colonne_classement picks
        // out; other LONG columns take any integer.
        if (colonne_classement(colonne) && (*n < 0 || *n > CLASSEMENT_MAX))
          throw std::invalid_argument("Classement hors limites pour " + colonne + " : " + texte(v) +
                                      " (de 0 à " + std::to_string(CLASSEMENT_MAX) + ")");
        return *n;
      }
    } else if (auto x = reel(v)) {
      return *x;
    }
    // Reached when entier or reel gave no number, so a bad value is refused rather than stored as
    // zero.
    throw std::invalid_argument("Valeur numérique attendue pour " + colonne + " : " + texte(v));
  }
  if (type == "DATETIME") {
    if (vide) return nul();
    auto d = parse_date(v);
    if (!d) throw std::invalid_argument("Date invalide pour " + colonne + " : " + texte(v));
    if (auto dh = std::get_if<DateHeure>(&*d)) return *dh;
    // A date without a time is stored as midnight of that day.
    return DateHeure{std::get<Date>(*d), 0, 0, 0};
  }
  if (type == "YESNO") return std::int64_t{vrai(v) ? 1 : 0};
  if (type.rfind("TEXT", 0) == 0) return texte(v);
  return v;
}

bool colonne_de_ronde(const std::string& c) {
  // Needs "Rd", a digit and at least six characters in all: "Rd01Cl" passes, "Rang" does not. The
  // cast keeps isdigit defined for accented bytes.
  return c.size() >= 6 && c.compare(0, 2, "Rd") == 0 && std::isdigit(static_cast<unsigned char>(c[2]));
}

}  // namespace

// ---------------------------------------------------------------- information variables

void Tournoi::set_info(const std::string& variable, const std::string& valeur) {
  verifier_ecriture();
  // Checked before the transaction opens, so a refused number of rounds touches neither the file
  // nor the memory.
  if (variable == "NbrRondes") verifier_nbr_rondes_voulu(valeur);
  EcritureTournoi tx(*this);
  auto cur = conn().cursor();
  cur.execute("UPDATE INFO SET [Value]=? WHERE Variable=?", {valeur, variable});
  // No row updated means INFO does not hold this variable yet.
  if (cur.rowcount() == 0)
    cur.execute("INSERT INTO INFO (Variable, [Value]) VALUES (?, ?)", {variable, valeur});
  tx.valider();
  // The memory follows the commit: if the write throws, info still says what it said before.
  info[variable] = valeur;
  // The round just written replaces one held in memory only by garder_ronde_active.
  if (variable == "RondeActive") ronde_gardee_.reset();
  if (variable == "NbrRondes") load_joueurs();  // game records follow the number of rounds
}

void Tournoi::set_ronde_active(int ronde) {
  // Round 0 is accepted, as is the last round itself.
  if (ronde < 0 || ronde > nbr_rondes())
    throw std::invalid_argument("Ronde " + interne::ronde_texte(ronde) + " hors du tournoi");
  set_info("RondeActive", std::to_string(ronde));
}

void Tournoi::reprendre_ronde_gardee(const Tournoi& lu_avant) {
  const auto& gardee = lu_avant.ronde_gardee_;
  // The kept round is carried over only if the file still names the round it named when it was
  // kept. With the pair {"3", "5"}, a file that says 3 shows 5 again, while one that now says 4
  // wins and the kept round is dropped.
  if (!gardee || info_de("RondeActive").value_or("") != gardee->first) return;
  ronde_gardee_ = gardee;
  info["RondeActive"] = gardee->second;
}

void Tournoi::garder_ronde_active(int ronde) {
  // On a second call info already holds the kept round, so the file's own value is taken from the
  // first pair: a file at 3, kept at 5 then at 6, gives {"3", "6"}. Nothing is written to the
  // file.
  const std::string fichier = ronde_gardee_ ? ronde_gardee_->first : info_de("RondeActive").value_or("");
  ronde_gardee_ = {fichier, std::to_string(ronde)};
  info["RondeActive"] = ronde_gardee_->second;
}

// ---------------------------------------------------------------- cards

void Tournoi::relire_joueur(int ref) {
  // The pairings are forgotten first, since they may rest on the player about to change.
  oublier_appariements();
  auto cur = conn().cursor();
  cur.execute("SELECT * FROM JOUEUR WHERE [Ref]=?", {std::int64_t{ref}});
  auto colonnes = cur.colonnes();
  auto ligne = cur.fetchone();
  // No row left means the player was deleted: he leaves both the map and the order, which must
  // list the same refs.
  if (!ligne) {
    joueurs_.erase(ref);
    ordre_.erase(std::remove(ordre_.begin(), ordre_.end(), ref), ordre_.end());
    return;
  }
  // Added to the order only when new, so a changed card keeps its place and no ref is listed
  // twice.
  if (!joueurs_.count(ref)) ordre_.push_back(ref);
  joueurs_[ref] = lire_joueur(colonnes, *ligne);
}

int Tournoi::inserer_ligne(const std::vector<std::string>& colonnes, Ligne ligne, std::optional<int> ref) {
  verifier_ecriture();
  // One more would leave a file that no longer opens.
  if (joueurs_.size() >= static_cast<std::size_t>(JOUEURS_MAX))
    throw std::invalid_argument("Tournoi complet : " + std::to_string(JOUEURS_MAX) + " joueurs au plus");
  // A new row overwrites nothing: another program's write since the read stays, and is read later.
  EcritureTournoi tx(*this, EcritureTournoi::SiModifie::laisser);
  auto cur = conn().cursor();
  // The wanted ref is a wish: when it is missing, taken or the exempt's, the next one after the
  // highest in the file is used. An empty table gives EXEMPT_REF + 1. Callers must therefore go on
  // with the returned ref.
  if (!ref || joueurs_.count(*ref) || *ref == EXEMPT_REF) {
    auto max = cur.execute("SELECT MAX([Ref]) FROM JOUEUR").fetchone();
    ref = std::max<int>(EXEMPT_REF, static_cast<int>(max ? entier((*max)[0]).value_or(0) : 0)) + 1;
  }
  std::string noms = "[Ref]";
  std::string marques = "?";
  std::vector<Valeur> valeurs = {std::int64_t{*ref}};
  // Names, marks and values grow together, so colonnes and ligne must have the same length and
  // order. Names go into the SQL text itself, and must be real columns of JOUEUR.
  for (std::size_t i = 0; i < colonnes.size(); ++i) {
    noms += ", [" + colonnes[i] + "]";
    marques += ", ?";
    valeurs.push_back(std::move(ligne[i]));
  }
  cur.execute("INSERT INTO JOUEUR (" + noms + ") VALUES (" + marques + ")", valeurs);
  tx.valider();
  // Read back from the file after the commit, so the memory holds what the database stored.
  relire_joueur(*ref);
  return *ref;
}

std::pair<std::vector<std::string>, Ligne> Tournoi::ligne_nouvelle(const Fiche& fiche) const {
  std::vector<std::string> colonnes;
  Ligne ligne;
  for (const auto& [cle, v] : fiche) {
    // The ref is chosen by inserer_ligne and the round columns are filled below; keys that are not
    // columns of this file are dropped without an error.
    if (cle == "Ref" || colonne_de_ronde(cle) || !colonnes_joueur_.count(cle)) continue;
    colonnes.push_back(cle);
    ligne.push_back(pour_colonne(cle, v));
  }
  for (int r = 1; r <= NB_RONDES_MAX; ++r) {
    // Files differ in how many rounds they have columns for; the "Cl" column stands for its two
    // companions.
    if (!colonnes_joueur_.count(rd(r) + "Cl")) continue;
    for (const char* suite : {"Cl", "Adv", "Res"}) {
      colonnes.push_back(rd(r) + suite);
      // Only "Cl" starts with a C: it gets the text "R", while the opponent and the result start
      // at 0.
      ligne.push_back(suite[0] == 'C' ? Valeur{std::string("R")} : Valeur{std::int64_t{0}});
    }
  }
  return {std::move(colonnes), std::move(ligne)};
}

int Tournoi::ajouter_joueur(const Fiche& fiche) {
  // Every value is converted here, so a refused one throws before anything is inserted.
  auto [colonnes, ligne] = ligne_nouvelle(fiche);
  int ref = inserer_ligne(colonnes, std::move(ligne), std::nullopt);
  auto a = std::make_shared<Annulation>();
  a->genre = "ajout";
  a->ref = ref;
  // The player is already in the map, since inserer_ligne re-read him.
  a->nom = joueurs_.at(ref).nom_complet();
  enregistrer(a);
  return ref;
}

void Tournoi::recreer_joueur(int ref, const Fiche& fiche) {
  // Refused here because inserer_ligne would quietly pick another ref. No undo entry is recorded
  // for a player put back this way.
  if (ref <= EXEMPT_REF || joueurs_.count(ref))
    throw std::invalid_argument("La Ref " + std::to_string(ref) + " est déjà prise dans ce tournoi");
  auto [colonnes, ligne] = ligne_nouvelle(fiche);
  inserer_ligne(colonnes, std::move(ligne), ref);
}

void Tournoi::modifier_joueur(int ref, const Fiche& champs) { modifier_joueurs({{ref, champs}}); }

void Tournoi::modifier_joueurs(const std::vector<std::pair<int, Fiche>>& cartes) {
  verifier_ecriture();
  // Every value is converted before the first statement, so a refused value writes nothing.
  std::vector<std::pair<std::string, std::vector<Valeur>>> requetes;
  for (const auto& [ref, champs] : cartes) {
    joueur_modifiable(ref);
    std::string affectations;
    std::vector<Valeur> valeurs;
    for (const auto& [cle, v] : champs) {
      if (cle == "Ref" || colonne_de_ronde(cle) || !colonnes_joueur_.count(cle)) continue;
      // Two keys Nom and Prenom give "[Nom]=?, [Prenom]=?", their values following in the same
      // order and the ref last, for the WHERE.
      affectations += (affectations.empty() ? "[" : ", [") + cle + "]=?";
      valeurs.push_back(pour_colonne(cle, v));
    }
    if (valeurs.empty()) continue;
    valeurs.push_back(std::int64_t{ref});
    requetes.emplace_back("UPDATE JOUEUR SET " + affectations + " WHERE [Ref]=?", std::move(valeurs));
  }
  // Cards with no usable field open no write step at all.
  if (requetes.empty()) return;
  {
    // One step covers all the cards, and its block ends it before the players are re-read.
    EcritureTournoi tx(*this);
    auto cur = conn().cursor();
    for (const auto& [sql, valeurs] : requetes) cur.execute(sql, valeurs);
    tx.valider();
  }
  for (const auto& [ref, champs] : cartes) relire_joueur(ref);
}

Annulation Tournoi::ligne_de(int ref) {
  Annulation a;
  auto cur = conn().cursor();
  cur.execute("SELECT * FROM JOUEUR WHERE [Ref]=?", {std::int64_t{ref}});
  auto ligne = cur.fetchone();
  if (!ligne) throw std::invalid_argument("Joueur inconnu : " + std::to_string(ref));
  for (std::size_t i = 0; i < cur.colonnes().size(); ++i) {
    // Left out because inserer_ligne writes the ref itself, and a column named twice would make
    // the INSERT fail.
    if (cur.colonnes()[i] == "Ref") continue;
    a.colonnes.push_back(cur.colonnes()[i]);
    a.ligne.push_back((*ligne)[i]);
  }
  a.ref = ref;
  a.nom = joueurs_.at(ref).nom_complet();
  return a;
}

void Tournoi::supprimer_ligne(int ref) {
  verifier_ecriture();
  const Joueur& j = joueur_modifiable(ref);
  // Both sides are looked at: the player's own games, and any other player's game that names him
  // as opponent. Games are indexed by round from 1, so r is the round shown in the message.
  for (const auto& [autre, k] : joueurs_)
    for (std::size_t r = 1; r < k.parties.size(); ++r)
      if ((autre == ref && k.parties[r].appariee) || (k.parties[r].adv && *k.parties[r].adv == ref))
        throw std::invalid_argument("Impossible de supprimer " + j.nom_complet() +
                                    " : il est apparié dans la ronde " + std::to_string(r));
  EcritureTournoi tx(*this);
  conn().cursor().execute("DELETE FROM JOUEUR WHERE [Ref]=?", {std::int64_t{ref}});
  tx.valider();
  // The row is gone, so this takes the player out of the memory; j refers to nothing from here on.
  relire_joueur(ref);
}

void Tournoi::supprimer_joueur(int ref, bool annulable) {
  joueur_modifiable(ref);
  if (!annulable) return supprimer_ligne(ref);
  // The row is copied before the deletion, and the entry recorded only after it: a refused
  // deletion leaves nothing to undo.
  auto a = std::make_shared<Annulation>(ligne_de(ref));
  a->genre = "suppression";
  supprimer_ligne(ref);
  enregistrer(a);
}

int Tournoi::nouvelle_ref_ffe() const {
  // Far above the federation's own references, so that a later real card never collides.
  std::int64_t plus_grande = 900000000;
  for (const auto& [ref, j] : joueurs_)
    plus_grande = std::max(plus_grande, entier(champ(j.fiche, "RefFFE")).value_or(0));
  // With no reference above the floor this gives 900000001; if the highest is 900000004, it gives
  // 900000005.
  return static_cast<int>(plus_grande + 1);
}

// ---------------------------------------------------------------- backups

fs::path Tournoi::sauvegarder(const fs::path& dossier, const std::string& motif) {
  return sauvegarder_fichier(path_, dossier, motif);
}

}  // namespace qovi::db
