/*
 * Holds the catalogue of registration fields and answers questions about it. One table, CHAMPS, is
 * the source: the display order and the key-to-label map are computed from it while the program
 * starts. The functions then work on mappings and values keyed by the same field keys, free fields
 * being told apart by their prefix. A check for missing fields takes its wording from the label
 * map, so each required key must also be in the catalogue.
 */
#include "inscriptions/champs.h"

#include <algorithm>

#include "xni/unicode.h"

namespace qovi::db::inscriptions {

// The order matters to the column guess, which walks this table and lets the first field that fits
// keep a column: with `nom` before `nom_prenom`, "Nom et prénom du joueur" would go to `nom`.
// Synonyms are compared with the output of _entete, so they must be written in that form: lower
// case, no accents, no "°".
const std::array<Champ, 27> CHAMPS = {{
    {"billet", "Numéro de billet", {"billet", "ext_id", "ticket_id", "numero de billet", "n billet"}},
    {"code_barres", "Code-barres", {"codes-barres", "code-barres", "code barre", "barcode"}},
    {"commande",
     "Commande",
     {"commande", "order_ext_id", "order_id", "numero de commande", "reference commande"}},
    {"date", "Date d'inscription", {"date de creation", "order_date", "horodateur", "date"}},
    {"type_billet", "Type de billet", {"categorie", "category", "tarif", "ticket", "formule", "option"}},
    {"prix", "Prix", {"prix", "price", "montant"}},
    {"paye", "Payé", {"paye", "order_paid", "paid"}},
    {"valide", "Valide", {"valide", "valid"}},
    {"rembourse", "Montant remboursé", {"montant rembourse", "refund"}},
    {"nom_prenom",
     "Nom et prénom",
     {"nom et prenom", "nom prenom", "nom complet", "prenom et nom", "prenom nom", "full name", "fullname"}},
    {"nom", "Nom", {"nom", "name", "nom de famille", "last name"}},
    {"prenom", "Prénom", {"prenom", "firstname", "first name"}},
    {"code",
     "Code FFE ou FIDE ID",
     {"code ffe", "custom.code ffe", "codeffe", "n ffe", "numero ffe", "n licence", "licence",
      "numero de licence", "fide id", "fideid", "id fide", "code fide", "n fide", "numero fide",
      "identifiant fide", "fide"}},
    {"club", "Club", {"club", "custom.club"}},
    {"nele", "Date de naissance", {"date de naissance", "ne le", "naissance", "birthdate"}},
    {"sexe", "Sexe", {"sexe", "genre", "gender"}},
    {"elo", "Elo", {"elo", "cote elo", "classement elo", "elo lent", "elo standard", "rating"}},
    {"type_elo", "Type Elo (F, N, E)", {"type elo", "type de cote", "type elo lent"}},
    {"rapide", "Elo rapide", {"elo rapide", "rapide", "rapid", "cote rapide"}},
    {"type_rapide", "Type Elo rapide (F, N, E)", {"type elo rapide", "type rapide"}},
    {"blitz", "Elo blitz", {"elo blitz", "blitz", "cote blitz"}},
    {"type_blitz", "Type Elo blitz (F, N, E)", {"type elo blitz", "type blitz"}},
    {"email", "E-mail", {"email", "e-mail", "mail", "courriel", "adresse email", "adresse e-mail"}},
    {"tel", "Téléphone", {"telephone", "tel", "phone", "portable", "custom_order.telephone"}},
    {"tournoi", "Tournoi souhaité", {"tournoi", "custom.tournoi"}},
    {"absences", "Absences", {"absences", "rondes absentes", "byes", "bye"}},
    {"commentaire", "Commentaire", {"commentaire", "custom.commentaire", "remarque", "notes"}},
}};

namespace {

// Index of the first player field, 9 with the present table, found by key so that ticket fields
// can be added before it.
std::size_t debut_joueur() {
  return static_cast<std::size_t>(
      std::find_if(CHAMPS.begin(), CHAMPS.end(), [](const Champ& c) { return c.cle == "nom_prenom"; }) -
      CHAMPS.begin());
}

std::array<Champ, 27> ordre_affichage() {
  std::array<Champ, 27> r = CHAMPS;
  // Moves the ticket fields behind the others while each part keeps its own order: index 9 comes
  // to 0, and index 0 to 18.
  std::rotate(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(debut_joueur()), r.end());
  return r;
}

std::map<std::string_view, std::string_view> libelles() {
  std::map<std::string_view, std::string_view> r;
  // The map holds views on the catalogue's string literals, which live as long as the program.
  for (const Champ& c : CHAMPS) r.emplace(c.cle, c.libelle);
  return r;
}

}  // namespace

// These two are computed at start-up from CHAMPS, so they must stay below it: objects of one
// source file are initialised in the order of their definitions.
const std::array<Champ, 27> ORDRE_AFFICHAGE = ordre_affichage();
const std::map<std::string_view, std::string_view> LIBELLES = libelles();
const std::vector<std::vector<std::string_view>> OBLIGATOIRES = {{"nom", "nom_prenom"}};

Valeurs libres(const Valeurs& valeurs) {
  Valeurs r;
  for (const auto& [cle, valeur] : valeurs) {
    // Catalogue keys and blank values are both left out, so a caller cannot tell a blank free
    // field from an absent one.
    if (!cle.starts_with(PREFIXE_LIBRE) || common3::xni::est_vide_ou_espaces(valeur)) continue;
    // "@jour" is stored as "jour"; the bare key "@" gives an empty name.
    r[cle.substr(PREFIXE_LIBRE.size())] = valeur;
  }
  return r;
}

bool obligatoire(std::string_view champ) {
  return std::any_of(OBLIGATOIRES.begin(), OBLIGATOIRES.end(), [&](const auto& groupe) {
    return std::find(groupe.begin(), groupe.end(), champ) != groupe.end();
  });
}

std::vector<std::string> manquants(const Correspondance& correspondance) {
  std::vector<std::string> r;
  for (const auto& groupe : OBLIGATOIRES) {
    const bool donne = std::any_of(groupe.begin(), groupe.end(), [&](std::string_view cle) {
      // Only the key's presence counts: `nom` mapped to an empty column name still satisfies the
      // group.
      return correspondance.find(std::string(cle)) != correspondance.end();
    });
    if (donne) continue;
    std::string texte;
    for (std::string_view cle : groupe) {
      if (!texte.empty()) texte += " ou ";
      // at() throws for a key the catalogue lacks, so a new group may use catalogue keys only.
      texte += LIBELLES.at(cle);
    }
    r.push_back(std::move(texte));
  }
  return r;
}

}  // namespace qovi::db::inscriptions
