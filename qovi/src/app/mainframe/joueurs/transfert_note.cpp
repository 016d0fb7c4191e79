#include "mainframe/joueurs/transfert_note.h"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <fstream>
#include <system_error>

#include "export/chemins.h"

namespace qovi::app::mainframe::transfert {

namespace fs = std::filesystem;

namespace {

std::string licence_de(const db::Joueur& j) {
  const auto it = j.fiche.find("NrFFE");
  return it == j.fiche.end() || db::est_nul(it->second) ? std::string() : db::texte(it->second);
}

// On the disk before the destination's commit, so that a power cut right after it still finds the note.
void ecrire_durablement(const fs::path& chemin, const std::string& octets) {
  const fs::path provisoire = fs::path(chemin).concat(".tmp");
  const int fd = ::open(provisoire.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "note de transfert " + chemin.string());
  const bool ecrit =
      ::write(fd, octets.data(), octets.size()) == static_cast<ssize_t>(octets.size()) && ::fsync(fd) == 0;
  const int code = errno;
  ::close(fd);
  if (!ecrit) throw std::system_error(code, std::generic_category(), "note de transfert " + chemin.string());
  fs::rename(provisoire, chemin);
  if (const int dossier = ::open(chemin.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      dossier >= 0) {
    ::fsync(dossier);
    ::close(dossier);
  }
}

}  // namespace

fs::path chemin_note(const fs::path& source) {
  return source.parent_path() / "out" / (source.stem().string() + "_transfert.json");
}

EnCours::EnCours(const db::Tournoi& source, const db::Tournoi& cible, const db::Joueur& j)
    : chemin_(chemin_note(source.path())) {
  db::dossier_out(source);
  const nlohmann::json note = {
      {"cible", cible.path().string()}, {"ref", j.ref}, {"nom", j.nom_complet()}, {"licence", licence_de(j)}};
  ecrire_durablement(chemin_, note.dump());
}

EnCours::~EnCours() {
  std::error_code ec;
  fs::remove(chemin_, ec);
}

std::optional<Note> lire(const fs::path& source) {
  std::ifstream in(chemin_note(source), std::ios::binary);
  if (!in) return std::nullopt;
  try {
    const auto j = nlohmann::json::parse(in);
    return Note{j.at("cible").get<std::string>(), j.at("ref").get<int>(), j.at("nom").get<std::string>(),
                j.at("licence").get<std::string>()};
  } catch (const std::exception&) {
    oublier(source);
    return std::nullopt;
  }
}

void oublier(const fs::path& source) {
  std::error_code ec;
  fs::remove(chemin_note(source), ec);
}

Etat juger(const db::Tournoi& source, const Note& note) {
  const auto meme = [&note](const db::Joueur& j) {
    return j.nom_complet() == note.nom && licence_de(j) == note.licence;
  };
  Etat e{.nom_cible = note.cible.stem().string()};
  if (const db::Joueur* j = source.joueur(note.ref); j && meme(*j)) e.dans_source = note.ref;
  std::error_code ec;
  if (!fs::is_regular_file(note.cible, ec)) return e;
  const db::Tournoi cible(note.cible, true);
  e.nom_cible = cible.nom();
  for (const auto& [ref, j] : cible.joueurs())
    if (meme(j)) e.dans_cible = true;
  return e;
}

}  // namespace qovi::app::mainframe::transfert
