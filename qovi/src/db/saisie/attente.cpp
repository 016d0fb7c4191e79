#include "saisie/attente.h"

#include <fmt/format.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <system_error>

#include "brislog/liaison/rendezvous.h"
#include "xni/fichier.h"

namespace qovi::db::saisies {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

std::function<fs::path()> dossier_attente = [] { return fs::path(); };

namespace {

// FNV-1a: the same name for the same path in every run and build.
std::uint64_t empreinte(const std::string& texte) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : texte) h = (h ^ c) * 1099511628211ull;
  return h;
}

ordered_json entier(const std::optional<int>& v) { return v ? ordered_json(*v) : ordered_json(); }
ordered_json texte(const std::optional<std::string>& v) { return v ? ordered_json(*v) : ordered_json(); }

std::optional<int> entier_lu(const ordered_json& ligne, const char* cle) {
  const auto it = ligne.find(cle);
  return it != ligne.end() && it->is_number_integer() ? std::optional<int>(it->get<int>()) : std::nullopt;
}

std::optional<std::string> texte_lu(const ordered_json& ligne, const char* cle) {
  const auto it = ligne.find(cle);
  return it != ligne.end() && it->is_string() ? std::optional<std::string>(it->get<std::string>())
                                              : std::nullopt;
}

ordered_json en_json(const LigneEnAttente& l) {
  const EntreeJournal& e = l.entree;
  return {{"source", l.source},       {"date", texte(e.date)},    {"action", e.action},
          {"texte", e.texte},         {"ronde", entier(e.ronde)}, {"table", entier(e.table)},
          {"blanc", entier(e.blanc)}, {"noir", entier(e.noir)},   {"avant", texte(e.avant)},
          {"apres", texte(e.apres)}};
}

std::optional<LigneEnAttente> lue(const ordered_json& ligne) {
  if (!ligne.is_object()) return std::nullopt;
  auto source = texte_lu(ligne, "source");
  auto action = texte_lu(ligne, "action");
  auto texte_ligne = texte_lu(ligne, "texte");
  if (!source || !action || !texte_ligne) return std::nullopt;
  return LigneEnAttente{{.action = *action,
                         .texte = *texte_ligne,
                         .ronde = entier_lu(ligne, "ronde"),
                         .table = entier_lu(ligne, "table"),
                         .blanc = entier_lu(ligne, "blanc"),
                         .noir = entier_lu(ligne, "noir"),
                         .avant = texte_lu(ligne, "avant"),
                         .apres = texte_lu(ligne, "apres"),
                         .date = texte_lu(ligne, "date")},
                        *source,
                        true};
}

}  // namespace

std::string cle_attente(const fs::path& tournoi) { return fs::absolute(tournoi).lexically_normal().string(); }

std::optional<fs::path> fichier_attente(const fs::path& tournoi) {
  const fs::path dossier = dossier_attente();
  if (dossier.empty()) return std::nullopt;
  const fs::path chemin = cle_attente(tournoi);
  return dossier / "journal_en_attente" /
         fmt::format("{}-{:016x}.json", chemin.stem().string(), empreinte(chemin.string()));
}

std::vector<LigneEnAttente> lire_attente(const fs::path& tournoi) {
  const auto fichier = fichier_attente(tournoi);
  std::error_code ec;
  if (!fichier || !fs::exists(*fichier, ec)) return {};
  std::vector<LigneEnAttente> lignes;
  try {
    const auto contenu = ordered_json::parse(common3::xni::lire_octets(fichier->string()));
    // Another path whose name collides: not this tournament's lines.
    if (!contenu.is_object() || contenu.value("tournoi", "") != cle_attente(tournoi)) return {};
    for (const auto& ligne : contenu.value("lignes", ordered_json::array()))
      if (auto l = lue(ligne)) lignes.push_back(std::move(*l));
  } catch (const std::exception&) {
    return {};
  }
  return lignes;
}

void ecrire_attente(const fs::path& tournoi, const std::vector<LigneEnAttente>& lignes) {
  const auto fichier = fichier_attente(tournoi);
  if (!fichier) return;
  if (lignes.empty()) {
    std::error_code ec;
    if (!fs::remove(*fichier, ec) && ec) throw std::system_error(ec, "suppression de " + fichier->string());
    return;
  }
  ordered_json contenu = {{"tournoi", cle_attente(tournoi)}, {"lignes", ordered_json::array()}};
  for (const auto& l : lignes) contenu["lignes"].push_back(en_json(l));
  common3::creer_dossier_prive(fichier->parent_path());
  common3::xni::remplacer_fichier_prive(fichier->string(),
                                        contenu.dump(1, ' ', false, ordered_json::error_handler_t::replace));
}

}  // namespace qovi::db::saisies
