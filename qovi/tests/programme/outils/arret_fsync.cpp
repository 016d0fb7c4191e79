// Preloaded into a program by a test: an fsync or fdatasync of a file whose name holds the text of the
// file "armer" in $QOVI_ESSAI_ARRET stops the program there, the file "arrete" naming the synced file, until
// it is killed; without that file every call goes through. A kill then lands inside a commit.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool arme_pour(int fd) {
  const char* dossier = std::getenv("QOVI_ESSAI_ARRET");
  if (!dossier) return false;
  char chemin[PATH_MAX];
  std::snprintf(chemin, sizeof chemin, "%s/armer", dossier);
  std::FILE* f = std::fopen(chemin, "r");
  if (!f) return false;
  char motif[256] = {};
  std::size_t n = std::fread(motif, 1, sizeof motif - 1, f);
  std::fclose(f);
  while (n > 0 && (motif[n - 1] == '\n' || motif[n - 1] == ' ')) motif[--n] = '\0';
  char lien[64];
  std::snprintf(lien, sizeof lien, "/proc/self/fd/%d", fd);
  char cible[PATH_MAX];
  const ssize_t m = ::readlink(lien, cible, sizeof cible - 1);
  if (m < 0 || n == 0) return false;
  cible[m] = '\0';
  const char* nom = std::strrchr(cible, '/');
  if (!std::strstr(nom ? nom + 1 : cible, motif)) return false;
  std::snprintf(chemin, sizeof chemin, "%s/arrete", dossier);
  if (std::FILE* g = std::fopen(chemin, "w")) {
    std::fputs(cible, g);
    std::fclose(g);
  }
  return true;
}

[[noreturn]] void attendre_la_fin() {
  for (;;) ::pause();
}

template <class F>
F suivante(const char* nom) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, nom));
}

}  // namespace

extern "C" int fsync(int fd) {
  if (arme_pour(fd)) attendre_la_fin();
  static const auto f = suivante<int (*)(int)>("fsync");
  return f(fd);
}

extern "C" int fdatasync(int fd) {
  if (arme_pour(fd)) attendre_la_fin();
  static const auto f = suivante<int (*)(int)>("fdatasync");
  return f(fd);
}
