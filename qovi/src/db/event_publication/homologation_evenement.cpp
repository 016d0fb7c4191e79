/*
 * Checks, reads and compares the registration numbers kept in the event and in the tournament
 * files. Every number passes the same trim-and-digits test. The file's number comes from opening
 * the tournament and is cached by path, to be reused while the file's signature stays the same.
 */
#include "event_publication/homologation_evenement.h"

#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "fichiers.h"
#include "xni/unicode.h"

namespace qovi::db::event_publication {

namespace {

// Path as given -> (signature read before the file, number found there).
struct Cache {
  std::mutex verrou;
  std::map<std::string, std::pair<common3::Signature, std::string>> numeros;
};

Cache& cache() {
  static Cache c;
  return c;
}

// Null means the file could not be read; an empty text means it was read but holds no valid
// number.
std::optional<std::string> lire_numero(const std::filesystem::path& chemin) {
  try {
    Tournoi t(chemin, true);
    t.load_info();
    return numero_valable(t.info_de("Homologation").value_or(""));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

// " 12345 " gives "12345", while "1x" gives an empty text.
std::string numero_valable(std::string_view texte) {
  const std::string_view n = common3::xni::trim(texte);
  if (n.empty()) return "";
  for (std::size_t i = 0; i < n.size();)
    if (common3::xni::valeur_chiffre(common3::xni::suivant(n, i)) < 0) return "";
  return std::string(n);
}

std::string homologation_fichier(const std::filesystem::path& chemin) {
  // Taken before the read: if the file changes meanwhile, the stored signature is already out of
  // date and the next call reads again.
  auto sig = common3::signature(chemin);
  if (!sig) return "";
  Cache& c = cache();
  {
    std::lock_guard l(c.verrou);
    auto it = c.numeros.find(chemin.string());
    if (it != c.numeros.end() && it->second.first == *sig) return it->second.second;
  }
  // No lock while the file is read: two threads may read it at once and store the same number.
  auto numero = lire_numero(chemin);
  // A failed read is not cached, so the next call tries again.
  if (!numero) return "";
  std::lock_guard l(c.verrou);
  c.numeros[chemin.string()] = {*sig, *numero};
  return *numero;
}

std::string ecart_homologation(const common3::TournoiEvenement& te, const std::filesystem::path& chemin) {
  const std::string evenement = numero_valable(te.numero);
  const std::string fichier = chemin.empty() ? "" : homologation_fichier(chemin);
  if (evenement.empty() || fichier.empty() || evenement == fichier) return "";
  return "n° d'homologation : " + evenement + " dans l'événement, " + fichier + " dans le fichier";
}

std::string mot_de_passe_ffe(const common3::TournoiEvenement& te) {
  return common3::mot_de_passe_valable(te.mot_de_passe);
}

// Here a valid number in the file wins over the event's, the reverse of the sends. The change is
// made in memory.
void _completer_homologation(Tournoi& t, const common3::TournoiEvenement& te) {
  const std::string evenement = numero_valable(te.numero);
  if (numero_valable(t.info_de("Homologation").value_or("")).empty() && !evenement.empty())
    t.info["Homologation"] = evenement;
}

}  // namespace qovi::db::event_publication
