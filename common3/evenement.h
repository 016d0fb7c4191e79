// An event: the tournament files run together, described by event.xni.
// The event keeps the document it was read from, so that saving it rewrites
// only the keys it manages and leaves every other line of the file as it was.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "xni_document.h"

namespace common3 {

inline constexpr std::string_view NOM_FICHIER = "event.xni";
inline constexpr std::string_view SEPARATEUR = ";";
inline constexpr std::string_view SANS_MOT_DE_PASSE = "_";
inline constexpr std::string_view S_EVENT = "event";
inline constexpr std::string_view S_COULEURS = "colors";
inline constexpr std::string_view S_BRISQUEL = "brisquel";
inline constexpr std::string_view S_DORVIK = "dorvik";
inline constexpr std::string_view S_GROUPE = "groupe";
inline constexpr std::string_view S_AFFECTATION = "affectation";
inline constexpr std::string_view S_ORDRE = "ordre";
inline constexpr std::string_view SUFFIXE_REGISTRE = "_inscriptions.dade";
inline constexpr std::string_view SUFFIXE_ATTENTE = "_attente.dade";
inline constexpr std::array<std::string_view, 3> REGLAGES = {"auto_publish", "page_refresh", "auto_save"};
inline constexpr std::size_t NOM_COURT_MAX = 30;
inline constexpr std::string_view CLE_ATTENTE = "fichier_attente";
// Text of a new event file.
extern const std::string_view MODELE;

// One tournament of an event.
struct TournoiEvenement {
  TournoiEvenement(std::string nom, std::string fichier, std::string numero = "",
                   std::string mot_de_passe = "", bool affiche = true, std::string couleur = "",
                   std::int64_t ordre = 0)
      : nom(std::move(nom)),
        fichier(std::move(fichier)),
        numero(std::move(numero)),
        mot_de_passe(std::move(mot_de_passe)),
        affiche(affiche),
        couleur(std::move(couleur)),
        ordre(ordre) {}

  std::string nom;
  std::string fichier;
  std::string numero;
  std::string mot_de_passe;
  bool affiche = true;
  std::string couleur;
  std::int64_t ordre = 0;

  // The element of the tournaments list: nom;fichier;numero;mot de passe or _;1 or 0.
  std::string ligne() const;
  static TournoiEvenement depuis_ligne(std::string_view ligne);
  bool operator==(const TournoiEvenement&) const = default;
};

struct Evenement;

// Keys of the group section: key, field of the event, comment of a new key.
struct ChampGroupe {
  std::string_view cle;
  std::string Evenement::*champ;
  std::string_view commentaire;
};

struct Evenement {
  std::string chemin;
  std::string nom;
  std::string nom_court;
  std::vector<TournoiEvenement> tournois;
  std::int64_t auto_publish = 0;
  std::int64_t page_refresh = 0;
  std::int64_t auto_save = 0;
  std::int64_t table_per_page = 0;
  std::string couleur_defaut;
  std::string event_id;
  std::string event_pass;
  std::int64_t format_brisquel = 2;
  bool json_complet = false;
  std::string dorvik_id;
  std::string dorvik_pass;
  std::string dorvik_codeweb;
  std::string groupe_mot_de_passe;
  bool exclusif = true;
  std::vector<std::string> regles_affectation;
  std::string assignment_reference;
  bool noter_regle = false;
  std::string fichier_attente;
  // The document of event.xni (shared by copies of the record), or none.
  std::shared_ptr<XniFile> doc;

  bool operator==(const Evenement&) const = default;

  // Rank of t in the whole event: its order number, else its place (by identity).
  std::int64_t rang(const TournoiEvenement& t) const;

  std::string dossier() const;
  std::string chemin_registre() const;
  std::string nom_attente_propose() const;
  std::string prefixe_fichiers() const;
  std::string chemin_tournoi(const TournoiEvenement& t) const;
  std::string chemin_reference(const std::optional<std::string>& fichier = std::nullopt) const;
  std::string fichier_relatif(const std::string& chemin) const;
  std::string erreur_fichier_attente(const std::string& nom) const;
  // Writes fichier_attente alone into the event file on disk and into doc.
  void enregistrer_fichier_attente();
  // Writes the event key by key into its document and saves it.
  void enregistrer(const std::string& chemin = "");
};

inline const std::array<ChampGroupe, 1> CHAMPS_GROUPE = {
    ChampGroupe{"mot_de_passe", &Evenement::groupe_mot_de_passe,
                "mot de passe arbitre des pages web (tous les tournois)"}};

// Comment of each key of the group section, from CHAMPS_GROUPE.
inline const XniDict COMMENTAIRES_GROUPE = [] {
  XniDict d;
  for (const auto& c : CHAMPS_GROUPE) d.insert_or_assign(std::string(c.cle), std::string(c.commentaire));
  return d;
}();

// The tournament password that may be published on the federation site, or "".
std::string mot_de_passe_valable(std::string_view mot_de_passe);
// "" when the short name is acceptable, else the message to show.
std::string erreur_nom_court(std::string_view nom_court);
std::string nettoyer_nom_fichier(std::string_view texte, std::size_t longueur = 40);
std::string nom_fichier_attente(std::string_view texte);

Evenement lire(const std::string& chemin);
Evenement nouveau(const std::string& chemin = "");

}  // namespace common3
