#include "export/journal.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <sstream>
#include <system_error>
#include <utility>

#include "brislog/json_ligne.h"
#include "export/chemins.h"
#include "export/heure_locale.h"
#include "fichier/identite/appartenance.h"
#include "fichier/identite/rapprochement.h"
#include "listes/sexe.h"
#include "reference/referentiel.h"
#include "rejeu/personnes.h"
#include "rejeu/rejeu.h"
#include "xni/unicode.h"

namespace qovi::db {

namespace fs = std::filesystem;

namespace {

// Journals whose header was looked for in this run: each file is read at most once.
std::set<fs::path>& entete_vue() {
  static std::set<fs::path> vus;
  return vus;
}
std::mutex verrou_entete_vue;

constexpr std::string_view MARQUE_FICHIER = "# fichier ";
// A line written on a file that has no identity yet, taken for that tournament's (a copy saved over it):
// it counts for that tournament, and until a line is written on the file bearing it, the file is taken for
// it.
constexpr std::string_view MARQUE_SANS_IDENTITE = "# sans identite ";

// The players a line's Refs hold when it is written: Ref, name, licence, club and birth date each, TAB
// between fields.
constexpr std::string_view MARQUE_PERSONNES = "# joueurs";
// The tournament's start date as the program knew it when it wrote the line.
constexpr std::string_view MARQUE_DEBUT = "# debut\t";
constexpr std::size_t CHAMPS_PERSONNE = 5;

// A write of ours: the file's mark it found, then the end mark it left, TAB before each; before the line it
// made, or alone for a write that made none.
constexpr std::string_view MARQUE_ECRITURE = "# ecriture\t";
constexpr std::string_view MARQUE_ECRITURE_SEULE = "# ecriture sans ligne\t";

// Two identities of one tournament file, the old then the new.
constexpr std::string_view MARQUE_LIEN = "# identite changee ";

std::optional<std::pair<Identite, Identite>> lien_marque(std::string_view ligne) {
  if (!ligne.starts_with(MARQUE_LIEN)) return std::nullopt;
  ligne.remove_prefix(MARQUE_LIEN.size());
  const auto ancienne = identite_du_texte(ligne.substr(0, 8));
  const auto nouvelle =
      ligne.size() == 17 && ligne[8] == ' ' ? identite_du_texte(ligne.substr(9)) : std::nullopt;
  if (!ancienne || !nouvelle) return std::nullopt;
  return std::pair{*ancienne, *nouvelle};
}

// The identities linked to `id`, itself included, through any chain of links.
std::set<Identite> identites_liees(const std::vector<std::pair<Identite, Identite>>& liens, Identite id) {
  std::set<Identite> r{id};
  for (bool encore = true; encore;) {
    encore = false;
    for (const auto& [a, b] : liens)
      if (r.contains(a) != r.contains(b)) {
        r.insert({a, b});
        encore = true;
      }
  }
  return r;
}

// The identity a mark line names, if it is one.
std::optional<Identite> identite_marquee(std::string_view ligne) {
  for (const std::string_view marque : {MARQUE_FICHIER, MARQUE_SANS_IDENTITE})
    if (ligne.starts_with(marque)) return identite_du_texte(ligne.substr(marque.size()));
  return std::nullopt;
}

// The journal's last mark: the tournament it takes a file without identity for when `sans_identite_seule`
// (a `# sans identite` mark), else the tournament the last lines were written on. The journal's end is
// enough: a file taken for a tournament is marked at each of its lines.
std::optional<Identite> prise_pour(const fs::path& journal, bool sans_identite_seule = true) {
  constexpr std::uintmax_t FIN = 64 * 1024;
  std::ifstream in(journal, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const std::streamoff taille = in.tellg();
  in.seekg(taille > static_cast<std::streamoff>(FIN) ? taille - static_cast<std::streamoff>(FIN) : 0);
  std::optional<Identite> derniere;
  bool sans_identite = false;
  for (std::string ligne; std::getline(in, ligne);)
    if (const auto id = identite_marquee(ligne)) {
      derniere = id;
      sans_identite = ligne.starts_with(MARQUE_SANS_IDENTITE);
    }
  return sans_identite || !sans_identite_seule ? derniere : std::nullopt;
}

void erreur_fichier(int code, const std::string& quoi, const fs::path& chemin) {
  throw std::system_error(code, std::generic_category(), quoi + " « " + chemin.string() + " »");
}

bool a_une_entete(const fs::path& chemin) {
  std::ifstream in(chemin, std::ios::binary);
  std::string ligne;
  while (in && std::getline(in, ligne))
    if (ligne.starts_with(ENTETE_JOURNAL)) return true;
  return false;
}

std::string ligne_entete() {
  std::string l = std::string(ENTETE_JOURNAL) + " : ";
  for (std::size_t i = 0; i < COLONNES_JOURNAL.size(); ++i)
    l += (i ? "\t" : "") + std::string(COLONNES_JOURNAL[i]);
  return l + "\n";
}

// A field never holds a TAB or a line break, so that every line keeps its ten fields; device names
// and comments come from phones, so no escape sequence or bidi override reaches the arbiter's terminal.
// U+0085, U+2028 and U+2029 end no line for the journal's readers: kept, so that a comment replays as
// it was stored.
std::string _champ(std::string_view valeur) {
  std::string s(valeur);
  for (char& c : s)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  std::string r;
  std::size_t debut = 0;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t point = i;
    const auto c = common3::xni::suivant(s, i);
    if (c != 0x85 && c != 0x2028 && c != 0x2029) continue;
    r += common3::xni::texte_sur(std::string_view(s).substr(debut, point - debut));
    r.append(s, point, i - point);
    debut = i;
  }
  return r + common3::xni::texte_sur(std::string_view(s).substr(debut));
}
std::string _champ(const std::optional<std::string>& v) {
  return v ? _champ(std::string_view(*v)) : std::string();
}
std::string _champ(std::optional<int> v) { return v ? std::to_string(*v) : std::string(); }

class Descripteur {
 public:
  explicit Descripteur(int fd) : fd_(fd) {}
  ~Descripteur() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descripteur(const Descripteur&) = delete;
  Descripteur& operator=(const Descripteur&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// One write under an exclusive lock: another process's append lands before or after, never inside. A
// write that fails part way (a full disk) is cut off again, so that the line kept to be written later does
// not start on a fragment of itself.
void ajouter(const fs::path& chemin, const std::string& octets) {
  Descripteur fd(::open(chemin.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
  if (fd.get() < 0) erreur_fichier(errno, "Impossible d'ouvrir le journal des saisies", chemin);
  while (::flock(fd.get(), LOCK_EX) != 0)
    if (errno != EINTR) erreur_fichier(errno, "Impossible de verrouiller le journal des saisies", chemin);
  const off_t longueur = ::lseek(fd.get(), 0, SEEK_END);
  std::size_t fait = 0;
  while (fait < octets.size()) {
    const ssize_t n = ::write(fd.get(), octets.data() + fait, octets.size() - fait);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int code = errno;
      if (fait > 0 && longueur >= 0 && ::ftruncate(fd.get(), longueur) != 0) {
        // The fragment stays: the reader starts a line again at the next date.
      }
      erreur_fichier(code, "Impossible d'écrire dans le journal des saisies", chemin);
    }
    fait += static_cast<std::size_t>(n);
  }
}

std::string affichage_resultat(std::optional<int> code) {
  std::string s = res_display(code.value_or(0));
  return s.empty() ? "(vide)" : s;
}

std::optional<std::int64_t> entier_journal(std::string_view s) {
  std::string_view chiffres = s.starts_with('-') ? s.substr(1) : s;
  if (chiffres.empty() || chiffres.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  std::int64_t v = 0;
  auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || fin != s.data() + s.size()) return std::nullopt;
  return v;
}

std::vector<std::string> decouper(const std::string& ligne) {
  std::vector<std::string> champs;
  std::size_t debut = 0;
  for (;;) {
    std::size_t tab = ligne.find('\t', debut);
    champs.push_back(ligne.substr(debut, tab - debut));
    if (tab == std::string::npos) return champs;
    debut = tab + 1;
  }
}

// Lines ended by LF, CR LF or a lone CR.
std::vector<std::string> lignes_de(const std::string& texte) {
  std::vector<std::string> lignes;
  std::string courante;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    char c = texte[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
      lignes.push_back(std::move(courante));
      courante.clear();
    } else {
      courante += c;
    }
  }
  if (!courante.empty()) lignes.push_back(std::move(courante));
  return lignes;
}

// "2026-03-01 14:02:03" followed by a TAB at `debut`.
bool date_en(const std::string& ligne, std::size_t debut) {
  static constexpr std::string_view forme = "0000-00-00 00:00:00\t";
  if (ligne.size() < debut + forme.size()) return false;
  for (std::size_t i = 0; i < forme.size(); ++i) {
    const char c = ligne[debut + i];
    if (forme[i] == '0' ? !std::isdigit(static_cast<unsigned char>(c)) : c != forme[i]) return false;
  }
  return true;
}

// The fields of an entry line. A line cut by a failed write and glued to the next one is read from the
// date where the next one starts; the fragment is dropped, its entry having been kept and written again.
std::vector<std::string> champs_de(const std::string& ligne) {
  auto f = decouper(ligne);
  if (f.size() == COLONNES_JOURNAL.size() && date_en(ligne, 0)) return f;
  for (std::size_t p = 1; p < ligne.size(); ++p)
    if (date_en(ligne, p))
      if (auto suite = decouper(ligne.substr(p)); suite.size() == COLONNES_JOURNAL.size()) return suite;
  return f;
}

Valeur valeur_lue(const std::string& champ, bool numerique) {
  if (!numerique) return champ;
  if (auto v = entier_journal(champ)) return *v;
  return nul();
}

}  // namespace

std::string champ_journal(std::string_view valeur) { return _champ(valeur); }

Identite identite_du_tournoi(const Tournoi& tournoi) {
  if (const Identite fichier = identite_du_fichier(tournoi.path()); fichier != SANS_IDENTITE) return fichier;
  // The journal's mark is a hint: the file is that tournament's when what it holds is (a dump and reload, a
  // colleague's copy), not when another program made another tournament under the name.
  const auto marquee = prise_pour(chemin_journal(tournoi.path()), false);
  return marquee && fichier_du_tournoi(tournoi, *marquee) ? *marquee : SANS_IDENTITE;
}

namespace {
std::vector<std::pair<Identite, Identite>> liens_du_journal(const fs::path& chemin);
}

bool fichier_du_tournoi(const Tournoi& tournoi, Identite id) {
  if (id == SANS_IDENTITE) return false;
  // A file bearing an identity is told by it alone: the tournament's, or one linked to it.
  if (const Identite porte = identite_du_fichier(tournoi.path()); porte != SANS_IDENTITE)
    return identites_liees(liens_du_journal(chemin_journal(tournoi.path())), id).contains(porte);
  return contenu_du_tournoi(tournoi, id);
}

bool contenu_du_tournoi(const Tournoi& tournoi, Identite id) {
  if (id == SANS_IDENTITE) return false;
  std::vector<LigneJournal> lignes;
  try {
    lignes = lignes_du_tournoi(chemin_journal(tournoi.path()), id);
  } catch (const std::system_error&) {
    // No journal: nothing tells the file from the tournament.
  }
  return du_meme_tournoi(SANS_IDENTITE, id, rejeu::rapprocher(tournoi, lignes));
}

Identite identite_tenue(const Tournoi& tournoi) {
  if (tournoi.identite_lue() != SANS_IDENTITE) return tournoi.identite_lue();
  try {
    const auto depuis = static_cast<std::uintmax_t>(std::max<std::int64_t>(tournoi.journal_lu(), 0));
    const auto lignes = lire_journal(chemin_journal(tournoi.path()), depuis);
    for (auto l = lignes.rbegin(); l != lignes.rend(); ++l)
      if (l->identite && *l->identite != SANS_IDENTITE) return *l->identite;
  } catch (const std::system_error&) {
    // No journal: nothing was written on the file since.
  }
  // A file held without identity: the tournament of the journal's mark when the model holds its players.
  const auto marquee = prise_pour(chemin_journal(tournoi.path()), false);
  return marquee && contenu_du_tournoi(tournoi, *marquee) ? *marquee : SANS_IDENTITE;
}

std::string marque(const Tournoi& tournoi) {
  const Identite id = identite_du_tournoi(tournoi);
  if (id == SANS_IDENTITE) return {};
  const bool porte = identite_du_fichier(tournoi.path()) == id;
  return std::string(porte ? MARQUE_FICHIER : MARQUE_SANS_IDENTITE) + texte_identite(id) + "\n";
}

bool prendre_pour_le_tournoi(Tournoi& tournoi, Identite id) {
  if (id == SANS_IDENTITE || identite_du_fichier(tournoi.path()) != SANS_IDENTITE) return false;
  if (prise_pour(chemin_journal(tournoi.path())) == id) return false;
  ajouter(chemin_journal(tournoi), std::string(MARQUE_SANS_IDENTITE) + texte_identite(id) + "\n");
  tournoi.noter_journal();
  return true;
}

namespace {

std::vector<std::pair<Identite, Identite>> liens_du_journal(const fs::path& chemin) {
  std::vector<std::pair<Identite, Identite>> r;
  std::ifstream in(chemin, std::ios::binary);
  for (std::string ligne; std::getline(in, ligne);)
    if (const auto lien = lien_marque(ligne)) r.push_back(*lien);
  return r;
}

}  // namespace

std::optional<Identite> tournoi_du_journal(const fs::path& journal) { return prise_pour(journal, false); }

bool identites_liees(const fs::path& journal, Identite a, Identite b) {
  return a == b || identites_liees(liens_du_journal(journal), a).contains(b);
}

namespace {

std::string marque_personnes(const Tournoi& tournoi, const ChampsJournal& c) {
  std::string r;
  for (const std::optional<int>& ref : {c.blanc, c.noir}) {
    if (!ref || *ref == EXEMPT_REF) continue;
    const Joueur* j = tournoi.joueur(*ref);
    if (!j) continue;
    const JoueurNomme p = rejeu::personne_de(*j);
    for (const std::string& champ : {std::to_string(p.ref), p.nom, p.licence, p.club, p.ne_le})
      r += "\t" + _champ(std::string_view(champ));
  }
  return r.empty() ? r : std::string(MARQUE_PERSONNES) + r + "\n";
}

std::vector<JoueurNomme> personnes_marquees(const std::string& ligne) {
  std::vector<std::string> f = decouper(ligne);
  std::vector<JoueurNomme> r;
  for (std::size_t i = 1; i + CHAMPS_PERSONNE <= f.size(); i += CHAMPS_PERSONNE)
    if (const auto ref = entier_journal(f[i]))
      r.push_back({f[i + 1], f[i + 2], f[i + 3], f[i + 4], static_cast<int>(*ref)});
  return r;
}

std::string marque_ecriture(const MarqueEcriture& e, std::string_view marque = MARQUE_ECRITURE) {
  return fmt::format("{}{}\t{}\n", marque, e.avant, e.fin);
}

// The marks a line names: beside an entry line only, unless `seule` too.
std::optional<MarqueEcriture> ecriture_marquee(const std::string& ligne, bool seule = false) {
  if (!ligne.starts_with(MARQUE_ECRITURE) && !(seule && ligne.starts_with(MARQUE_ECRITURE_SEULE)))
    return std::nullopt;
  const std::vector<std::string> f = decouper(ligne);
  const auto avant = f.size() == 3 ? entier_journal(f[1]) : std::nullopt;
  const auto fin = f.size() == 3 ? entier_journal(f[2]) : std::nullopt;
  if (!avant || !fin) return std::nullopt;
  return MarqueEcriture{*avant, *fin};
}

}  // namespace

void noter_ecriture(Tournoi& tournoi, const MarqueEcriture& ecriture) {
  // Before the first line, no line's write is to be found: nothing to link.
  const fs::path chemin = chemin_journal(tournoi.path());
  if (!fs::exists(chemin)) return;
  ajouter(chemin, marque_ecriture(ecriture, MARQUE_ECRITURE_SEULE));
  tournoi.noter_journal();
}

std::vector<MarqueEcriture> ecritures_du_journal(const fs::path& chemin) {
  std::vector<MarqueEcriture> r;
  std::ifstream in(chemin, std::ios::binary);
  for (std::string ligne; std::getline(in, ligne);) {
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (const auto e = ecriture_marquee(ligne, true)) r.push_back(*e);
  }
  return r;
}

const JoueurNomme* personne_de_la_ligne(const LigneJournal& l, std::int64_t ref) {
  for (const JoueurNomme& p : l.personnes)
    if (p.ref == ref) return &p;
  return nullptr;
}

bool lier_identites(Tournoi& tournoi, Identite ancienne, Identite nouvelle) {
  if (ancienne == SANS_IDENTITE || nouvelle == SANS_IDENTITE || ancienne == nouvelle) return false;
  const fs::path chemin = chemin_journal(tournoi);
  if (identites_liees(liens_du_journal(chemin), ancienne).contains(nouvelle)) return false;
  ajouter(chemin, fmt::format("{}{} {}\n", MARQUE_LIEN, texte_identite(ancienne), texte_identite(nouvelle)));
  tournoi.noter_journal();
  return true;
}

fs::path chemin_journal(const Tournoi& tournoi) { return _chemin(tournoi, "_resultats.log"); }

fs::path chemin_journal(const fs::path& tournoi) {
  return tournoi.parent_path() / "out" / (tournoi.stem().string() + "_resultats.log");
}

void _journal(Tournoi& tournoi, std::string_view action, std::string_view texte, const ChampsJournal& c) {
  const fs::path chemin = chemin_journal(tournoi);
  std::string octets;
  {
    std::lock_guard<std::mutex> garde(verrou_entete_vue);
    if (entete_vue().insert(chemin).second && !a_une_entete(chemin)) octets = ligne_entete();
  }
  const std::string champs[] = {
      c.date ? _champ(std::string_view(*c.date)) : maintenant_local("%Y-%m-%d %H:%M:%S"),
      _champ(std::string_view(c.source)),
      _champ(action),
      _champ(c.ronde),
      _champ(c.table),
      _champ(c.blanc),
      _champ(c.noir),
      _champ(c.avant),
      _champ(c.apres),
      _champ(texte)};
  // Its tournament's identity goes with the line in the same append, so that no writer comes between.
  octets += marque(tournoi);
  octets += marque_personnes(tournoi, c);
  if (const auto debut = tournoi.info_de("DateDebut"); debut && !debut->empty())
    octets += std::string(MARQUE_DEBUT) + _champ(std::string_view(*debut)) + "\n";
  if (c.ecriture) octets += marque_ecriture(*c.ecriture);
  for (std::size_t i = 0; i < std::size(champs); ++i) octets += (i ? "\t" : "") + champs[i];
  octets += '\n';
  ajouter(chemin, octets);
  tournoi.noter_journal();
}

void journal_resultat(Tournoi& tournoi, int ronde, std::optional<int> table, const Joueur& blanc,
                      const Joueur& noir, std::optional<int> ancien, std::optional<int> nouveau,
                      std::string_view source) {
  std::string texte = blanc.nom_complet() + " - " + noir.nom_complet() + " : " + affichage_resultat(ancien) +
                      " -> " + affichage_resultat(nouveau);
  _journal(tournoi, "resultat", texte,
           {.source = std::string(source),
            .ronde = ronde,
            .table = table,
            .blanc = blanc.ref,
            .noir = noir.ref,
            .avant = std::to_string(ancien.value_or(0)),
            .apres = std::to_string(nouveau.value_or(0))});
}

void journal_permutation(Tournoi& tournoi, int ronde, std::optional<int> table, const Joueur& blanc,
                         const Joueur& noir, std::string_view source) {
  std::string texte = "Couleurs permutées : " + noir.nom_complet() + " - " + blanc.nom_complet();
  _journal(
      tournoi, "permuter", texte,
      {.source = std::string(source), .ronde = ronde, .table = table, .blanc = blanc.ref, .noir = noir.ref});
}

std::string statut_absence(const Partie& p) {
  if (p.cl != "F") return "present";
  if (p.res == 6) return "joker_1";
  if (p.res == 2) return "joker_demi";
  return "absent";
}

void journal_absence(Tournoi& tournoi, int ronde, const Joueur& joueur, std::string_view avant,
                     std::string_view apres, std::string_view source) {
  std::string texte = joueur.nom_complet() + " : " + std::string(avant) + " -> " + std::string(apres);
  _journal(tournoi, "absence", texte,
           {.source = std::string(source),
            .ronde = ronde ? std::optional<int>(ronde) : std::nullopt,
            .blanc = joueur.ref,
            .avant = std::string(avant),
            .apres = std::string(apres)});
}

std::string texte_pointage(const Joueur& joueur, bool pointe) {
  return joueur.nom_complet() + " : " + listes::accorde(joueur, pointe ? "pointé" : "dépointé");
}

void journal_pointage(Tournoi& tournoi, const Joueur& joueur, bool pointe, std::string_view source) {
  const std::string texte = texte_pointage(joueur, pointe);
  _journal(tournoi, "pointage", texte,
           {.source = std::string(source),
            .blanc = joueur.ref,
            .avant = pointe ? "0" : "1",
            .apres = pointe ? "1" : "0"});
}

void journal_commentaire(Tournoi& tournoi, const Joueur& joueur, std::string_view avant,
                         std::string_view apres, std::string_view source) {
  std::string texte = joueur.nom_complet() + " : commentaire « " + std::string(apres) + " »";
  _journal(tournoi, "commentaire", texte,
           {.source = std::string(source),
            .blanc = joueur.ref,
            .avant = std::string(avant),
            .apres = std::string(apres)});
}

void journal_tournoi(Tournoi& tournoi, std::string_view texte, std::optional<int> ronde,
                     std::optional<int> table, std::string_view source) {
  _journal(tournoi, "info", texte, {.source = std::string(source), .ronde = ronde, .table = table});
}

std::vector<LigneJournal> lire_journal(const fs::path& chemin, std::uintmax_t depuis) {
  std::ifstream in(chemin, std::ios::binary);
  if (!in) erreur_fichier(errno ? errno : ENOENT, "Impossible de lire le journal des saisies", chemin);
  std::string octets((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) erreur_fichier(EIO, "Impossible de lire le journal des saisies", chemin);
  if (depuis > 0 && depuis <= octets.size()) octets.erase(0, depuis);
  std::vector<LigneJournal> entrees;
  std::optional<Identite> identite;  // the marks before the next line only
  std::vector<JoueurNomme> personnes;
  std::string debut;
  std::optional<MarqueEcriture> ecriture;
  for (const std::string& ligne : lignes_de(common3::reparer_utf8(octets))) {
    if (const auto e = ecriture_marquee(ligne)) {
      ecriture = e;
      continue;
    }
    if (ligne.starts_with(MARQUE_DEBUT)) {
      const std::vector<std::string> f = decouper(ligne);
      debut = f.size() > 1 ? f[1] : std::string();
      continue;
    }
    if (const auto id = identite_marquee(ligne)) {
      identite = id;
      continue;
    }
    if (ligne.starts_with(MARQUE_PERSONNES) &&
        (ligne.size() == MARQUE_PERSONNES.size() || ligne[MARQUE_PERSONNES.size()] == '\t')) {
      personnes = personnes_marquees(ligne);
      continue;
    }
    if (ligne.starts_with('#')) continue;
    auto f = champs_de(ligne);
    if (f.size() != COLONNES_JOURNAL.size()) {
      personnes.clear();
      debut.clear();
      ecriture.reset();
      continue;
    }
    const bool numerique = f[2] == "resultat" || f[2] == "pointage";
    entrees.push_back({f[0], f[1], f[2], entier_journal(f[3]), entier_journal(f[4]), entier_journal(f[5]),
                       entier_journal(f[6]), valeur_lue(f[7], numerique), valeur_lue(f[8], numerique), f[9],
                       std::exchange(identite, std::nullopt), std::exchange(personnes, {}),
                       std::exchange(debut, {}), std::exchange(ecriture, std::nullopt)});
  }
  return entrees;
}

std::vector<LigneJournal> lire_journal(const Tournoi& tournoi) {
  return lignes_du_tournoi(chemin_journal(tournoi.path()), identite_du_tournoi(tournoi));
}

std::vector<LigneJournal> lignes_du_tournoi(const fs::path& chemin, Identite tournoi) {
  std::vector<LigneJournal> lignes = lire_journal(chemin);
  const std::set<Identite> ids = identites_liees(liens_du_journal(chemin), tournoi);
  std::erase_if(lignes, [&ids](const LigneJournal& l) {
    return std::none_of(ids.begin(), ids.end(),
                        [&l](Identite id) { return ligne_du_tournoi(l.identite, id); });
  });
  return lignes;
}

}  // namespace qovi::db
