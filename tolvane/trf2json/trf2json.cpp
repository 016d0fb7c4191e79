#include "trf2json/trf2json.h"

#include "commun/caracteres.h"

#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "trf/json.h"
#include "trf/text/reader.h"

namespace tolvane {

namespace {

constexpr std::string_view format_document = "tolvane-chessjson";
constexpr int version_document = 1;

// Status codes of a failed conversion.
constexpr int fichier_illisible = 401;
constexpr int trf_invalide = 402;

std::string lire_fichier(const std::string& chemin) {
  std::ifstream in(chemin, std::ios::binary);
  std::string texte{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.is_open() || in.bad()) throw Erreur(fmt::format("fichier illisible : {}", chemin));
  return texte;
}

}  // namespace

void trf2json::parse_file(const std::string& source, bool est_chemin, bool en_caracteres) {
  chessjson = Json::object();
  chessjson["status"] = {{"code", 0}};
  std::string texte;
  try {
    texte = est_chemin ? lire_fichier(source) : source;
  } catch (const std::exception& e) {
    chessjson["status"] = {{"code", fichier_illisible}, {"error", e.what()}};
    return;
  }
  try {
    const auto document = matchloom::trf::ReadString(texte);
    auto tournoi = matchloom::trf::ToJSON(document);
    // The reader keeps the bytes of a file that is not UTF-8: one Latin-1 character each.
    if (!en_caracteres || !matchloom::trf::IsUTF8(texte)) textes_vers_utf8(tournoi);
    chessjson["format"] = format_document;
    chessjson["version"] = version_document;
    chessjson["tournament"] = std::move(tournoi);
  } catch (const std::exception& e) {
    chessjson = {{"status", {{"code", trf_invalide}, {"error", fmt::format("TRF invalide : {}", e.what())}}}};
  }
}

matchloom::trf::Document lire_chessjson(const Json& chessjson) {
  if (!chessjson.is_object() || chessjson.value("format", "") != format_document) {
    throw Erreur("document JSON non reconnu : format « tolvane-chessjson » attendu");
  }
  if (chessjson.value("version", 0) != version_document) {
    throw Erreur(fmt::format("version de document non prise en charge : {}", chessjson.value("version", 0)));
  }
  if (!chessjson.contains("tournament")) throw Erreur("document JSON sans tournoi");
  try {
    auto tournoi = chessjson["tournament"];
    textes_vers_un_octet(tournoi);
    return matchloom::trf::DocumentFromJSON(tournoi);
  } catch (const std::exception& e) {
    throw Erreur(fmt::format("tournoi illisible : {}", e.what()));
  }
}

}  // namespace tolvane
