// A side file of any content beside a file of any first page: judged without a crash. Around a first page
// the input gives, a journal that saved that very page is always the file's own, and so is one whose write
// had moved the change counter by one; two further, another file's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fichier/stockage/voisins.h"

using namespace qovi::db;

namespace {

constexpr std::size_t PAGE = 4096;

void ecrire32(std::string& o, std::size_t i, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) o[i + static_cast<std::size_t>(k)] = static_cast<char>(v >> (24 - 8 * k));
}

std::uint32_t lire32(std::string_view o, std::size_t i) {
  std::uint32_t v = 0;
  for (int k = 0; k < 4; ++k) v = v << 8 | static_cast<unsigned char>(o[i + static_cast<std::size_t>(k)]);
  return v;
}

// A journal as SQLite writes it: a 512-byte header, then the first page saved with its check sum.
std::string journal_de(const std::string& page1, std::uint32_t graine) {
  std::string j(512, '\0');
  const unsigned char magie[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
  for (std::size_t i = 0; i < 8; ++i) j[i] = static_cast<char>(magie[i]);
  ecrire32(j, 8, 1);
  ecrire32(j, 12, graine);
  ecrire32(j, 16, 2);
  ecrire32(j, 20, 512);
  ecrire32(j, 24, PAGE);
  std::string enregistrement(8 + PAGE, '\0');
  ecrire32(enregistrement, 0, 1);
  enregistrement.replace(4, PAGE, page1);
  std::uint32_t somme = graine;
  for (std::size_t k = PAGE - 200; k > 0 && k < PAGE; k -= 200) somme += static_cast<unsigned char>(page1[k]);
  ecrire32(enregistrement, 4 + PAGE, somme);
  return j + enregistrement;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view entree(reinterpret_cast<const char*>(data) + 2, size - 2);
  // The first two bytes: where the side file ends and the first page begins.
  const std::size_t coupe = (std::size_t{data[0]} << 8 | data[1]) % (entree.size() + 1);
  // Each in a buffer of its own size, so that a read past its end is seen.
  const std::vector<char> v(entree.begin(), entree.begin() + static_cast<std::ptrdiff_t>(coupe));
  const std::vector<char> p(entree.begin() + static_cast<std::ptrdiff_t>(coupe), entree.end());
  const std::string_view voisin(v.data(), v.size());
  const std::string_view page(p.data(), p.size());
  journal_d_un_autre_fichier(voisin, page);
  log_d_un_autre_fichier(voisin, page);

  std::string page1(page.substr(0, PAGE));
  page1.resize(PAGE, '\0');
  page1.replace(0, 16, std::string_view("SQLite format 3\0", 16));
  page1[16] = 0x10;
  page1[17] = 0;
  const std::uint32_t graine = lire32(page1, 40);
  const std::string journal = journal_de(page1, graine);
  std::string ecrite = page1;
  const std::uint32_t compteur = lire32(page1, 24);
  ecrire32(ecrite, 24, compteur + 1);
  ecrite[200] = static_cast<char>(ecrite[200] ^ 1);
  if (journal_d_un_autre_fichier(journal, page1)) std::abort();
  if (journal_d_un_autre_fichier(journal, ecrite)) std::abort();
  ecrire32(ecrite, 24, compteur + 2);
  if (!journal_d_un_autre_fichier(journal, ecrite)) std::abort();
  return 0;
}
