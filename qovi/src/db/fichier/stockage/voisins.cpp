#include "fichier/stockage/voisins.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

#include "export/journal.h"
#include "fichier/identite/identite.h"
#include "fichiers.h"
#include "reference/complement.h"

namespace qovi::db {

namespace fs = std::filesystem;

FichierVoisinEcarte::FichierVoisinEcarte(const std::string& message, fs::path voisin, fs::path ecarte)
    : FichierRefuse(message), voisin_(std::move(voisin)), ecarte_(std::move(ecarte)) {}

namespace {

std::uint32_t be32(std::string_view o, std::size_t i) {
  const auto b = [&](std::size_t k) { return std::uint32_t{static_cast<unsigned char>(o[i + k])}; };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

std::uint32_t le32(std::string_view o, std::size_t i) {
  const auto b = [&](std::size_t k) { return std::uint32_t{static_cast<unsigned char>(o[i + k])}; };
  return b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0);
}

bool puissance_de_deux(std::uint32_t n, std::uint32_t min, std::uint32_t max) {
  return n >= min && n <= max && (n & (n - 1)) == 0;
}

// The page size a database header gives, 0 for none.
std::uint32_t taille_page(std::string_view entete) {
  if (entete.size() < 100 || entete.compare(0, 16, std::string_view("SQLite format 3\0", 16)) != 0) return 0;
  const std::uint32_t p =
      std::uint32_t{static_cast<unsigned char>(entete[16])} << 8 | static_cast<unsigned char>(entete[17]);
  const std::uint32_t t = p == 1 ? 65536 : p;
  return puissance_de_deux(t, 512, 65536) ? t : 0;
}

constexpr std::array<unsigned char, 8> MAGIE_JOURNAL{0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr std::size_t COMPTEUR = 24;  // the change counter in the header

// A record's check sum: the journal's nonce plus one byte in every 200 of the page, from its end.
bool somme_juste(std::string_view j, std::size_t i, std::uint32_t page, std::uint32_t nonce) {
  std::uint32_t somme = nonce;
  for (std::size_t k = page - 200; k > 0 && k < page; k -= 200)
    somme += static_cast<unsigned char>(j[i + 4 + k]);
  return somme == be32(j, i + 4 + page);
}

bool entete_journal(std::string_view j, std::size_t h) {
  return h + 28 <= j.size() &&
         j.compare(h, 8, std::string_view(reinterpret_cast<const char*>(MAGIE_JOURNAL.data()), 8)) == 0;
}

}  // namespace

// SQLite writes the journal's header with its magic number zeroed and fills it in only when it syncs the
// journal at the commit: the nonce is there from the first header on.
std::optional<std::uint32_t> nonce_du_journal(const fs::path& tournoi) {
  std::ifstream f(tournoi.string() + "-journal", std::ios::binary);
  char octets[28];
  if (!f.read(octets, sizeof octets)) return std::nullopt;
  const std::string_view j(octets, sizeof octets);
  if (!entete_journal(j, 0) && j.find_first_not_of('\0') < 8) return std::nullopt;
  return be32(j, 12);
}

FaitsJournal faits_journal(std::string_view j, std::string_view fichier) {
  FaitsJournal f;
  if (!entete_journal(j, 0)) return f;  // not a journal SQLite plays back
  // SQLite reads a page size of 0 (what it wrote before 3.5.8) as the database's own.
  const std::uint32_t page = be32(j, 24) ? be32(j, 24) : taille_page(fichier);
  const std::uint32_t secteur = be32(j, 20);
  if (be32(j, 24) == 0 && page == 0 && puissance_de_deux(secteur, 32, 65536)) {
    // Played with a page size this file does not give: nothing here says what it would do.
    f.rejouable = true;
    f.pages_differentes = 1;
    return f;
  }
  if (!puissance_de_deux(page, 512, 65536) || !puissance_de_deux(secteur, 32, 65536)) return f;
  f.rejouable = true;
  f.taille_page = be32(j, 24);
  f.nonce = be32(j, 12);
  f.pages_initiales = be32(j, 16);
  const bool meme_page = taille_page(fichier) == page;
  // Every segment's records while their check sums hold: at least what SQLite would play back.
  for (std::size_t h = 0; entete_journal(j, h);) {
    const std::uint32_t nombre = be32(j, h + 8);
    const std::uint32_t nonce = be32(j, h + 12);
    std::size_t i = h + secteur;
    for (std::uint32_t n = 0;
         i + 8 + page <= j.size() && (nombre == 0 || nombre == 0xFFFFFFFFu || n < nombre);
         ++n, i += 8 + page) {
      const std::uint32_t numero = be32(j, i);
      if (numero == 0 || !somme_juste(j, i, page, nonce)) break;
      const std::string_view sauvee = j.substr(i + 4, page);
      ++f.pages_sauvees;
      if (numero == 1 && !f.page1) {
        f.page1 = sauvee;
        f.compteur = be32(sauvee, COMPTEUR);
        if (sauvee.size() >= 100) f.marque = static_cast<std::int32_t>(be32(sauvee, 60));
      }
      const std::size_t debut = std::size_t{numero - 1} * page;
      if (!meme_page || debut + page > fichier.size() || fichier.substr(debut, page) != sauvee)
        ++f.pages_differentes;
    }
    const std::size_t suivant = (i + secteur - 1) / secteur * secteur;
    if (suivant <= h) break;
    h = suivant;
  }
  return f;
}

FaitsFichier faits_fichier(std::string_view fichier) {
  FaitsFichier f;
  const std::uint32_t page = taille_page(fichier);
  if (!page) return f;
  f.identite = identite_de_l_entete(fichier);
  f.pages = fichier.size() / page;
  f.page1 = fichier.substr(0, page);
  f.marque = static_cast<std::int32_t>(be32(fichier, 60));
  f.en_wal = fichier[18] == 2 && fichier[19] == 2;
  f.taille_page = page;
  f.compteur = be32(fichier, COMPTEUR);
  return f;
}

namespace {

// SQLite's check sum of a log: pairs of 32-bit words, in the byte order the log's magic number names.
void somme_log(std::string_view o, bool gros_boutiste, std::uint32_t& s1, std::uint32_t& s2) {
  for (std::size_t i = 0; i + 8 <= o.size(); i += 8) {
    s1 += (gros_boutiste ? be32(o, i) : le32(o, i)) + s2;
    s2 += (gros_boutiste ? be32(o, i + 4) : le32(o, i + 4)) + s1;
  }
}

}  // namespace

// The frames SQLite reads: every one with the header's salts and a running check sum that holds, up to the
// last that ends a transaction.
FaitsLog faits_log(std::string_view w, std::string_view fichier) {
  FaitsLog l;
  if (w.size() < 32) return l;
  const std::uint32_t magie = be32(w, 0);
  if ((magie & ~1u) != 0x377f0682u || be32(w, 4) != 3007000) return l;
  const bool gros = (magie & 1) != 0;
  const std::uint32_t page = be32(w, 8);
  if (!puissance_de_deux(page, 512, 65536)) return l;
  std::uint32_t s1 = 0, s2 = 0;
  somme_log(w.substr(0, 24), gros, s1, s2);
  if (s1 != be32(w, 24) || s2 != be32(w, 28)) return l;
  std::size_t fin = 0;  // the end of the last frame that ends a transaction
  for (std::size_t i = 32; i + 24 + page <= w.size(); i += 24 + page) {
    if (be32(w, i) == 0 || be32(w, i + 8) != be32(w, 16) || be32(w, i + 12) != be32(w, 20)) break;
    somme_log(w.substr(i, 8), gros, s1, s2);
    somme_log(w.substr(i + 24, page), gros, s1, s2);
    if (s1 != be32(w, i + 16) || s2 != be32(w, i + 20)) break;
    if (be32(w, i + 4) == 0) continue;
    l.rejouable = true;
    l.pages_apres = be32(w, i + 4);
    fin = i + 24 + page;
  }
  std::map<std::uint32_t, std::size_t> commise;  // page number -> where its last version begins
  for (std::size_t i = 32; i < fin; i += 24 + page) commise[be32(w, i)] = i + 24;
  if (!l.rejouable) return l;
  l.taille_page = page;
  const bool meme_page = taille_page(fichier) == page;
  for (const auto& [numero, debut_log] : commise) {
    if (numero > l.pages_apres) continue;  // cut off by the commit
    const std::string_view version = w.substr(debut_log, page);
    if (numero == 1) {
      l.marque = static_cast<std::int32_t>(be32(version, 60));
      l.identite = identite_de_l_entete(version);
    }
    const std::size_t debut = std::size_t{numero - 1} * page;
    if (!meme_page || debut + page > fichier.size() || fichier.substr(debut, page) != version)
      ++l.pages_differentes;
  }
  return l;
}

// ---------------------------------------------------------------- connections followed

namespace {

struct BaseSuivie {
  sqlite3* base;
  std::string fichier;
  Lieu cle;  // when it was opened
};

std::mutex verrou_suivies;
std::vector<BaseSuivie> suivies;

std::string nom_compare(const fs::path& chemin) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(chemin, ec);
  return ec ? chemin.lexically_normal().string() : p.string();
}

void oublier(void* base) {
  std::lock_guard garde(verrou_suivies);
  std::erase_if(suivies, [base](const BaseSuivie& b) { return b.base == base; });
}

void rien(sqlite3_context*, int, sqlite3_value**) {}

// Run by SQLite for each connection it opens in this process, the driver's included. The function made here
// only tells, by its end, when the connection is gone.
int suivre(sqlite3* base, char**, const sqlite3_api_routines*) {
  const char* nom = sqlite3_db_filename(base, "main");
  if (!nom || !*nom) return SQLITE_OK;
  {
    std::lock_guard garde(verrou_suivies);
    suivies.push_back({base, nom_compare(nom), lieu_du_fichier(nom)});
  }
  sqlite3_create_function_v2(base, "qovi_suivie", 0, SQLITE_UTF8, base, rien, nullptr, nullptr, oublier);
  return SQLITE_OK;
}

}  // namespace

void suivre_connexions_sqlite() {
  static std::once_flag fait;
  std::call_once(fait, [] { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&suivre)); });
}

void fermer_sans_point_de_controle(const fs::path& chemin, bool remplaces) {
  const std::string nom = nom_compare(chemin);
  const auto actuelle = lieu_du_fichier(chemin);
  std::lock_guard garde(verrou_suivies);
  for (const auto& b : suivies)
    if (b.fichier == nom && (!remplaces || b.cle != actuelle))
      sqlite3_db_config(b.base, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
}

bool ouvert_ici(const fs::path& chemin) {
  const std::string nom = nom_compare(chemin);
  const auto actuelle = lieu_du_fichier(chemin);
  std::lock_guard garde(verrou_suivies);
  return std::any_of(suivies.begin(), suivies.end(),
                     [&](const BaseSuivie& b) { return b.fichier == nom && b.cle == actuelle; });
}

fs::path nom_a_part(const fs::path& voisin) {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char date[32];
  std::strftime(date, sizeof date, "%Y%m%d-%H%M%S", &tm);
  const fs::path base = voisin.string() + ".ecarte-" + date;
  fs::path nom = base;
  for (int n = 2; fs::exists(nom) || fs::is_symlink(nom); ++n) nom = base.string() + "-" + std::to_string(n);
  return nom;
}

// ---------------------------------------------------------------- setting aside

namespace {

// SQLite's locks on a database file: the pending byte, the reserved byte, then the shared range. A writer at
// work holds one of the first two; a program with the file in WAL mode holds a shared one all along.
constexpr std::uint64_t OCTET_EN_ATTENTE = 0x40000000;
constexpr std::uint64_t ZONE_VERROUS = 2 + 510;

std::optional<std::string> contenu(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  if (!f) return std::nullopt;
  std::ostringstream o;
  o << f.rdbuf();
  return o.str();
}

// What is known of a side file set aside: what left it, not whose it was unless a note of ours says so; and
// the one way back, where the file may be in the middle of the write the side file would end.
enum class Genre {
  journal_inconnu,
  journal_inconnu_sans_retour,  // the file may also be another state than the one it left (a copy put over)
  journal_autre_etat,
  notre_journal_autre_fichier,
  notre_journal_termine,
  log
};

struct Textes {
  std::string qui;      // what left it, and beside what
  std::string contenu;  // what the file holds of it
  std::string suite;    // the way back, or why there is none
};

Textes textes(Genre g, const std::string& nom, const std::string& garde, const std::string& fichier) {
  const std::string inconnu = fmt::format(
      "une écriture interrompue a laissé {} à côté de ce fichier sans qu'il soit prouvé le sien (il peut "
      "venir "
      "d'un autre programme ou d'un autre fichier de ce nom)",
      nom);
  const auto retour = [&](const char* commande, const char* effet) {
    return fmt::format(
        ". S'il était celui de ce fichier : fermez le tournoi dans tous les programmes, renommez {} en {}, "
        "puis "
        "ouvrez le fichier une fois avec sqlite3 (sqlite3 {} \"{}\") : {}.",
        garde, nom, fichier, commande, effet);
  };
  const std::string jamais = fmt::format(" : il ne doit pas y être rejoué (ne le renommez pas en {}).", nom);
  switch (g) {
    case Genre::journal_inconnu:
      return {inconnu, "le fichier peut contenir une partie de cette écriture",
              retour("PRAGMA quick_check", "SQLite défait cette écriture")};
    case Genre::journal_inconnu_sans_retour:
      return {inconnu,
              "le fichier peut contenir une partie de cette écriture, ou être un autre état du fichier (une "
              "copie remise depuis, par exemple), que ce journal abîmerait",
              fmt::format(" : gardez-le à part et ne le rejouez pas (ne le renommez pas en {}) ; si le "
                          "fichier est refusé comme endommagé, reprenez une sauvegarde.",
                          nom)};
    case Genre::journal_autre_etat:
      return {inconnu, "ce journal appartient à un autre état du fichier", jamais};
    case Genre::notre_journal_autre_fichier:
      return {
          fmt::format("le journal {} d'une écriture de QOVI est à côté de ce fichier, qui n'est plus dans "
                      "l'état où cette écriture l'a trouvé (écrit depuis, ou remplacé par une copie par "
                      "exemple)",
                      nom),
          "le fichier garde ce qu'il contient ; le journal appartient à un autre état du fichier", jamais};
    case Genre::notre_journal_termine:
      return {
          fmt::format("le journal {} d'une écriture de QOVI que ce fichier a menée à son terme est revenu "
                      "à côté de lui (remis depuis une copie faite pendant cette écriture, par exemple)",
                      nom),
          "le fichier garde cette écriture ; le journal appartient à un état du fichier d'avant la fin de "
          "celle-ci",
          jamais};
    case Genre::log:
      break;
  }
  return {fmt::format("le mode WAL d'un autre programme a laissé {} à côté de ce fichier sans qu'il soit "
                      "prouvé le sien (il peut venir d'un autre programme ou d'un autre fichier de ce nom)",
                      nom),
          "les écritures qu'il contient ne sont pas dans le fichier",
          retour("PRAGMA wal_checkpoint", "SQLite y écrit ces écritures")};
}

[[noreturn]] void ecarter(const fs::path& chemin, const fs::path& voisin, Genre g) {
  // Whatever happens to the side file, no connection of ours writes it into this file at its close.
  fermer_sans_point_de_controle(chemin);
  fs::path ecarte = nom_a_part(voisin);
  std::error_code ec;
  fs::rename(voisin, ecarte, ec);
  const std::string nom = voisin.filename().string();
  if (ec) {
    const Textes t = textes(g, nom, nom, chemin.filename().string());
    const bool retour = g == Genre::journal_inconnu || g == Genre::log;
    throw FichierVoisinEcarte(
        fmt::format(
            "Journal laissé en place : {} ; il n'y est pas rejoué, mais il n'a pas pu être mis de côté "
            "({}) : déplacez-le hors du dossier ; {}{} ({})",
            t.qui, common3::cause_en_clair(ec), t.contenu, retour ? "." : t.suite, chemin.string()),
        voisin, fs::path());
  }
  // The log's index describes the log set aside: rebuilt from the next log, if any.
  fs::remove(chemin.string() + "-shm", ec);
  const Textes t = textes(g, nom, ecarte.filename().string(), chemin.filename().string());
  throw FichierVoisinEcarte(
      fmt::format("Journal mis de côté : {} : il n'y est pas rejoué et il est gardé à part sous le nom {} ; "
                  "{}{} ({})",
                  t.qui, ecarte.filename().string(), t.contenu, t.suite, chemin.string()),
      voisin, ecarte);
}

std::string texte_lu(const complement::Objet& ligne, const char* cle) {
  const auto it = ligne.find(cle);
  return it != ligne.end() && it->is_string() ? champ_journal(it->get<std::string>()) : std::string();
}

}  // namespace

bool lignes_au_journal(const fs::path& chemin, const complement::Objet& lignes) {
  if (!lignes.is_array() || lignes.empty()) return false;
  std::uintmax_t depuis = UINTMAX_MAX;
  for (const auto& l : lignes) {
    const auto d = l.is_object() ? l.find("journal_depuis") : l.end();
    if (!l.is_object() || d == l.end() || !d->is_number_unsigned()) return false;
    depuis = std::min(depuis, d->get<std::uintmax_t>());
  }
  std::vector<LigneJournal> lues;
  try {
    lues = lire_journal(chemin_journal(chemin), depuis);
  } catch (const std::exception&) {
    return false;
  }
  return std::all_of(lignes.begin(), lignes.end(), [&](const complement::Objet& l) {
    return std::any_of(lues.begin(), lues.end(), [&](const LigneJournal& j) {
      return j.date == texte_lu(l, "date") && j.source == texte_lu(l, "source") &&
             j.action == texte_lu(l, "action") && j.texte == texte_lu(l, "texte");
    });
  });
}

namespace {

// What the note of a write of ours left beside the file says of the journal that write opened.
std::optional<FaitsNote> faits_note(const fs::path& chemin) {
  std::optional<complement::Objet> note;
  try {
    note = complement::en_cours(chemin);
  } catch (const std::exception&) {
    return std::nullopt;  // unreadable: it proves nothing
  }
  if (!note || !note->is_object()) return std::nullopt;
  FaitsNote f;
  if (const auto i = note->find("identite"); i != note->end() && i->is_string())
    f.identite = identite_du_texte(i->get<std::string>());
  if (const auto n = note->find("journal"); n != note->end() && n->is_number_unsigned())
    f.journal = n->get<std::uint32_t>();
  if (const auto m = note->find("marque"); m != note->end() && m->is_number_integer())
    f.marque = m->get<std::int64_t>();
  if (const auto l = note->find("lignes"); l != note->end()) f.terminee = lignes_au_journal(chemin, *l);
  return f;
}

}  // namespace

// SQLite opens a side file as it finds it, and so do our writes their note and its lock: a pipe would hold
// every read of this program for ever.
void refuser_voisins_speciaux(const fs::path& chemin) {
  const auto refuser = [&](const fs::path& voisin, const char* qui) {
    if (const auto nature = nature_speciale(voisin))
      throw FichierRefuse(fmt::format(
          "{} n'est pas un fichier mais {} : {} ne peut pas s'en servir pour ce tournoi. Retirez-le du "
          "dossier, puis rouvrez le tournoi. ({})",
          voisin.filename().string(), *nature, qui, chemin.string()));
  };
  for (const char* suffixe : {"-journal", "-wal", "-shm"}) refuser(chemin.string() + suffixe, "SQLite");
  // A folder as the note is read as a note that cannot be read: kept, named, nothing written.
  std::error_code ec;
  if (const fs::path note = complement::chemin_en_cours(chemin); !fs::is_directory(note, ec))
    refuser(note, "QOVI");
  refuser(complement::chemin_verrou_en_cours(chemin), "QOVI");
}

void ecarter_voisins_etrangers(const fs::path& chemin) {
  refuser_voisins_speciaux(chemin);
  const fs::path journal = chemin.string() + "-journal";
  const fs::path wal = chemin.string() + "-wal";
  std::error_code ec;
  const bool a_journal = fs::file_size(journal, ec) > 0 && !ec;
  const bool a_wal = fs::file_size(wal, ec) > 0 && !ec;
  if ((!a_journal && !a_wal) || !fs::is_regular_file(chemin, ec)) return;
  if (a_journal && !verrouille_ailleurs(chemin, OCTET_EN_ATTENTE, 2)) {
    const auto j = contenu(journal);
    const auto taille = fs::file_size(chemin, ec);
    const auto fichier = ec ? std::nullopt : octets_fichier(chemin, 0, taille);
    if (j && fichier) {
      const FaitsFichier f = faits_fichier(*fichier);
      const FaitsJournal fj = faits_journal(*j, *fichier);
      switch (juger_journal(fj, f, faits_note(chemin))) {
        case Verdict::etranger:
          // The way back is offered only where the file stands at the journal's first page: SQLite writes
          // that page first, so the file then differs from the journal's state by its saved pages alone.
          ecarter(
              chemin, journal,
              fj.page1 && *fj.page1 == f.page1 ? Genre::journal_inconnu : Genre::journal_inconnu_sans_retour);
        case Verdict::autre_etat:
          ecarter(chemin, journal, Genre::journal_autre_etat);
        case Verdict::autre_fichier:
          ecarter(chemin, journal, Genre::notre_journal_autre_fichier);
        case Verdict::termine:
          ecarter(chemin, journal, Genre::notre_journal_termine);
        case Verdict::acheve:
          // A kill after the end's commit reached the file, before SQLite removed its journal.
          fs::remove(journal, ec);
          break;
        case Verdict::sans_effet:
          // One SQLite never plays (a write killed before its journal's first sync): gone, once no
          // connection of ours has the file open.
          if (!fj.rejouable && !ouvert_ici(chemin)) fs::remove(journal, ec);
          break;
        default:
          break;
      }
    }
  }
  if (a_wal && !verrouille_ailleurs(chemin, OCTET_EN_ATTENTE, ZONE_VERROUS)) {
    const auto w = contenu(wal);
    const auto taille = fs::file_size(chemin, ec);
    const auto fichier = ec ? std::nullopt : octets_fichier(chemin, 0, taille);
    if (w && fichier) {
      FaitsLog l = faits_log(*w, *fichier);
      l.tenu_ici = ouvert_ici(chemin);
      if (juger_log(l, faits_fichier(*fichier), faits_note(chemin)) == Verdict::etranger)
        ecarter(chemin, wal, Genre::log);
    }
  }
}

}  // namespace qovi::db
