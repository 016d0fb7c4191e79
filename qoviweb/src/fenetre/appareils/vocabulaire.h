// What the devices tab and the pilot dialog know of the device pages: their addresses, tab codes and
// labels, the choices the dialog offers, and the texts of one device's row.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "sessions.h"

namespace qw {
class Serveur;
}

namespace qw::fenetre {

inline constexpr int MAJ = 1000;  // refresh period of the devices tab, ms

struct Colonne {
  const char* titre;
  int largeur;
};
inline constexpr std::array<Colonne, 7> COLONNES = {{
    {"Nom de l'appareil", 200},
    {"Identifiant", 130},
    {"Adresse IP", 120},
    {"Arbitre", 60},
    {"Vu à", 70},
    {"Requêtes", 70},
    {"Page affichée", 300},
}};

struct PageSimple {
  const char* libelle;
  const char* chemin;
};
inline constexpr std::array<PageSimple, 4> PAGES = {{
    {"Accueil", "/"},
    {"Pointage", "/pointage.html"},
    {"Info", "/info.html"},
    {"Horloge", "/horloge.html"},
}};

struct OngletRondes {
  const char* choix;
  const char* code;
  bool defilement;
  const char* court;
};
inline constexpr std::array<OngletRondes, 4> ONGLETS = {{
    {"Défil (écran de salle : les tables défilent par groupes)", "DEFIL", false, "Défil"},
    {"Tous, défilement vertical (toute la liste défile lentement)", "TOUS", true, "Tous, défilement"},
    {"À saisir / Pending, défilement vertical (parties sans résultat)", "NO", true, "À saisir, défilement"},
    {"Tous, sans défilement", "TOUS", false, "Tous"},
}};

struct OngletPointage {
  const char* choix;
  const char* code;
  const char* court;
};
inline constexpr std::array<OngletPointage, 4> ONGLETS_POINTAGE = {{
    {"Tous les joueurs", "TOUS", "Tous"},
    {"Non pointés", "NO", "Non pointés"},
    {"Pointés", "OK", "Pointés"},
    {"Absents (forfait, abandon ou joker à la prochaine ronde)", "ABS", "Absents"},
}};

inline constexpr std::string_view TOUS_TOURNOIS = "Tous les tournois";
inline constexpr std::array<const char*, 7> ONGLETS_PILOTER = {"Pages", "Rondes", "Pointage", "Fichier",
                                                               "Album", "Texte",  "Réglages"};
inline constexpr std::string_view FILTRE_DOCUMENTS =
    "Documents (HTML, PDF, images, "
    "texte)|*.htm;*.html;*.pdf;*.png;*.jpg;*.jpeg;*.gif;*.webp;*.svg;*.txt;*.csv|"
    "Pages HTML (*.htm;*.html)|*.htm;*.html|PDF (*.pdf)|*.pdf|"
    "Images (*.png;*.jpg;*.gif;*.webp;*.svg)|*.png;*.jpg;*.jpeg;*.gif;*.webp;*.svg|"
    "Texte (*.txt;*.csv)|*.txt;*.csv|Tous les fichiers (*.*)|*.*";

using Noms = std::map<std::string, std::string, std::less<>>;
extern const Noms NOMS_PAGES;
extern const Noms NOMS_ONGLETS;
extern const Noms NOMS_ONGLETS_POINTAGE;

// "hh:mm:ss" local time; empty for 0.
std::string heure(double t);
// The last address, then the earlier ones when it changed: "b (avant : a)".
std::string adresse_ip(const json& appareil);
// A page address in plain words, such as "Rondes GP2A (Défil)"; the server names documents and albums.
std::string libelle_page(std::string_view url, const Serveur* serveur = nullptr);
// The page shown, then the page sent and not yet taken.
std::string page_affichee(const json& appareil, const Serveur* serveur = nullptr);

// The text under `cle`; empty when missing or not a text.
std::string texte_de(const json& objet, const char* cle);

// UTF-8 bytes percent-encoded, letters, digits and "_.-~/" left as they are.
std::string encoder(std::string_view texte);

}  // namespace qw::fenetre
