// Files and typed texts sent to devices, kept in memory under a number.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace qw {

// In bytes, inclusive: a file of exactly this size is accepted by ajouter.
inline constexpr std::size_t DOCUMENT_TAILLE_MAX = 20000000;
inline constexpr std::size_t DOCUMENTS_MAX = 20;
// Bytes of content over all documents; a single newer document may exceed it.
inline constexpr std::size_t DOCUMENTS_MEMOIRE = 100000000;

struct Document {
  std::string nom;
  std::string contenu;
  // The media type, such as "text/html".
  std::string sorte;
};

std::optional<std::string> type_document(const std::string& chemin);
std::string en_utf8(const std::string& contenu);
std::string page_texte(const std::string& titre, const std::string& texte);

class Documents {
 public:
  long ajouter(const std::filesystem::path& chemin);
  long garder(const std::string& nom, std::string contenu, const std::string& sorte = "text/html");
  std::optional<Document> lire(long numero) const;

 private:
  // Mutable so that the const lire can lock it.
  mutable std::mutex _verrou;
  std::map<long, Document> _docs;
  // The last number given; the first document gets 1.
  long _numero = 0;
};

}  // namespace qw
