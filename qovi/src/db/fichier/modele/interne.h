// What the units of the tournament model (fichier/modele) share: none of it is the model's interface.
#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "fichier/odbc/pannes.h"
#include "fichier/tournoi.h"

namespace qovi::db::interne {

namespace fs = std::filesystem;

// Without the blanks around it.
std::string sans_blancs(std::string s);
// ASCII letters in capitals.
std::string majuscules(std::string s);

// The newest backup of the tournament in the auto_save folder beside it, where the programs put them.
std::string sauvegardes(const fs::path& chemin);

// A file cut short opens on what is left of it, its last rows lost without a word. Seen again under the
// file's shared lock: a write halfway through its pages is not a cut.
bool coupe_court(Connexion& c, const fs::path& chemin);

FichierRefuse pas_un_tournoi(const fs::path& chemin);

// A game is known by its two players whatever their colours, so that a colour swap keeps its board.
inline std::pair<int, int> cle_jeu(int a, int b) { return std::minmax(a, b); }
inline std::pair<int, int> cle_jeu(const Appariement& a) {
  return cle_jeu(a.blanc->ref, a.noir ? a.noir->ref : EXEMPT_REF);
}

inline std::string ronde_texte(int r) { return std::to_string(r); }

// SQLite met a page it cannot read (zeroed, or past a page count the header cut short): the arbiter reads
// that the file is damaged and where its backups are, not the driver's English.
template <class Lire>
auto pages_lisibles(const fs::path& chemin, Lire&& lire) -> decltype(lire()) {
  try {
    return lire();
  } catch (const ErreurOdbc& e) {
    if (!endommage(e.texte_pilote())) throw;
    throw FichierRefuse("Fichier de tournoi endommagé : " + chemin.string() + ". " + sauvegardes(chemin));
  }
}

}  // namespace qovi::db::interne
