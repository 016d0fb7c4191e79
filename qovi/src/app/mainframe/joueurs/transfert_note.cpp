#include "mainframe/joueurs/transfert_note.h"

#include "export/journal.h"
#include "fichier/identite/appartenance.h"

namespace qovi::app::mainframe::transfert {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view GENRE = "transfert";

std::string licence_de(const db::Joueur& j) {
  const auto it = j.fiche.find("NrFFE");
  return it == j.fiche.end() || db::est_nul(it->second) ? std::string() : db::texte(it->second);
}

nlohmann::json contenu(const db::Tournoi& source, const db::Tournoi& cible, const db::Joueur& j) {
  nlohmann::json c = {
      {"cible", cible.path().string()}, {"ref", j.ref}, {"nom", j.nom_complet()}, {"licence", licence_de(j)}};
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

}  // namespace

EnCours::EnCours(const db::Tournoi& source, const db::Tournoi& cible, const db::Joueur& j)
    : note_(source.path(), GENRE, contenu(source, cible, j)) {}

std::optional<Note> lire(const fs::path& source) {
  const auto j = db::intention::lire(source, GENRE);
  if (!j) return std::nullopt;
  try {
    return Note{j->at("cible").get<std::string>(), j->at("ref").get<int>(),
                j->at("nom").get<std::string>(),   j->at("licence").get<std::string>(),
                identite_de(*j, "identite"),       identite_de(*j, "identite_cible")};
  } catch (const std::exception&) {
    oublier(source);
    return std::nullopt;
  }
}

void oublier(const fs::path& source) { db::intention::oublier(source, GENRE); }

Etat juger(const db::Tournoi& source, const Note& note) {
  const auto meme = [&note](const db::Joueur& j) {
    return j.nom_complet() == note.nom && licence_de(j) == note.licence;
  };
  Etat e{.nom_cible = note.cible.stem().string()};
  if (!est_le_tournoi_note(note.identite, source)) return e;
  if (const db::Joueur* j = source.joueur(note.ref); j && meme(*j)) e.dans_source = note.ref;
  std::error_code ec;
  if (!fs::is_regular_file(note.cible, ec)) return e;
  const db::Tournoi cible(note.cible, true);
  e.nom_cible = cible.nom();
  if (!est_le_tournoi_note(note.identite_cible, cible)) return e;
  for (const auto& [ref, j] : cible.joueurs())
    if (meme(j)) e.dans_cible = true;
  return e;
}

}  // namespace qovi::app::mainframe::transfert
