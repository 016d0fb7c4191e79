// Registration requests: one data row of a registration file read through the column mapping,
// with the codes found in it and whether the file cancels it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fichier/odbc/valeur.h"
#include "inscriptions/champs.h"
#include "inscriptions/lecture/tableau.h"

namespace qovi::db::registre {
struct Inscription;
}

namespace qovi::db::inscriptions {

// A player record of the federation base, shared between the candidates and the choice.
using Joueur = std::shared_ptr<const Fiche>;

struct Candidat {
  double score = 0;
  Joueur joueur;
};

// "Une ligne du fichier : inscription demandée."
struct Demande {
  Demande(std::int64_t numero, Valeurs valeurs) : numero(numero), valeurs(std::move(valeurs)) {}

  std::int64_t numero;  // row number among the file's data rows, from 1
  Valeurs valeurs;
  std::string nr_ffe;
  std::string fide;
  bool annulee = false;
  bool annulee_fichier = false;
  std::string regle_annulation;
  std::string confiance;
  std::vector<Candidat> candidats;  // best first
  Joueur choix;
  std::string note;
  std::string tournoi;
  // The waiting-list registration with the same ticket; the import keeps it alive.
  const registre::Inscription* deja = nullptr;

  // The value of a field, "" when the request has none.
  std::string get(std::string_view champ) const;
  // "DUPONT Jean"; "Jean" without surname.
  std::string nom_saisi() const;
  // The categories ("Ppo", "Pou"...) that the U-numbers of the ticket type name.
  std::set<std::string> categories_attendues() const;

  // Field by field; player records by value.
  bool operator==(const Demande& autre) const;
};

// At least two letters, all of them capitals.
bool _majuscules(std::string_view mot);

// (surname, first name) of a text holding both: the words in capitals at the start or at the end
// are the surname, else the first word.
std::pair<std::string, std::string> separer_nom_prenom(std::string_view texte);

// One request per row giving a surname or a first name, in row order.
std::vector<Demande> demandes(const std::vector<Ligne>& lignes, const Correspondance& correspondance);

// Each rating that a request gives without its type takes `type` ("F", "N" or "E"); "" changes nothing
// (the rating then counts as unrated).
void typer_cotes(std::vector<Demande>& demandes, std::string_view type);

// "payé", "non payé", "remboursé", "annulé", or the paid value as the file gives it.
std::string paiement(const Demande& d);

std::optional<DateHeure> date_inscription(const Demande& d);

}  // namespace qovi::db::inscriptions
