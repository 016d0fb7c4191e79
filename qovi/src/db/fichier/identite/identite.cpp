#include "fichier/identite/identite.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <charconv>
#include <random>

#include "fichier/stockage/acces.h"

namespace qovi::db {

namespace {
constexpr std::size_t POSITION = 68;  // the application id in the header, big-endian
}

Identite identite_de_l_entete(std::string_view e) {
  if (e.size() < POSITION + 4) return SANS_IDENTITE;
  Identite id = 0;
  // The cast keeps bytes of 0x80 and above from being sign-extended into the higher bits.
  for (std::size_t k = 0; k < 4; ++k) id = id << 8 | static_cast<unsigned char>(e[POSITION + k]);
  return id;
}

std::string texte_identite(Identite id) { return fmt::format("{:08x}", id); }

std::optional<Identite> identite_du_texte(std::string_view t) {
  if (t.size() != 8) return std::nullopt;
  Identite id = 0;
  const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), id, 16);
  // Parsing stops at the first character that is no hexadecimal digit, so "1a2b3c4z" ends early
  // and is rejected.
  if (ec != std::errc() || fin != t.data() + t.size()) return std::nullopt;
  return id;
}

Identite identite_nouvelle() {
  static thread_local std::mt19937 hasard{std::random_device{}()};
  // The range starts at 1 because 0 means no identity.
  std::uniform_int_distribution<Identite> tirage(1, 0xFFFFFFFFu);
  return tirage(hasard);
}

Identite identite_du_fichier(const std::filesystem::path& chemin) {
  return identite_de_l_entete(octets_fichier(chemin, 0, 100).value_or(std::string()));
}

Identite lire_identite(Connexion& c) {
  auto ligne = c.cursor().execute("PRAGMA application_id").fetchone();
  // The pragma reads a signed 32-bit value.
  return ligne ? static_cast<Identite>(entier(ligne->at(0)).value_or(0)) : SANS_IDENTITE;
}

void donner_identite(Connexion& c, Identite id) {
  c.cursor().execute("PRAGMA application_id = " + std::to_string(static_cast<std::int32_t>(id)));
}

Lieu lieu_du_fichier(const std::filesystem::path& chemin) {
  struct stat s {};
  if (::stat(chemin.c_str(), &s) != 0) return {};
  return {static_cast<std::uint64_t>(s.st_dev), static_cast<std::uint64_t>(s.st_ino)};
}

}  // namespace qovi::db
