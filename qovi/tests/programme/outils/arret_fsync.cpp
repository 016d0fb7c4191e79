// Preloaded into a program by a test: an fsync or fdatasync of a file whose name holds the text of the
// file "armer" in $QOVI_ESSAI_ARRET (is that text, when it begins with "="), or a write (pwrite) to it when
// that text ends in " ecriture", stops the program there, the file "arrete" naming the file, until it is
// killed; without that file every call goes through. With a file "compte" holding N, the N-1 first such
// calls go through (the count kept in that file): a commit stopped between two of its page writes. A kill
// then lands inside a commit, or between a commit and the journal's line. With a file "ralentir" holding a
// number of seconds, the call is held that long instead, once, and then goes through: a slow medium; holding
// "retrait", it is held until that file is removed (a stalled medium for as long as a test looks at it).
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

thread_local bool dans_l_outil = false;  // the tool's own reads and writes go through

void chemin_de(char* chemin, std::size_t taille, const char* nom) {
  std::snprintf(chemin, taille, "%s/%s", std::getenv("QOVI_ESSAI_ARRET"), nom);
}

// The text of the tool's file `nom`, without its line end; empty when there is none.
bool lire(const char* nom, char* texte, std::size_t taille) {
  char chemin[PATH_MAX];
  chemin_de(chemin, sizeof chemin, nom);
  std::FILE* f = std::fopen(chemin, "r");
  if (!f) return false;
  std::size_t n = std::fread(texte, 1, taille - 1, f);
  std::fclose(f);
  texte[n] = '\0';
  while (n > 0 && (texte[n - 1] == '\n' || texte[n - 1] == ' ')) texte[--n] = '\0';
  return n > 0;
}

bool arme_pour(int fd, bool ecriture) {
  if (dans_l_outil || !std::getenv("QOVI_ESSAI_ARRET")) return false;
  dans_l_outil = true;
  struct Fin {
    ~Fin() { dans_l_outil = false; }
  } fin;
  char motif[256] = {};
  if (!lire("armer", motif, sizeof motif)) return false;
  const char* suffixe = " ecriture";
  const std::size_t n = std::strlen(motif), m = std::strlen(suffixe);
  const bool pour_ecriture = n > m && std::strcmp(motif + n - m, suffixe) == 0;
  if (pour_ecriture != ecriture) return false;
  if (pour_ecriture) motif[n - m] = '\0';
  char lien[64];
  std::snprintf(lien, sizeof lien, "/proc/self/fd/%d", fd);
  char cible[PATH_MAX];
  const ssize_t k = ::readlink(lien, cible, sizeof cible - 1);
  if (k < 0) return false;
  cible[k] = '\0';
  const char* nom = std::strrchr(cible, '/');
  nom = nom ? nom + 1 : cible;
  if (motif[0] == '=' ? std::strcmp(nom, motif + 1) != 0 : !std::strstr(nom, motif)) return false;
  char compte[32] = {};
  if (lire("compte", compte, sizeof compte) && std::atoi(compte) > 1) {
    char chemin[PATH_MAX];
    chemin_de(chemin, sizeof chemin, "compte");
    if (std::FILE* g = std::fopen(chemin, "w")) {
      std::fprintf(g, "%d\n", std::atoi(compte) - 1);
      std::fclose(g);
    }
    return false;
  }
  char chemin[PATH_MAX];
  chemin_de(chemin, sizeof chemin, "arrete");
  if (std::FILE* g = std::fopen(chemin, "w")) {
    std::fputs(cible, g);
    std::fclose(g);
  }
  return true;
}

// Stopped until killed, or held as "ralentir" says (the tool disarmed first: once).
void arreter() {
  char texte[32] = {};
  bool ralenti = false;
  {
    dans_l_outil = true;
    ralenti = lire("ralentir", texte, sizeof texte);
    if (ralenti) {
      char chemin[PATH_MAX];
      chemin_de(chemin, sizeof chemin, "armer");
      std::remove(chemin);
    }
    dans_l_outil = false;
  }
  if (ralenti && std::strcmp(texte, "retrait") == 0) {
    char chemin[PATH_MAX];
    chemin_de(chemin, sizeof chemin, "ralentir");
    while (::access(chemin, F_OK) == 0) ::usleep(50000);
    return;
  }
  if (ralenti) {
    ::sleep(static_cast<unsigned>(std::atoi(texte)));
    return;
  }
  for (;;) ::pause();
}

template <class F>
F suivante(const char* nom) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, nom));
}

}  // namespace

extern "C" int fsync(int fd) {
  if (arme_pour(fd, false)) arreter();
  static const auto f = suivante<int (*)(int)>("fsync");
  return f(fd);
}

extern "C" int fdatasync(int fd) {
  if (arme_pour(fd, false)) arreter();
  static const auto f = suivante<int (*)(int)>("fdatasync");
  return f(fd);
}

extern "C" ssize_t write(int fd, const void* octets, size_t n) {
  if (arme_pour(fd, true)) arreter();
  static const auto f = suivante<ssize_t (*)(int, const void*, size_t)>("write");
  return f(fd, octets, n);
}

extern "C" ssize_t pwrite(int fd, const void* octets, size_t n, off_t position) {
  if (arme_pour(fd, true)) arreter();
  static const auto f = suivante<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  return f(fd, octets, n, position);
}

extern "C" ssize_t pwrite64(int fd, const void* octets, size_t n, off64_t position) {
  if (arme_pour(fd, true)) arreter();
  static const auto f = suivante<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
  return f(fd, octets, n, position);
}
