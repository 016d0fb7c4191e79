// A side file of any content beside a file of any content: judged without a crash. Then the truth built
// from the input: a file, a write another program began on it whose journal saved some of its pages (and
// maybe wrote some), and a copy with changes of its own put over the file beside that journal. Whatever the
// judgement, the copy comes out byte for byte: the journal is set aside, or playing it back changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fichier/stockage/voisins.h"

using namespace qovi::db;

namespace {

constexpr std::uint32_t PAGE = 512;

void ecrire32(std::string& o, std::size_t i, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) o[i + static_cast<std::size_t>(k)] = static_cast<char>(v >> (24 - 8 * k));
}

// Bytes of the input, taken in turn; zeros once it is used up.
struct Lecteur {
  std::string_view reste;
  std::uint8_t octet() {
    if (reste.empty()) return 0;
    const auto o = static_cast<std::uint8_t>(reste.front());
    reste.remove_prefix(1);
    return o;
  }
};

std::string fichier_de(Lecteur& l, std::uint32_t pages) {
  std::string f(std::size_t{pages} * PAGE, '\0');
  for (std::size_t i = 0; i < f.size(); i += 61) f[i] = static_cast<char>(l.octet());
  f.replace(0, 16, std::string_view("SQLite format 3\0", 16));
  f[16] = static_cast<char>(PAGE >> 8);
  f[17] = static_cast<char>(PAGE & 0xff);
  ecrire32(f, 28, pages);
  return f;
}

// A journal as SQLite writes it: a header padded to its sector, then each saved page with its check sum.
std::string journal_de(const std::string& base, const std::vector<std::uint32_t>& sauvees,
                       std::uint32_t nonce) {
  std::string j(512, '\0');
  const unsigned char magie[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
  for (std::size_t i = 0; i < 8; ++i) j[i] = static_cast<char>(magie[i]);
  ecrire32(j, 8, static_cast<std::uint32_t>(sauvees.size()));
  ecrire32(j, 12, nonce);
  ecrire32(j, 16, static_cast<std::uint32_t>(base.size() / PAGE));
  ecrire32(j, 20, 512);
  ecrire32(j, 24, PAGE);
  for (std::uint32_t n : sauvees) {
    std::string e(8 + PAGE, '\0');
    ecrire32(e, 0, n);
    const std::string_view page = std::string_view(base).substr(std::size_t{n - 1} * PAGE, PAGE);
    e.replace(4, PAGE, page);
    std::uint32_t somme = nonce;
    for (std::size_t k = PAGE - 200; k > 0 && k < PAGE; k -= 200)
      somme += static_cast<unsigned char>(page[k]);
    ecrire32(e, 4 + PAGE, somme);
    j += e;
  }
  return j;
}

// What SQLite's playback leaves of `fichier`: the saved pages written back, the file cut to its size before.
std::string rejoue(std::string fichier, const std::string& base, const std::vector<std::uint32_t>& sauvees) {
  if (fichier.size() < base.size()) fichier.resize(base.size(), '\0');
  for (std::uint32_t n : sauvees)
    fichier.replace(std::size_t{n - 1} * PAGE, PAGE, base, std::size_t{n - 1} * PAGE, PAGE);
  fichier.resize(base.size());
  return fichier;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view entree(reinterpret_cast<const char*>(data) + 2, size - 2);
  // The first two bytes: where the side file ends and the file begins.
  const std::size_t coupe = (std::size_t{data[0]} << 8 | data[1]) % (entree.size() + 1);
  // Each in a buffer of its own size, so that a read past its end is seen.
  const std::vector<char> v(entree.begin(), entree.begin() + static_cast<std::ptrdiff_t>(coupe));
  const std::vector<char> p(entree.begin() + static_cast<std::ptrdiff_t>(coupe), entree.end());
  const std::string_view voisin(v.data(), v.size());
  const std::string_view brut(p.data(), p.size());
  juger_journal(faits_journal(voisin, brut), faits_fichier(brut), std::nullopt);
  juger_log(faits_log(voisin, brut), faits_fichier(brut), std::nullopt);

  Lecteur l{entree};
  const std::uint32_t pages = 2 + l.octet() % 8;
  const std::string base = fichier_de(l, pages);
  // The interrupted write: the pages it saved, those of them it wrote, the pages it added.
  std::set<std::uint32_t> sauvees_ensemble;
  for (std::uint32_t n = 1 + l.octet() % 4; n > 0; --n) sauvees_ensemble.insert(1 + l.octet() % pages);
  const std::vector<std::uint32_t> sauvees(sauvees_ensemble.begin(), sauvees_ensemble.end());
  const std::uint32_t nonce = l.octet() * 0x01010101u;
  const std::string journal = journal_de(base, sauvees, nonce);
  // The copy: the file with changes of its own (a page's byte, pages added or dropped), none for the file
  // exactly as it was before the write.
  std::string copie = base;
  for (std::uint32_t n = l.octet() % 4; n > 0; --n) {
    const std::size_t page = l.octet() % pages;
    copie[page * PAGE + 100 + l.octet() % (PAGE - 100)] ^= static_cast<char>(1 + l.octet() % 255);
  }
  const int taille = l.octet() % 3;
  if (taille == 1) copie.append(PAGE, 'n');
  if (taille == 2 && pages > 2) copie.resize(copie.size() - PAGE);
  const Verdict verdict = juger_journal(faits_journal(journal, copie), faits_fichier(copie), std::nullopt);
  if (verdict == Verdict::refuse) std::abort();
  if (verdict != Verdict::etranger && rejoue(copie, base, sauvees) != copie) std::abort();
  return 0;
}
