/*
 * Opens a zip archive through libzip and hands out its parts as inflated bytes. The constructor
 * checks the file size before opening and the number of entries straight after, so reading starts
 * within known limits. Every refusal goes through one helper and carries the same message prefix.
 */
#include "inscriptions/lecture/classeur/archive.h"

#include <fmt/format.h>

#include <stdexcept>
#include <system_error>

#include "inscriptions/lecture/limites.h"

namespace qovi::db::inscriptions {

namespace {

[[noreturn]] void refuser(std::string_view raison) {
  throw std::invalid_argument(classeur_illisible(raison));
}

// The text belongs to the error object, so it is copied before that object is released.
std::string message_zip(int code) {
  zip_error_t e;
  zip_error_init_with_code(&e, code);
  std::string m = zip_error_strerror(&e);
  zip_error_fini(&e);
  return m;
}

struct FermerPartie {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

}  // namespace

std::string classeur_illisible(std::string_view raison) {
  return fmt::format("Classeur illisible : {}", raison);
}

Archive::Archive(const std::filesystem::path& chemin) {
  std::error_code ec;
  const auto taille = std::filesystem::file_size(chemin, ec);
  if (ec) refuser(ec.message());
  if (taille > TAILLE_FICHIER_MAX)
    refuser(fmt::format("fichier de plus de {} Mio", TAILLE_FICHIER_MAX >> 20));
  // A failed opening leaves no archive to ask for its error, so the message is built from this
  // code.
  int code = 0;
  zip_.reset(zip_open(chemin.c_str(), ZIP_RDONLY, &code));
  if (!zip_) refuser(message_zip(code));
  if (zip_get_num_entries(zip_.get(), 0) > ENTREES_ZIP_MAX)
    refuser(fmt::format("archive de plus de {} entrées", ENTREES_ZIP_MAX));
}

std::optional<std::string> Archive::lire(std::string_view nom) const {
  const zip_int64_t index = zip_name_locate(zip_.get(), std::string(nom).c_str(), 0);
  if (index < 0) return std::nullopt;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(zip_.get(), static_cast<zip_uint64_t>(index), 0, &st) != 0)
    refuser(zip_strerror(zip_.get()));
  // Tested when libzip says that the field is filled in.
  if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
    refuser(fmt::format("partie chiffrée ({})", nom));
  std::unique_ptr<zip_file_t, FermerPartie> partie(
      zip_fopen_index(zip_.get(), static_cast<zip_uint64_t>(index), 0));
  if (!partie) refuser(zip_strerror(zip_.get()));
  std::string octets;
  std::string bloc(1 << 16, '\0');
  for (;;) {
    const zip_int64_t n = zip_fread(partie.get(), bloc.data(), bloc.size());
    if (n < 0) refuser(zip_file_strerror(partie.get()));
    if (n == 0) break;
    // Counts the bytes really inflated, before they are appended, and does not rely on the size
    // the archive states. Memory stays within the limit plus one block of 64 KiB.
    if (octets.size() + static_cast<std::size_t>(n) > TAILLE_PARTIE_MAX)
      refuser(
          fmt::format("partie de plus de {} Mio une fois décompressée ({})", TAILLE_PARTIE_MAX >> 20, nom));
    octets.append(bloc.data(), static_cast<std::size_t>(n));
  }
  return octets;
}

}  // namespace qovi::db::inscriptions
