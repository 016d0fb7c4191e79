/*
 * Condenses a tournament's journal into a record that two PCs can compare without exchanging the
 * journal. Each write extends a chain of digests, and the record keeps the count, the last digest
 * and a window of the latest digests and lines. LecteurReleves::lire keeps such a record up to
 * date from a growing file, while releve_de_texte builds one from a text. comparer finds from two
 * records where they parted, and lignes_depuis then lists the writes made after that point.
 */
#include "groupe/releves/releve.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <system_error>

#include "groupe/membre.h"
#include "cp1252.h"
#include "hachage.h"
#include "serveur/http/requete.h"

namespace qw::groupe {

namespace {

constexpr std::size_t EMPREINTE_TAILLE = 32;

// Returns at least one field, even for an empty line, so f[0] can be read unchecked. Empty fields
// are kept, which holds the column numbers steady: "a", tab, tab, "b" gives three.
std::vector<std::string> champs_ligne_releve(const std::string& ligne) {
  std::vector<std::string> r;
  std::size_t debut = 0;
  for (;;) {
    const auto fin = ligne.find('\t', debut);
    r.push_back(ligne.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    if (fin == std::string::npos) return r;
    debut = fin + 1;
  }
}

// What is shown and sent of a line: a field journaled in another code page (a device's name as its
// header came) read as Windows-1252, so that every text exchanged is UTF-8.
std::string lisible_releve(const std::string& s) { return est_utf8(s) ? s : depuis_cp1252(s); }

// Takes the whole lines of `texte` into `r`. The mark lines are left out: they are no write, and those naming
// players carry their licences and birth dates, which a presentation must not tell anyone asking.
void prendre_lignes(Releve& r, std::string_view texte) {
  std::size_t debut = 0;
  while (debut < texte.size()) {
    const auto fin = texte.find('\n', debut);
    // A last line without its newline may still be being written, so it is left out.
    if (fin == std::string_view::npos) return;
    std::string ligne(texte.substr(debut, fin - debut));
    debut = fin + 1;
    // Dropped before hashing, so that a journal with CRLF ends gives the same digests as one with
    // LF ends.
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (ligne.empty() || ligne.front() == '#') continue;
    // Hashes the raw, whole line, before the cuts and conversion below: two lines that differ
    // beyond LIGNE_RELEVE_MAX still get different digests.
    r.empreinte = maillon(r.empreinte, ligne);
    ++r.n;
    const auto f = champs_ligne_releve(ligne);
    r.date = lisible_releve(f[0].substr(0, 64));
    r.source = f.size() > 1 ? lisible_releve(f[1].substr(0, 256)) : std::string();
    r.empreintes.push_back(r.empreinte);
    r.lignes.push_back(lisible_releve(ligne.substr(0, LIGNE_RELEVE_MAX)));
    // Both lists lose their oldest item together, so that one index means the same write in each.
    if (r.empreintes.size() > FENETRE_RELEVE) {
      r.empreintes.erase(r.empreintes.begin());
      r.lignes.erase(r.lignes.begin());
    }
  }
}

// The chain's digest after line `k` (0: none yet), when `r` tells it.
std::optional<std::string> empreinte_apres(const Releve& r, long long k) {
  if (k == 0) return std::string();
  if (k > r.n) return std::nullopt;
  // Number of the oldest write in the window: with n = 10 and 4 digests it is 7, so k = 8 is at
  // index 1 and k = 6 is unknown.
  const long long premier = r.n - static_cast<long long>(r.empreintes.size()) + 1;
  if (k < premier) return std::nullopt;
  return r.empreintes[static_cast<std::size_t>(k - premier)];
}

bool empreinte_releve_valide(const std::string& e) {
  return e.size() == EMPREINTE_TAILLE && std::all_of(e.begin(), e.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace

std::string maillon(const std::string& avant, const std::string& ligne) {
  // As the previous digest is part of the input, equal digests after line k mean that the first k
  // lines are the same, in the same order.
  return sha256_hexa(avant + "\n" + ligne).substr(0, EMPREINTE_TAILLE);
}

Releve releve_de_texte(const std::string& texte) {
  Releve r;
  prendre_lignes(r, texte);
  return r;
}

Releve LecteurReleves::lire(const std::filesystem::path& journal) {
  // Held for the whole read, since the entry in `suivis_` is advanced in place.
  std::lock_guard verrou(verrou_);
  std::error_code ec;
  const auto taille = std::filesystem::file_size(journal, ec);
  if (ec) {
    suivis_.erase(journal);
    return {};
  }
  Suivi& s = suivis_[journal];
  // A file shorter than what was read has been replaced or cut, so it is read again from the
  // start.
  if (taille < s.lu) s = Suivi{};
  if (taille == s.lu) return s.releve;
  std::ifstream f(journal, std::ios::binary);
  f.seekg(static_cast<std::streamoff>(s.lu));
  std::string texte(static_cast<std::size_t>(taille - s.lu), '\0');
  f.read(texte.data(), static_cast<std::streamsize>(texte.size()));
  texte.resize(static_cast<std::size_t>(f.gcount()));
  // Just the whole lines are consumed. With 100 bytes already read and 50 new ones whose last
  // newline is the 40th, `lu` becomes 140 and the unfinished 10 are read again next time.
  const auto fin = texte.rfind('\n');
  if (fin == std::string::npos) return s.releve;
  texte.resize(fin + 1);
  prendre_lignes(s.releve, texte);
  s.lu += texte.size();
  return s.releve;
}

Comparaison comparer(const Releve& ici, const Releve& la) {
  Comparaison c;
  if (ici.n == la.n && ici.empreinte == la.empreinte) return c;
  // The shorter side is merely behind if its last digest is the one the longer side had after as
  // many lines: 5 writes against 8 gives a start of 5 and 3 writes missing. An empty record is
  // behind any other.
  if (ici.n < la.n && empreinte_apres(la, ici.n) == ici.empreinte)
    return {Rapport::en_retard, ici.n, 0, la.n - ici.n};
  if (la.n < ici.n && empreinte_apres(ici, la.n) == la.empreinte)
    return {Rapport::en_avance, la.n, ici.n - la.n, 0};
  c.rapport = Rapport::fourche;
  // Goes back from the shorter length to the last digest they share: with 10 and 12 writes, alike
  // up to 7, `depart` is 7 and the sides hold 3 and 5 of their own.
  for (long long k = std::min(ici.n, la.n); k >= 0; --k) {
    const auto a = empreinte_apres(ici, k), b = empreinte_apres(la, k);
    // Past either window: the point is further back than they tell.
    if (!a || !b) break;
    if (*a == *b) {
      c.depart = k;
      break;
    }
  }
  // With no common point found, the counts are each side's whole total.
  const long long d = c.depart.value_or(0);
  c.depuis_ici = ici.n - d;
  c.depuis_la = la.n - d;
  return c;
}

std::vector<std::string> lignes_depuis(const Releve& r, long long depart) {
  const long long premier = r.n - static_cast<long long>(r.lignes.size()) + 1;
  std::vector<std::string> l;
  for (long long k = std::max(depart + 1, premier); k <= r.n; ++k)
    l.push_back(r.lignes[static_cast<std::size_t>(k - premier)]);
  return l;
}

std::string resultat_de_ligne(const std::string& ligne) {
  const auto f = champs_ligne_releve(ligne);
  // The text is the tenth column; a line with fewer is shown as it is.
  if (f.size() < 10) return ligne;
  return fmt::format("{}, {} : {}", f[0], f[1], f[9]);
}

nlohmann::ordered_json en_json(const Releve& r, bool avec_lignes) {
  nlohmann::ordered_json j = {{"n", r.n},
                              {"empreinte", r.empreinte},
                              {"date", r.date},
                              {"source", r.source},
                              {"empreintes", r.empreintes}};
  if (avec_lignes) j["lignes"] = r.lignes;
  return j;
}

std::optional<Releve> releve_de_json(const nlohmann::ordered_json& j) {
  if (!j.is_object() || !j.contains("n") || !j["n"].is_number_integer()) return std::nullopt;
  Releve r;
  r.n = j["n"].get<long long>();
  r.empreinte = texte_de(j, "empreinte");
  r.date = texte_de(j, "date").substr(0, 64);
  r.source = texte_de(j, "source").substr(0, 256);
  // A count of 0 and an empty digest must go together, as in a record of no writes.
  if (r.n < 0 || (r.n == 0) != r.empreinte.empty() || (r.n > 0 && !empreinte_releve_valide(r.empreinte)))
    return std::nullopt;
  const auto liste = [&j](const char* cle, std::vector<std::string>& v) {
    const auto it = j.find(cle);
    if (it == j.end()) return true;
    if (!it->is_array() || it->size() > FENETRE_RELEVE) return false;
    for (const auto& e : *it) {
      if (!e.is_string() || e.get<std::string>().size() > LIGNE_RELEVE_MAX ||
          e.get<std::string>().find_first_of("\r\n") != std::string::npos)
        return false;
      v.push_back(e.get<std::string>());
    }
    return true;
  };
  if (!liste("empreintes", r.empreintes) || !liste("lignes", r.lignes)) return std::nullopt;
  // Keeps the index arithmetic of empreinte_apres and lignes_depuis within bounds: no more digests
  // than writes, lines either absent or matching the digests in number, and a window that ends on
  // the record's own digest.
  if (!std::all_of(r.empreintes.begin(), r.empreintes.end(), empreinte_releve_valide) ||
      static_cast<long long>(r.empreintes.size()) > r.n ||
      (!r.lignes.empty() && r.lignes.size() != r.empreintes.size()) ||
      (!r.empreintes.empty() && r.empreintes.back() != r.empreinte))
    return std::nullopt;
  return r;
}

}  // namespace qw::groupe
