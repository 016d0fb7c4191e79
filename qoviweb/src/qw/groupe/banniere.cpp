// The banner shared by the group: the most recent version, in group time, wins on every member.
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "groupe/groupe.h"
#include "groupe/reseau/signature.h"
#include "journal.h"
#include "web/reseau/http.h"
#include "xni/fichier.h"
#include "xni/unicode.h"

namespace qw::groupe {

namespace fs = std::filesystem;

namespace {

std::optional<double> date_fichier(const fs::path& chemin) {
  std::error_code ec;
  const auto date = fs::last_write_time(chemin, ec);
  if (ec) return std::nullopt;
  const auto systeme = std::chrono::file_clock::to_sys(date);
  return std::chrono::duration<double>(systeme.time_since_epoch()).count();
}

void dater_fichier(const fs::path& chemin, double secondes) {
  const auto systeme =
      std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::duration<double>(secondes)));
  std::error_code ec;
  fs::last_write_time(chemin, std::chrono::file_clock::from_sys(systeme), ec);
}

}  // namespace

std::optional<std::pair<std::string, double>> Groupe::_lire_annonce() const {
  const auto chemin = acces_.chemin_annonce();
  if (!chemin) return std::nullopt;
  std::ifstream f(*chemin, std::ios::binary);
  const auto date = date_fichier(*chemin);
  if (!f || !date) return std::pair<std::string, double>{};
  std::string octets(ANNONCE_COPIE_MAX, '\0');
  f.read(octets.data(), static_cast<std::streamsize>(octets.size()));
  octets.resize(static_cast<std::size_t>(f.gcount()));
  std::string_view vue = octets;
  if (vue.starts_with("\xEF\xBB\xBF")) vue.remove_prefix(3);
  auto texte =
      common3::xni::utf8_valide(vue) ? std::string(vue) : common3::web::decoder_tolerant(vue, "windows-1252");
  return std::pair{std::move(texte), *date};
}

Json Groupe::_annonce() const {
  const auto lue = _lire_annonce();
  if (!lue) return nullptr;
  return {{"texte", lue->first},
          {"active", acces_.annonce_active()},
          {"version", _version_annonce()},
          {"membre", moi.id}};
}

double Groupe::_version_annonce() const {
  std::lock_guard verrou(_verrou);
  // An edit of the file alone must spread too: its date counts, brought to group time.
  const auto chemin = acces_.chemin_annonce();
  const auto date = chemin ? date_fichier(*chemin) : std::nullopt;
  return std::max(version_active, date ? *date + ecart_groupe() : 0.0);
}

void Groupe::annonce_basculee() {
  std::lock_guard verrou(_verrou);
  version_active = heure();
  _enregistrer();
}

void Groupe::_reprendre_annonce(const Membre& m, const Json& a) {
  std::lock_guard verrou(_verrou);
  if (!a.is_object() || !a.contains("texte") || !a["texte"].is_string() || !a.contains("version") ||
      !a["version"].is_number())
    return;
  const auto version = a["version"].get<double>();
  const auto& texte = a["texte"].get_ref<const std::string&>();
  const bool active = a.contains("active") && a["active"].is_boolean() && a["active"].get<bool>();
  // A banner speaks for the member that sent it only.
  if (texte_de(a, "membre") != m.id) return;
  if (version <= _version_annonce()) return;
  // The banner is the arbiter's: a member that did not prove our referee password plants none.
  if (!m.fiable) {
    _signaler("annonce non prouvee " + m.id,
              fmt::format("Groupe : annonce de {} refusée : ce membre n'a pas prouvé le mot de passe arbitre",
                          texte_sur(m.nom)));
    return;
  }
  // A version from the future (a PC whose clock runs ahead) would never be replaced again: the bound
  // is our own clock, which no member moves.
  if (version > heure() + AVANCE_ANNONCE_MAX || version > horloge() + FENETRE_REJEU) {
    _signaler("annonce future " + m.id,
              fmt::format("Groupe : annonce de {} datée de {} s dans le futur (horloge en avance ?) : "
                          "refusée",
                          texte_sur(m.nom), std::llround(version - horloge())));
    return;
  }
  if (texte.size() > static_cast<std::size_t>(ANNONCE_COPIE_MAX)) return;
  const auto chemin = acces_.chemin_annonce();
  if (!chemin) return;
  try {
    acces_.sauver_annonce(fmt::format("reprise de {}", texte_sur(m.nom)));
    common3::xni::remplacer_fichier(chemin->string(), texte);
  } catch (const std::exception& e) {
    journal.erreur(fmt::format("Groupe : écriture de {} impossible ({})", chemin->string(), e.what()));
    return;
  }
  // The copy carries the version's date: it is then as recent as the original, not newer, and the
  // members do not take it back from one another round after round.
  dater_fichier(*chemin, version - ecart_groupe());
  version_active = version;
  acces_.definir_annonce_active(active);
  journal.info(fmt::format("Annonce reprise de {}", texte_sur(m.nom)));
  _enregistrer();
  if (sur_annonce) sur_annonce(active);
}

}  // namespace qw::groupe
