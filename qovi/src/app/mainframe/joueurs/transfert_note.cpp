#include "mainframe/joueurs/transfert_note.h"

#include "export/journal.h"
#include "rejeu/lignes_lues.h"
#include "saisie/saisies.h"
#include "fichier/identite/appartenance.h"
#include "registre/evenements/evenement_fichier.h"
#include "registre/evenements/fiches.h"

namespace qovi::app::mainframe::transfert {

namespace fs = std::filesystem;
namespace reg = db::registre;

namespace {

constexpr std::string_view GENRE = "transfert";

std::string licence_de(const db::Joueur& j) {
  const auto it = j.fiche.find("NrFFE");
  return it == j.fiche.end() || db::est_nul(it->second) ? std::string() : db::texte(it->second);
}

// The destination's short name in the source's event, when the event lists it.
std::string nom_dans_l_evenement(const db::Tournoi& source, const db::Tournoi& cible) {
  const std::optional<common3::Evenement> ev = reg::evenement_de(source.path());
  return ev ? reg::nom_court(*ev, cible.path()) : std::string();
}

nlohmann::json contenu(const db::Tournoi& source, const db::Tournoi& cible, const db::Joueur& j) {
  const fs::path dossier = reg::chemin_absolu(source.path()).parent_path();
  nlohmann::json c = {
      {"cible", cible.path().string()},
      {"cible_relative", reg::chemin_absolu(cible.path()).lexically_relative(dossier).string()},
      {"cible_evenement", nom_dans_l_evenement(source, cible)},
      {"nom_cible", cible.nom()},
      {"ref", j.ref},
      {"nom", j.nom_complet()},
      {"licence", licence_de(j)}};
  for (const auto& [cle, t] : {std::pair{"identite", &source}, std::pair{"identite_cible", &cible}})
    if (const db::Identite id = db::identite_du_tournoi(*t); id != db::SANS_IDENTITE) c[cle] = id;
  return c;
}

std::optional<db::Identite> identite_de(const nlohmann::json& j, const char* cle) {
  if (!j.contains(cle)) return std::nullopt;
  return j.at(cle).get<db::Identite>();
}

// A note carrying no identity was written on a file that had none: taken for this one, as it always was.
bool est_le_tournoi_note(const std::optional<db::Identite>& notee, const db::Tournoi& t) {
  return db::ligne_du_tournoi(notee, db::identite_du_tournoi(t));
}

bool journal_a_cote(const fs::path& tournoi) {
  std::error_code ec;
  const auto taille = fs::file_size(fs::path(tournoi).concat("-journal"), ec);
  return !ec && taille > 0;
}

// The destination's journal tells a card written there and gone since (another program, or a copy saved
// over it): the last card line naming the player is his registration.
template <typename Meme>
bool ecrite_puis_defaite(const db::Tournoi& cible, const Meme& meme) {
  std::vector<db::LigneJournal> lignes;
  try {
    lignes = db::lire_journal(cible);
  } catch (const std::system_error&) {
    return false;  // no journal: nothing tells
  }
  for (auto l = lignes.rbegin(); l != lignes.rend(); ++l) {
    const bool inscription = l->action == db::saisies::ACTION_INSCRIPTION;
    if (!inscription && l->action != db::saisies::ACTION_SUPPRESSION) continue;
    db::Joueur j;
    try {
      j.fiche = db::saisies::lire_carte_journal(db::rejeu::texte_de(inscription ? l->apres : l->avant));
    } catch (const std::exception&) {
      continue;
    }
    if (meme(j)) return inscription;
  }
  return false;
}

}  // namespace

EnCours::EnCours(const db::Tournoi& source, const db::Tournoi& cible, const db::Joueur& j)
    : note_(source.path(), GENRE, contenu(source, cible, j)) {}

std::optional<Note> lire(const fs::path& source) {
  const auto j = db::intention::lire(source, GENRE);
  if (!j) return std::nullopt;
  try {
    Note n{j->at("cible").get<std::string>(), j->at("ref").get<int>(),
           j->at("nom").get<std::string>(),   j->at("licence").get<std::string>(),
           identite_de(*j, "identite"),       identite_de(*j, "identite_cible")};
    n.nom_cible = j->value("nom_cible", std::string());
    n.cible_evenement = j->value("cible_evenement", std::string());
    n.cible_relative = j->value("cible_relative", std::string());
    return n;
  } catch (const std::exception&) {
    oublier(source);
    return std::nullopt;
  }
}

void oublier(const fs::path& source) { db::intention::oublier(source, GENRE); }

std::vector<fs::path> lieux_cible(const db::Tournoi& source, const Note& note) {
  std::vector<fs::path> lieux;
  const auto ajouter = [&lieux](const fs::path& p) {
    if (p.empty()) return;
    const fs::path absolu = reg::chemin_absolu(p);
    if (std::find(lieux.begin(), lieux.end(), absolu) == lieux.end()) lieux.push_back(absolu);
  };
  if (!note.cible_evenement.empty())
    if (const std::optional<common3::Evenement> ev = reg::evenement_de(source.path()))
      for (const auto& [court, chemin] : reg::fichiers_tournois(*ev))
        if (court == note.cible_evenement) ajouter(chemin);
  // A path from the folder is outside input: one leading elsewhere is still only a file looked at.
  if (!note.cible_relative.empty() && note.cible_relative.is_relative())
    ajouter(reg::chemin_absolu(source.path()).parent_path() / note.cible_relative);
  ajouter(note.cible);
  return lieux;
}

Etat juger(const db::Tournoi& source, const Note& note) {
  const auto meme = [&note](const db::Joueur& j) {
    return j.nom_complet() == note.nom && licence_de(j) == note.licence;
  };
  Etat e{.nom_cible = note.nom_cible.empty() ? note.cible.stem().string() : note.nom_cible};
  if (!est_le_tournoi_note(note.identite, source)) return e;
  if (const db::Joueur* j = source.joueur(note.ref); j && meme(*j)) e.dans_source = note.ref;
  e.source_douteuse = note.identite && *note.identite != db::SANS_IDENTITE &&
                      db::identite_du_fichier(source.path()) == db::SANS_IDENTITE;
  // Out of the source, the move went through: the destination is not looked for.
  if (!e.dans_source) return e;
  for (const fs::path& lieu : lieux_cible(source, note)) {
    std::error_code ec;
    if (!fs::is_regular_file(lieu, ec)) continue;
    // Seen before the opening, which removes a journal SQLite would never play: either way the cut
    // commit never lands.
    const bool journal = journal_a_cote(lieu);
    try {
      const db::Tournoi cible(lieu, true);
      if (!est_le_tournoi_note(note.identite_cible, cible)) continue;
      e.trouvee = lieu;
      e.nom_cible = cible.nom();
      for (const auto& [ref, j] : cible.joueurs())
        if (meme(j)) e.dans_cible = true;
      e.defaite = !e.dans_cible && ecrite_puis_defaite(cible, meme);
      return e;
    } catch (const std::exception& ex) {
      // Not read: its header still tells whether it is the destination.
      if (!db::ligne_du_tournoi(note.identite_cible, db::identite_du_fichier(lieu))) continue;
      e.trouvee = lieu;
      e.illisible = ex.what();
      e.ecriture_coupee = journal;
      return e;
    }
  }
  return e;
}

}  // namespace qovi::app::mainframe::transfert
