#include "web/reseau/telechargements.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <system_error>

namespace common3::web {

namespace fs = std::filesystem;

namespace {

// The announced Content-Length, 0 when none; ErreurValeur when it is no integer.
std::int64_t longueur_annoncee(const Reponse& reponse) {
  auto valeur = reponse.entete("Content-Length");
  if (!valeur || valeur->empty()) return 0;
  std::int64_t n = 0;
  auto [fin, ec] = std::from_chars(valeur->data(), valeur->data() + valeur->size(), n);
  if (ec != std::errc() || fin != valeur->data() + valeur->size() || n < 0)
    throw ErreurValeur("Taille annoncée illisible : " + texte_pour_journal(*valeur));
  return n;
}

// Removes the temporary file of a download on every way out.
struct FichierProvisoire {
  fs::path chemin;
  ~FichierProvisoire() {
    std::error_code ec;
    fs::remove(chemin, ec);
  }
};

void creer_dossier(const fs::path& dossier) {
  std::error_code ec;
  fs::create_directories(dossier, ec);
  if (ec)
    throw ErreurEntreeSortie(
        fmt::format("Dossier impossible à créer : {} ({})", dossier.string(), ec.message()));
}

void ouvrir(std::ofstream& f, const fs::path& chemin) {
  f.open(chemin, std::ios::binary | std::ios::trunc);
  if (!f) throw ErreurEntreeSortie("Écriture impossible : " + chemin.string());
}

}  // namespace

void avancer(const Progression& progression, std::int64_t fait, std::int64_t total) {
  if (progression && !progression(fait, total)) throw Interruption();
}

fs::path telecharger(const std::string& url, const fs::path& chemin, const Progression& progression,
                     double delai) {
  fs::path dossier = chemin.parent_path();
  creer_dossier(dossier.empty() ? fs::path(".") : dossier);
  FichierProvisoire part{fs::path(chemin) += ".part"};

  std::ofstream f;
  std::int64_t fait = 0, total = 0;
  Requete requete{"GET", url, {}, std::nullopt, delai, static_cast<std::size_t>(PLAFOND_TELECHARGEMENT)};
  auto recevoir = [&](std::string_view bloc, const Reponse& entetes) {
    if (!f.is_open()) {
      total = longueur_annoncee(entetes);
      ouvrir(f, part.chemin);
    }
    if (!f.write(bloc.data(), static_cast<std::streamsize>(bloc.size())))
      throw ErreurEntreeSortie("Écriture impossible : " + part.chemin.string());
    fait += static_cast<std::int64_t>(bloc.size());
    avancer(progression, fait, total);
  };
  try {
    Reponse reponse = ClientHttp().envoyer(requete, recevoir);
    if (!f.is_open()) {  // an empty body: no block came
      total = longueur_annoncee(reponse);
      ouvrir(f, part.chemin);
    }
  } catch (const TransfertIncomplet&) {
    // the connection closed early: the check below says how much came
  }
  f.close();
  if (f.fail()) throw ErreurEntreeSortie("Écriture impossible : " + part.chemin.string());
  if (total != 0 && fait != total)
    throw ErreurEntreeSortie(fmt::format("Téléchargement incomplet ({} octets sur {})", fait, total));
  std::error_code ec;
  fs::rename(part.chemin, chemin, ec);
  if (ec)
    throw ErreurEntreeSortie(fmt::format("Écriture impossible : {} ({})", chemin.string(), ec.message()));
  return chemin;
}

std::string lire(const std::string& url, double delai, const Entetes& entetes) {
  Requete requete{"GET", url, entetes, std::nullopt, delai};
  return ClientHttp().envoyer(requete).corps;
}

std::string lire_page(const std::string& url, double delai, const std::string& encodage) {
  Requete requete{"GET", url, {}, std::nullopt, delai};
  Reponse reponse = ClientHttp().envoyer(requete);
  std::string annonce = charset(reponse.entete("Content-Type").value_or(""));
  return decoder_tolerant(reponse.corps, annonce.empty() ? encodage : annonce);
}

std::optional<InfosDistantes> infos_distantes(const std::string& url, double delai) {
  try {
    Reponse reponse = ClientHttp().envoyer(Requete{"HEAD", url, {}, std::nullopt, delai});
    InfosDistantes infos;
    infos.taille = longueur_annoncee(reponse);
    auto date = reponse.entete("Last-Modified");
    if (!date) return std::nullopt;
    time_t t = curl_getdate(date->c_str(), nullptr);
    if (t == -1) return std::nullopt;
    infos.date = static_cast<double>(t);
    return infos;
  } catch (const ErreurEntreeSortie&) {
    return std::nullopt;
  } catch (const ErreurValeur&) {
    return std::nullopt;
  }
}

}  // namespace common3::web
