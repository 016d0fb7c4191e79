// A side file of any content beside a file of any content: judged without a crash. Then the truth built
// from the input: a file, a write another program began on it whose journal saved some of its pages (and
// maybe wrote some), and a copy with changes of its own put over the file beside that journal. Whatever the
// judgement, the copy comes out byte for byte: the journal is set aside, or playing it back changes nothing.
// The same for a log another program's commits left (WAL mode): set aside, or playing it changes nothing.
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
                       std::uint32_t nonce, std::uint32_t taille_page_entete) {
  std::string j(512, '\0');
  const unsigned char magie[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
  for (std::size_t i = 0; i < 8; ++i) j[i] = static_cast<char>(magie[i]);
  ecrire32(j, 8, static_cast<std::uint32_t>(sauvees.size()));
  ecrire32(j, 12, nonce);
  ecrire32(j, 16, static_cast<std::uint32_t>(base.size() / PAGE));
  ecrire32(j, 20, 512);
  // 0 is what SQLite before 3.5.8 wrote, played as the file's own page size.
  ecrire32(j, 24, taille_page_entete);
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

// SQLite's check sum of a log, big-endian words in pairs, carried on from (s1, s2).
void somme_log(std::string_view o, std::uint32_t& s1, std::uint32_t& s2) {
  const auto mot = [&](std::size_t i) {
    return std::uint32_t{static_cast<unsigned char>(o[i])} << 24 |
           std::uint32_t{static_cast<unsigned char>(o[i + 1])} << 16 |
           std::uint32_t{static_cast<unsigned char>(o[i + 2])} << 8 | static_cast<unsigned char>(o[i + 3]);
  };
  for (std::size_t i = 0; i + 8 <= o.size(); i += 8) {
    s1 += mot(i) + s2;
    s2 += mot(i + 4) + s1;
  }
}

struct Trame {
  std::uint32_t page;
  std::string octets;
  std::uint32_t pages_apres;  // not 0: the frame ends a commit
};

// A log as SQLite writes it: its header, then each frame with the salts and the running check sum.
std::string log_de(const std::vector<Trame>& trames) {
  std::string w(32, '\0');
  ecrire32(w, 0, 0x377f0683);
  ecrire32(w, 4, 3007000);
  ecrire32(w, 8, PAGE);
  ecrire32(w, 16, 0x11111111);
  ecrire32(w, 20, 0x22222222);
  std::uint32_t s1 = 0, s2 = 0;
  somme_log(std::string_view(w).substr(0, 24), s1, s2);
  ecrire32(w, 24, s1);
  ecrire32(w, 28, s2);
  for (const Trame& t : trames) {
    std::string e(24, '\0');
    ecrire32(e, 0, t.page);
    ecrire32(e, 4, t.pages_apres);
    ecrire32(e, 8, 0x11111111);
    ecrire32(e, 12, 0x22222222);
    somme_log(std::string_view(e).substr(0, 8), s1, s2);
    somme_log(t.octets, s1, s2);
    ecrire32(e, 16, s1);
    ecrire32(e, 20, s2);
    w += e + t.octets;
  }
  return w;
}

// What a checkpoint leaves of `fichier`: each page's last committed version written, the file cut (or
// grown) to the last commit's size.
std::string ecrit(std::string fichier, const std::vector<Trame>& trames) {
  std::size_t fin = 0;
  for (std::size_t i = 0; i < trames.size(); ++i)
    if (trames[i].pages_apres) fin = i + 1;
  if (fin == 0) return fichier;
  const std::uint32_t pages = trames[fin - 1].pages_apres;
  fichier.resize(std::size_t{pages} * PAGE, '\0');
  for (std::size_t i = 0; i < fin; ++i)
    if (trames[i].page <= pages)
      fichier.replace(std::size_t{trames[i].page - 1} * PAGE, PAGE, trames[i].octets);
  return fichier;
}

// The log property: another program's commits on the file in WAL mode, then a copy (of the file before
// them, changed or not, of another size or not) beside that log.
void log_a_cote_d_une_copie(Lecteur& l, const std::string& base) {
  const std::uint32_t pages = static_cast<std::uint32_t>(base.size() / PAGE);
  std::string fichier = base;
  fichier[18] = fichier[19] = 2;  // WAL mode
  std::vector<Trame> trames;
  std::string courant = fichier;
  for (std::uint32_t n = 1 + l.octet() % 5; n > 0; --n) {
    const std::uint32_t page = 1 + l.octet() % (pages + 1);  // one past the end: the file grows
    if (std::size_t{page} * PAGE > courant.size()) courant.resize(std::size_t{page} * PAGE, '\0');
    std::string octets = courant.substr(std::size_t{page - 1} * PAGE, PAGE);
    // Some frames write the page as it was: a commit already in the file, or one that changes little.
    if (l.octet() % 2) octets[100 + l.octet() % (PAGE - 100)] ^= static_cast<char>(1 + l.octet() % 255);
    courant.replace(std::size_t{page - 1} * PAGE, PAGE, octets);
    const bool commit = n == 1 || l.octet() % 2;
    trames.push_back({page, octets, commit ? static_cast<std::uint32_t>(courant.size() / PAGE) : 0});
  }
  const std::string wal = log_de(trames);
  std::string copie = l.octet() % 2 ? ecrit(fichier, trames) : fichier;
  for (std::uint32_t n = l.octet() % 3; n > 0; --n)
    copie[(l.octet() % (copie.size() / PAGE)) * PAGE + 100 + l.octet() % (PAGE - 100)] ^= 1;
  const int taille = l.octet() % 3;
  if (taille == 1) copie.append(PAGE, 'n');
  if (taille == 2 && copie.size() > 2 * PAGE) copie.resize(copie.size() - PAGE);
  const Verdict verdict = juger_log(faits_log(wal, copie), faits_fichier(copie), std::nullopt);
  if (verdict == Verdict::refuse) std::abort();
  if (verdict != Verdict::etranger && ecrit(copie, trames) != copie) std::abort();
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
  const std::string journal = journal_de(base, sauvees, nonce, l.octet() % 4 == 0 ? 0 : PAGE);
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
  const bool ecarte = verdict == Verdict::etranger || verdict == Verdict::autre_etat;
  if (!ecarte && rejoue(copie, base, sauvees) != copie) std::abort();
  log_a_cote_d_une_copie(l, base);
  return 0;
}
