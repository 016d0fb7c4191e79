#include "reference/options_qovi.h"

#include <algorithm>
#include <exception>

#include "brislog/liaison/rendezvous.h"
#include "reference/reglages_xni.h"
#include "xni/unicode.h"

namespace qovi::db {

namespace {

const std::string GENERAL = "general";

std::map<std::string, common3::XniValue> lire_general(const std::filesystem::path& chemin) {
  std::map<std::string, common3::XniValue> valeurs;
  try {
    const common3::XniFile doc = lire_reglages(chemin);
    if (!doc.has_section(GENERAL)) return valeurs;
    for (const auto& cle : doc.options(GENERAL)) valeurs.emplace(cle, doc.get_value(GENERAL, cle));
  } catch (const std::exception&) {
    // Unreadable, not UTF-8 or malformed: every option takes its default until the file changes.
    valeurs.clear();
  }
  return valeurs;
}

}  // namespace

std::shared_ptr<const OptionsQovi::Instantane> OptionsQovi::instantane(
    const SignatureReglages& actuelle) const {
  {
    std::lock_guard garde(mutex_);
    if (instantane_->signature == actuelle) return instantane_;
  }
  // Parsed outside the lock: a slow disk must not hold up the other threads' queries.
  auto nouveau = std::make_shared<const Instantane>(Instantane{actuelle, lire_general(chemin)});
  std::lock_guard garde(mutex_);
  instantane_ = nouveau;
  return nouveau;
}

std::optional<std::string> OptionsQovi::valeur(const std::string& cle) const {
  const auto sig = signature_reglages(chemin);
  if (!sig.programme && !sig.utilisateur) return std::nullopt;
  const auto courant = instantane(sig);
  auto it = courant->valeurs.find(cle);
  if (it == courant->valeurs.end()) return std::nullopt;
  const common3::XniValue& v = it->second;
  if (v.is_absent() || v.is_list() || v.is_dict()) return std::nullopt;
  return std::string(common3::xni::trim(common3::to_text(v)));
}

bool OptionsQovi::garder_table_trou() const {
  return !common3::est_faux(valeur("garder_table_trou").value_or(""));
}

bool OptionsQovi::indicateur() const {
  auto texte = valeur("indicateur");
  // The option's former name still counts when the new key says nothing.
  if (!texte || texte->empty()) texte = valeur("indiquer_menu");
  return !common3::est_faux(texte.value_or(""));
}

bool OptionsQovi::controle_appariement() const {
  return !common3::est_faux(valeur("controle_appariement").value_or(""));
}

bool OptionsQovi::controle_ouverture() const {
  return common3::est_vrai(valeur("controle_ouverture").value_or(""));
}

std::string OptionsQovi::niveau_visionneuse() const {
  return common3::niveau_valide(valeur("niveau_visionneuse").value_or(""));
}

std::string OptionsQovi::affichage_fixe() const {
  // With continuous numbering a board's initial place means nothing.
  if (!garder_table_trou()) return std::string(AFFICHAGES_FIXE[0]);
  const std::string choix = common3::xni::minuscules(valeur("affichage_fixe").value_or(""));
  const bool connu =
      std::find(AFFICHAGES_FIXE.begin(), AFFICHAGES_FIXE.end(), choix) != AFFICHAGES_FIXE.end();
  return connu ? choix : std::string(AFFICHAGES_FIXE[0]);
}

}  // namespace qovi::db
