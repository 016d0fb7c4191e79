#include "appariement/reglages/reglages_moteurs.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "appariement/configuration/choix_moteur.h"
#include "fenetre/installed_engines.h"
#include "xni/unicode.h"

namespace qovi::appariement {

namespace fs = std::filesystem;
using common3::XniFile;
using common3::XniValue;
using common3::xni::minuscules;
using common3::xni::trim;

namespace {

const std::string GENERAL = "general";
const std::string CLE_PROGRAMME = "program";

std::string brut(const XniFile& doc, const std::string& section, const std::string& cle) {
  return _texte(doc.get(section, cle, XniValue{}, true));
}
std::string general(const XniFile& doc, const std::string& cle) {
  return _texte(doc.get_value(GENERAL, cle));
}
std::string nettoye(std::string_view texte) { return std::string(trim(texte)); }

bool est_moteur(const XniFile& doc, const std::string& nom) {
  if (nom.empty()) return false;
  const auto commande = commande_moteur(doc, nom, true);
  return commande && !trim(*commande).starts_with("@");
}

// Sets a [general] switch only when it changed or is already written, so that the default keeps applying.
void ecrire_option(XniFile& doc, const std::string& cle, bool valeur, bool initial) {
  if (valeur != initial || doc.has_option(GENERAL, cle)) doc.set(GENERAL, cle, valeur ? "1" : "0");
}

void ecrire_ou_retirer(XniFile& doc, const std::string& section, const std::string& cle,
                       const std::string& texte) {
  const std::string valeur = nettoye(texte);
  if (!valeur.empty())
    doc.set(section, cle, valeur);
  else if (doc.has_option(section, cle))
    doc.remove_option(section, cle);
}

// Windows writes folders with backslashes.
fs::path chemin_posix(std::string texte) {
  std::replace(texte.begin(), texte.end(), '\\', '/');
  return fs::path(texte);
}

}  // namespace

std::vector<std::string> sections_moteur(const XniFile& source) {
  std::vector<std::string> noms;
  for (const auto& nom : source.sections()) {
    const std::string bas = minuscules(nom);
    if (nom.empty() || nom == INTEGRE || bas == "general" || bas == "var" || bas == "vars" || bas == "extra")
      continue;
    if (commande_moteur(source, nom, true)) noms.push_back(nom);
  }
  return noms;
}

std::string nom_moteur_valide(std::string_view saisi) {
  const std::string nom = nettoye(saisi);
  const std::string bas = minuscules(nom);
  const bool reserve = bas == "general" || bas == "var" || bas == "vars" || bas == "serveur_ffe";
  if (nom.empty() || reserve || nom.find_first_of("[]=#;\n") != std::string::npos)
    throw std::invalid_argument("Nom de moteur invalide : " + common3::xni::forme_citee(nom));
  return nom;
}

ReglagesMoteurs::ReglagesMoteurs(const XniFile& doc, fs::path xni, fs::path moteurs)
    : doc(doc), xni(std::move(xni)), moteurs(std::move(moteurs)) {
  for (const auto& nom : doc.sections()) {
    if (!est_moteur(doc, nom)) continue;
    reglages_.emplace_back(nom, Reglage{brut(doc, nom, CLE_PROGRAMME), *commande_moteur(doc, nom, true),
                                        brut(doc, nom, CLE_DEPARTAGES)});
  }
  const Reglage integre{"", MOTEUR_DEFAUT, ""};
  if (Reglage* r = trouver(INTEGRE))
    *r = integre;
  else
    reglages_.emplace_back(INTEGRE, integre);

  actuel = nettoye(general(doc, "engine"));
  if (!contient(actuel)) actuel = INTEGRE;
  std::string nom = nom_controle(doc);
  if (est_alias_interne(minuscules(nom)) && !contient(nom)) nom = INTEGRE;
  controle = contient(nom) ? nom : AUCUN_LIBELLE;

  apres_initial = !common3::est_faux(general(doc, "controle_appariement"));
  ouverture_initial = common3::est_vrai(general(doc, "controle_ouverture"));
  trou_initial = !common3::est_faux(general(doc, "garder_table_trou"));
  const std::string fixe = minuscules(nettoye(general(doc, "affichage_fixe")));
  for (const auto& [code, libelle] : AFFICHAGES_FIXE)
    if (code == fixe) fixe_initial = fixe;
}

const Reglage* ReglagesMoteurs::trouver(const std::string& nom) const {
  for (const auto& [n, r] : reglages_)
    if (n == nom) return &r;
  return nullptr;
}

Reglage* ReglagesMoteurs::trouver(const std::string& nom) {
  for (auto& [n, r] : reglages_)
    if (n == nom) return &r;
  return nullptr;
}

std::vector<std::string> ReglagesMoteurs::noms() const {
  std::vector<std::string> noms;
  for (const auto& [n, r] : reglages_) noms.push_back(n);
  return noms;
}

Reglage ReglagesMoteurs::reglage(const std::string& nom) const {
  const Reglage* r = trouver(nom);
  return r ? *r : Reglage{};
}

void ReglagesMoteurs::modifier(const std::string& nom, Reglage reglage) {
  if (Reglage* r = trouver(nom)) *r = std::move(reglage);
}

bool ReglagesMoteurs::ajouter(const std::string& nom) {
  if (contient(nom)) return false;
  reglages_.emplace_back(nom, Reglage{"", COMMANDE_NOUVEAU, ""});
  supprimes_.erase(nom);
  return true;
}

void ReglagesMoteurs::supprimer(const std::string& nom) {
  if (nom == INTEGRE) return;
  std::erase_if(reglages_, [&](const auto& p) { return p.first == nom; });
  supprimes_.insert(nom);
}

void ReglagesMoteurs::installer(const XniFile& source, const fs::path& chemin, const std::string& nom) {
  const fs::path dossier = xni.parent_path();
  std::string program = nettoye(brut(source, nom, CLE_PROGRAMME));
  std::error_code ec;
  if (!program.empty() && program.find("${") == std::string::npos && !chemin_posix(program).is_absolute() &&
      !fs::exists(dossier / chemin_posix(program), ec)) {
    const fs::path voisin = chemin.parent_path() / chemin_posix(program).filename();
    if (fs::is_regular_file(voisin, ec)) {
      const fs::path relatif = voisin.lexically_normal().lexically_relative(dossier.lexically_normal());
      program = relatif.empty() ? voisin.string() : relatif.string();
    }
  }
  Reglage r{program, commande_moteur(source, nom, true).value_or(""), brut(source, nom, CLE_DEPARTAGES)};
  if (Reglage* existant = trouver(nom))
    *existant = std::move(r);
  else
    reglages_.emplace_back(nom, std::move(r));

  std::vector<std::pair<std::string, XniValue>> autres;
  for (auto& [cle, valeur] : source.items(nom, true))
    if (cle != CLE_PROGRAMME && cle != CLE_COMMANDE && cle != ANCIENNE_CLE_COMMANDE && cle != CLE_DEPARTAGES)
      autres.emplace_back(cle, valeur);
  std::erase_if(autres_cles_, [&](const auto& p) { return p.first == nom; });
  autres_cles_.emplace_back(nom, std::move(autres));
  supprimes_.erase(nom);
  installes_.insert(nom);
}

std::string ReglagesMoteurs::chemin(const std::string& program, const std::string& moteur) const {
  if (program.empty()) return "";
  const std::string texte = doc.interpolate(program, moteur);
  if (texte.empty()) return texte;
  const fs::path p = chemin_posix(texte);
  if (p.is_absolute()) return texte;
  return (xni.parent_path() / p).lexically_normal().string();
}

fs::path ReglagesMoteurs::install_xni(const std::string& nom) const {
  std::vector<fs::path> candidats;
  const std::string program = nettoye(reglage(nom).program);
  if (!program.empty()) candidats.push_back(fs::path(chemin(program, nom)).parent_path() / "install.xni");
  try {
    for (const auto& f : app::fichiers_install(moteurs)) candidats.push_back(f);
  } catch (const std::exception&) {
    // An unlistable folder of shipped engines offers no candidate.
  }
  std::error_code ec;
  for (const auto& candidat : candidats) {
    if (!fs::is_regular_file(candidat, ec)) continue;
    try {
      const auto noms = sections_moteur(XniFile(candidat.string()));
      if (std::find(noms.begin(), noms.end(), nom) != noms.end()) return candidat;
    } catch (const std::exception&) {
      // An unreadable candidate is passed over.
    }
  }
  return {};
}

void ReglagesMoteurs::verifier(const std::string& moteur) const {
  if (moteur != INTEGRE && nettoye(reglage(moteur).commande).empty())
    throw std::invalid_argument("[" + moteur + "] : la commande est obligatoire");
}

void ReglagesMoteurs::enregistrer(XniFile& cible, const Choix& choix) const {
  cible.set(GENERAL, "engine", choix.moteur);
  cible.set(GENERAL, CLE_CONTROLE, contient(choix.controle) ? choix.controle : AUCUN);
  ecrire_option(cible, "controle_appariement", choix.apres, apres_initial);
  ecrire_option(cible, "controle_ouverture", choix.ouverture, ouverture_initial);
  ecrire_option(cible, "garder_table_trou", choix.trou, trou_initial);
  if (choix.fixe != fixe_initial || cible.has_option(GENERAL, "affichage_fixe"))
    cible.set(GENERAL, "affichage_fixe", choix.fixe);

  std::set<std::string> a_retirer = supprimes_;
  a_retirer.insert(installes_.begin(), installes_.end());
  for (const auto& nom : a_retirer)
    if (cible.has_section(nom)) cible.remove_section(nom);

  for (const auto& [nom, r] : reglages_) {
    if (nom == INTEGRE) continue;
    ecrire_ou_retirer(cible, nom, CLE_PROGRAMME, r.program);
    if (!nettoye(r.commande).empty()) {
      cible.set(nom, CLE_COMMANDE, nettoye(r.commande));
      if (cible.has_option(nom, ANCIENNE_CLE_COMMANDE)) cible.remove_option(nom, ANCIENNE_CLE_COMMANDE);
    }
    ecrire_ou_retirer(cible, nom, CLE_DEPARTAGES, r.departages);
    for (const auto& [n, autres] : autres_cles_)
      if (n == nom)
        for (const auto& [cle, valeur] : autres) cible.set(nom, cle, valeur);
  }
}

}  // namespace qovi::appariement
