// The model file store of the data folder, one design for every kind of model: a kind gives its
// file name, section prefix, format number, built-in models and the reader and writer of one
// model's section; the kind's module offers these operations under its own names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/ordered_map.hpp>

#include "reference/qovidata.h"
#include "xni/unicode.h"
#include "xni_document.h"

namespace qovi::db::modeles {

// Name -> model, in the order names were first met.
template <class M>
using Ensemble = nlohmann::ordered_map<std::string, M>;

template <class M>
struct Genre {
  std::string_view fichier;
  std::string_view prefixe;
  std::int64_t format;
  const Ensemble<M>& (*predefinis)();
  M (*lire_modele)(const common3::XniFile& doc, const std::string& section);
  void (*ecrire_modele)(common3::XniFile& doc, const M& m);
  std::string (*normaliser)(std::string_view nom);
  std::string_view repli;  // stem of a name that leaves nothing
};

std::filesystem::path chemin_dans_donnees(const std::filesystem::path& xni, std::string_view fichier);
// Not empty once trimmed, and nothing that would break a section header.
bool nom_possible(std::string_view nom);
// The normalised name with every run of other characters than A-Z a-z 0-9 _ - made one "_".
std::string tige(std::string_view normalise, std::string_view repli);
// The error of a name refused on saving.
std::invalid_argument nom_refuse(std::string_view nom);

template <class M>
bool nom_valide(const Genre<M>& g, std::string_view nom) {
  return nom_possible(nom) && g.predefinis().count(std::string(common3::xni::trim(nom))) == 0;
}

template <class M>
Ensemble<M> lire_fichier(const Genre<M>& g, const std::filesystem::path& chemin) {
  Ensemble<M> r;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(chemin, ec)) return r;
  const common3::XniFile doc(chemin.string());
  for (const std::string& section : doc.sections()) {
    if (!section.starts_with(g.prefixe)) continue;
    M m = g.lire_modele(doc, section);
    if (m.nom.empty()) continue;
    std::string nom = m.nom;
    r[std::move(nom)] = std::move(m);
  }
  return r;
}

template <class M>
Ensemble<M> lire(const Genre<M>& g, const std::filesystem::path& xni) {
  return lire_fichier(g, chemin_dans_donnees(xni, g.fichier));
}

template <class M>
Ensemble<M> tous(const Genre<M>& g, const std::filesystem::path& xni) {
  Ensemble<M> r = g.predefinis();
  try {
    for (auto& [nom, m] : lire(g, xni)) {
      if (nom_valide(g, nom)) r[nom] = std::move(m);
    }
  } catch (const std::exception&) {
    return g.predefinis();
  }
  return r;
}

template <class M>
void enregistrer(const Genre<M>& g, const std::filesystem::path& xni, const M& modele) {
  if (!nom_valide(g, modele.nom)) throw nom_refuse(modele.nom);
  qovidata::modifier(
      chemin_dans_donnees(xni, g.fichier), [&](common3::XniFile& doc) { g.ecrire_modele(doc, modele); },
      g.format);
}

template <class M>
void supprimer(const Genre<M>& g, const std::filesystem::path& xni, std::string_view nom) {
  const std::string section = std::string(g.prefixe) + std::string(nom);
  qovidata::modifier(
      chemin_dans_donnees(xni, g.fichier),
      [&](common3::XniFile& doc) {
        if (doc.has_section(section)) doc.remove_section(section);
      },
      g.format);
}

template <class M>
void exporter(const Genre<M>& g, const M& modele, const std::filesystem::path& chemin) {
  common3::XniFile doc;
  doc.set("general", "format", std::to_string(g.format));
  g.ecrire_modele(doc, modele);
  qovidata::ecrire_texte(chemin, doc.dumps());
}

template <class M>
std::string slug(const Genre<M>& g, std::string_view nom) {
  return tige(g.normaliser(nom), g.repli);
}

}  // namespace qovi::db::modeles
