#include "groupe/fichier_etat.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <tuple>

#include <fmt/format.h>

#include "groupe/reseau/signature.h"
#include "xni/texte.h"
#include "xni_document.h"

namespace qw::groupe {

namespace {

constexpr auto COMMENTAIRE = "# Groupe de serveurs qoviweb de cet événement (écrit par qoviweb).";

std::vector<std::string> couper(const std::string& texte, char separateur) {
  std::vector<std::string> r;
  std::string morceau;
  std::istringstream flux(texte);
  while (std::getline(flux, morceau, separateur)) r.push_back(morceau);
  if (!texte.empty() && texte.back() == separateur) r.emplace_back();
  return r;
}

std::optional<double> reel(const std::string& texte) {
  double v = 0.0;
  const auto [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), v);
  if (texte.empty() || ec != std::errc() || fin != texte.data() + texte.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

std::string texte(const common3::XniFile& doc, const std::string& section, const std::string& cle) {
  const auto v = doc.get(section, cle, common3::XniValue{}, true);
  if (v.is_absent()) return {};
  return v.is_text() ? v.text() : common3::to_text(v);
}

std::string sans_point_virgule(std::string nom) {
  for (auto& c : nom)
    if (c == ';') c = ',';
  return nom;
}

}  // namespace

std::string ligne_membre(const Membre& m) {
  std::string tags;
  for (const auto& t : m.tags()) tags += (tags.empty() ? "" : ",") + sans_point_virgule(nom_propre(t));
  return fmt::format("{};{};{};{};{:.3f};{};{}", m.id, sans_point_virgule(nom_propre(m.nom)),
                     adresse_valide(m.adresse) ? m.adresse : "", tags, m.entree,
                     cle_identite_valide(m.cle) ? m.cle : "",
                     cle_identite_valide(m.chiffrement) ? m.chiffrement : "");
}

std::optional<Membre> lire_ligne_membre(const std::string& ligne) {
  const auto champs = couper(ligne, ';');
  if (champs.size() < 5 || champs.size() > 7 || !id_valide(champs[0])) return std::nullopt;
  for (std::size_t i = 5; i < champs.size(); ++i)
    if (!champs[i].empty() && !cle_identite_valide(champs[i])) return std::nullopt;
  if (!champs[2].empty() && !adresse_valide(champs[2])) return std::nullopt;
  const auto entree = reel(champs[4]);
  if (!entree) return std::nullopt;
  Membre m(champs[0], nom_propre(champs[1]), champs[2]);
  m.entree = *entree;
  if (champs.size() >= 6) m.cle = champs[5];
  if (champs.size() == 7) m.chiffrement = champs[6];
  if (!champs[3].empty())
    for (const auto& tag : couper(champs[3], ',')) m.tournois.push_back({{"tag", tag}});
  return m;
}

namespace {

// A voucher is kept only under a member id and a text the file can hold: one spoilt by hand, or a
// join reply's text the format cannot quote, would otherwise make every later save fail.
bool parrainage_gardable(const std::string& parrain, const std::string& admission) {
  return id_valide(parrain) && enregistrable(admission);
}

}  // namespace

std::optional<EtatGroupe> lire_etat_groupe(const std::string& chemin) {
  common3::XniFile doc;
  doc.read(chemin);
  EtatGroupe etat;
  etat.id = texte(doc, "groupe", "id");
  if (!id_valide(etat.id)) return std::nullopt;
  etat.nom = texte(doc, "groupe", "nom");
  etat.code = texte(doc, "groupe", "code");
  etat.code_precedent = texte(doc, "groupe", "code_precedent");
  etat.moi.id = texte(doc, "membre", "id");
  if (!id_valide(etat.moi.id)) etat.moi.id = nouvel_id();
  etat.moi.nom = nom_propre(texte(doc, "membre", "nom"));
  etat.moi.adresse = texte(doc, "membre", "adresse");
  if (!adresse_valide(etat.moi.adresse)) etat.moi.adresse.clear();
  etat.moi.entree = reel(texte(doc, "membre", "entree")).value_or(0.0);
  etat.moi.etat = std::string(EN_LIGNE);
  // A companion without a key (a file from before keys, or spoilt) makes one: the members that knew
  // it refuse its requests until it joins again, which is the safe side.
  etat.cle_privee = texte(doc, "membre", "cle");
  etat.moi.cle = cle_publique(etat.cle_privee);
  if (etat.moi.cle.empty()) std::tie(etat.cle_privee, etat.moi.cle) = nouvelle_identite();
  etat.moi.chiffrement = cle_chiffrement(etat.cle_privee);
  if (const auto p = texte(doc, "membre", "parrain"), a = texte(doc, "membre", "admission");
      parrainage_gardable(p, a))
    std::tie(etat.parrain, etat.admission) = std::pair(p, a);
  const auto liste = doc.get("membres", "liste", common3::XniValue{}, true);
  const auto lignes = liste.is_list()   ? liste.texts()
                      : liste.is_text() ? couper(liste.text(), '\n')
                                        : std::vector<std::string>{};
  for (const auto& ligne : lignes) {
    auto m = lire_ligne_membre(ligne);
    if (!m || m->id == etat.moi.id) continue;
    const bool double_ = std::any_of(etat.membres.begin(), etat.membres.end(),
                                     [&](const Membre& autre) { return autre.id == m->id; });
    if (!double_) etat.membres.push_back(std::move(*m));
  }
  etat.version_active = reel(texte(doc, "annonce", "version_active")).value_or(0.0);
  return etat;
}

bool enregistrable(std::string_view texte) {
  try {
    common3::xni::format_value(texte);
    return true;
  } catch (const common3::XniError&) {
    return false;
  }
}

void ecrire_etat_groupe(const std::string& chemin, const EtatGroupe& etat) {
  common3::XniFile doc;
  doc.read_string(std::string(COMMENTAIRE) + "\n");
  doc.set("groupe", "id", etat.id);
  doc.set("groupe", "nom", etat.nom);
  doc.set("groupe", "code", etat.code);
  if (!etat.code_precedent.empty()) doc.set("groupe", "code_precedent", etat.code_precedent);
  doc.set("membre", "id", etat.moi.id);
  doc.set("membre", "nom", nom_propre(etat.moi.nom));
  doc.set("membre", "adresse", adresse_valide(etat.moi.adresse) ? etat.moi.adresse : "");
  doc.set("membre", "entree", fmt::format("{:.3f}", etat.moi.entree));
  doc.set("membre", "cle", etat.cle_privee);
  if (parrainage_gardable(etat.parrain, etat.admission)) {
    doc.set("membre", "parrain", etat.parrain);
    doc.set("membre", "admission", etat.admission);
  }
  std::vector<std::string> lignes;
  for (const auto& m : etat.membres) lignes.push_back(ligne_membre(m));
  doc.set("membres", "liste", common3::XniValue(lignes));
  doc.set("annonce", "version_active", fmt::format("{:.3f}", etat.version_active));
  // The group code is the key to the group: the file is for this user only.
  doc.save(chemin, "", 0600);
}

}  // namespace qw::groupe
