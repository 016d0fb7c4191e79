#include "acces/nature_fichier.h"

#include <sys/stat.h>

namespace qw {

namespace {

const char* nature(mode_t mode) {
  if (S_ISFIFO(mode)) return "un tube nommé";
  if (S_ISDIR(mode)) return "un dossier";
  if (S_ISSOCK(mode)) return "un socket";
  if (S_ISCHR(mode)) return "un périphérique caractère";
  if (S_ISBLK(mode)) return "un périphérique bloc";
  return "un fichier spécial";
}

}  // namespace

std::optional<std::string> pas_un_fichier(const std::filesystem::path& chemin) {
  struct stat st {};
  if (::stat(chemin.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::nullopt;
  return std::string("Ce n'est pas un fichier de tournoi mais ") + nature(st.st_mode) + " : " +
         chemin.string();
}

}  // namespace qw
