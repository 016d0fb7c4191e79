#include "web/federation/envois.h"

#include <fmt/format.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <mutex>

#include "fichiers.h"
#include "web/reseau/erreurs.h"
#include "xni/fichier.h"
#include "xni/unicode.h"

namespace common3::web::federation_uploads {

namespace fs = std::filesystem;

namespace {

std::mutex _verrou;

std::string _cle(const fs::path& chemin) {
  std::string texte = chemin.string();
  std::size_t sep = texte.find_last_of("/\\");
  return xni::minuscules(sep == std::string::npos ? texte : texte.substr(sep + 1));
}

Enregistrement _lire(const fs::path& fichier) {
  try {
    Enregistrement etat = Enregistrement::parse(xni::lire_octets(fichier.string()));
    if (etat.is_object() && etat.contains("ffe") && etat["ffe"].is_object()) return etat;
  } catch (const std::exception&) {
    // missing, unreadable or malformed: no record
  }
  return Enregistrement{{"ffe", Enregistrement::object()}};
}

std::string maintenant() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char texte[32];
  std::strftime(texte, sizeof texte, "%Y-%m-%dT%H:%M:%S", &local);
  return texte;
}

// One space per level, CR LF line ends, no line break after the last brace.
std::string texte_fichier(const Enregistrement& etat) {
  std::string json = etat.dump(1, ' ', false);
  std::string r;
  for (char c : json) {
    if (c == '\n') r += '\r';
    r += c;
  }
  return r;
}

void ecrire(const fs::path& fichier, const std::string& texte) {
  std::error_code ec;
  fs::create_directories(fichier.parent_path(), ec);
  if (ec)
    throw ErreurEntreeSortie(
        fmt::format("Dossier impossible à créer : {} ({})", fichier.parent_path().string(), ec.message()));
  fs::path temp = fichier.string() + "." + std::to_string(::getpid()) + ".tmp";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    if (!f || !f.write(texte.data(), static_cast<std::streamsize>(texte.size())) || !f.flush())
      throw ErreurEntreeSortie("Écriture impossible : " + temp.string());
  }
  fs::rename(temp, fichier, ec);
  if (ec)
    throw ErreurEntreeSortie(fmt::format("Écriture impossible : {} ({})", fichier.string(), ec.message()));
}

}  // namespace

fs::path _fichier_etat(const fs::path& chemin) {
  return fs::absolute(chemin).parent_path() / "out" / std::string(NOM_FICHIER);
}

std::optional<SignatureEnvoi> signature(const fs::path& chemin) {
  auto sig = common3::signature(chemin);
  if (!sig) return std::nullopt;
  return SignatureEnvoi{sig->mtime_ns, sig->taille};
}

std::optional<Enregistrement> dernier_envoi(const fs::path& chemin) {
  Enregistrement etat = _lire(_fichier_etat(chemin));
  auto it = etat["ffe"].find(_cle(chemin));
  if (it == etat["ffe"].end() || !it->is_object() || !it->contains("signature") ||
      !(*it)["signature"].is_array())
    return std::nullopt;
  return *it;
}

bool modifie(const fs::path& chemin) {
  auto envoi = dernier_envoi(chemin);
  if (!envoi) return true;
  auto actuelle = signature(chemin);
  const auto& notee = (*envoi)["signature"];
  if (!actuelle || notee.size() != 2) return true;
  for (std::size_t i = 0; i < 2; ++i) {
    if (!notee[i].is_number_integer() || notee[i].get<std::int64_t>() != (*actuelle)[i]) return true;
  }
  return false;
}

void noter_envoi(const fs::path& chemin, const std::optional<SignatureEnvoi>& sig, std::string_view par) {
  fs::path fichier = _fichier_etat(chemin);
  std::lock_guard g(_verrou);
  Enregistrement etat = _lire(fichier);
  Enregistrement enregistrement = Enregistrement::object();
  enregistrement["signature"] = sig ? Enregistrement::array({(*sig)[0], (*sig)[1]}) : Enregistrement();
  enregistrement["envoi"] = maintenant();
  enregistrement["par"] = std::string(par);
  etat["ffe"][_cle(chemin)] = std::move(enregistrement);
  ecrire(fichier, texte_fichier(etat));
}

}  // namespace common3::web::federation_uploads
