/*
 * Turns the engine settings of qovi.xni into the engine that pairs and the one that controls. A
 * name taken from [general] is tried as an alias of the in-process engine, then as a section,
 * whose command and program are resolved by commande_moteur and programme_moteur. The two choices
 * fail differently: moteur() throws an AppariementError for a section it cannot use, while
 * moteur_controle() answers none. The name, label and acceleration functions read the settings
 * again on their own and fall back to a fixed answer when that fails.
 */
#include "appariement/configuration/choix_moteur.h"

#include <algorithm>
#include <filesystem>

#include "appariement/configuration/mots.h"
#include "appariement/configuration/parametres.h"
#include "reference/referentiel_texte.h"
#include "reference/reglages_xni.h"

namespace qovi::appariement {

namespace fs = std::filesystem;
using common3::XniError;
using common3::XniFile;
using common3::XniValue;

namespace {

bool blanc(const std::string& s) { return db::sans_espaces(s).empty(); }

// The reason goes into the name after " (", which is where nom_moteur() cuts, so changing this
// form means changing that cut.
Moteur defaut(const std::string& raison) {
  return {INTERNE + " (défaut : " + raison + ")", MOTEUR_DEFAUT, {}};
}

std::optional<std::string> output_de(const XniFile& doc, const std::string& section) {
  auto v = doc.get_value(section, "output");
  if (v.is_absent()) return std::nullopt;
  return _texte(v);
}

// A section that names the in-process engine by an alias, when no section bears that name.
bool alias_sans_section(const XniFile& doc, const std::string& nom) {
  // The alias is compared in lower case but the section as written: "Interne" with a section
  // [Interne] uses that section's command, and without one it means the in-process engine.
  return est_alias_interne(db::minuscules(nom)) && !doc.has_section(nom);
}

Moteur moteur_du_fichier(const XniFile& doc) {
  const auto nom = db::sans_espaces(_texte(doc.get_value("general", "engine")));
  if (nom.empty()) return defaut("[general] engine absent");
  if (alias_sans_section(doc, nom)) return {INTERNE, MOTEUR_DEFAUT, {}};
  if (!doc.has_section(nom)) return defaut("section [" + nom + "] absente");
  auto commande = commande_moteur(doc, nom);
  if (!commande || blanc(*commande))
    throw AppariementError("Entrée [" + nom + "] " + CLE_COMMANDE + " absente de " + app_xni().string());
  // A section without a program is accepted, as the command may name its executable itself; only a
  // program that is given has to exist.
  auto programme = programme_moteur(doc, nom);
  if (programme && !fs::is_regular_file(*programme))
    throw AppariementError("[" + nom + "] program : fichier introuvable\n" + *programme);
  return {nom, db::sans_espaces(*commande), output_de(doc, nom)};
}

std::optional<Moteur> controle_du_fichier(const XniFile& doc) {
  const auto nom = nom_controle(doc);
  if (nom.empty() || db::minuscules(nom) == AUCUN) return std::nullopt;
  if (alias_sans_section(doc, nom)) return Moteur{INTERNE, MOTEUR_DEFAUT, {}};
  if (!doc.has_section(nom)) return std::nullopt;
  auto commande = commande_moteur(doc, nom);
  auto programme = programme_moteur(doc, nom);
  if (!commande || blanc(*commande) || (programme && !fs::is_regular_file(*programme))) return std::nullopt;
  // nom_moteur() drops what follows " (", so a main engine "b (x)" also rules out a control "b".
  // The alias case returned earlier, which lets INTERNE control itself.
  if (nom == nom_moteur()) return std::nullopt;
  return Moteur{nom, db::sans_espaces(*commande), output_de(doc, nom)};
}

}  // namespace

std::string _texte(const XniValue& v) {
  if (v.is_absent() || v.is_list() || v.is_dict()) return "";
  return v.is_text() ? v.text() : common3::to_text(v);
}

AppariementError _erreur_xni(const XniError& e) {
  return AppariementError(app_xni().string() + " :\n" + e.what());
}

std::optional<XniFile> _ouvrir_xni() {
  const auto chemin = app_xni();
  if (!db::reglages_presents(chemin)) return std::nullopt;
  return db::lire_reglages(chemin);
}

std::optional<std::string> commande_moteur(const XniFile& doc, const std::string& section, bool raw,
                                           const Cles& cles) {
  for (const auto& cle : cles) {
    auto v = raw ? doc.get(section, cle, XniValue{}, true) : doc.get_value(section, cle);
    // A blank or non-text value passes to the next key: with "engine_cmd =" empty and "command =
    // ancien %1", the older key gives the command.
    if (!v.is_text() || blanc(v.text())) continue;
    if (raw) return v.text();
    auto commande = v.text();
    auto brut = doc.get_value(section, "program");
    if (brut.is_text() && !blanc(brut.text())) {
      const auto programme = db::sans_espaces(brut.text());
      // The program is searched in the command as it is spelled in the settings, backslashes
      // included, so this must use the trimmed raw value and not the resolved path.
      if (!fs::path(programme).is_absolute())
        commande = remplacer(commande, programme, programme_moteur(doc, section).value_or(programme));
    }
    return commande;
  }
  return std::nullopt;
}

std::optional<std::string> programme_moteur(const XniFile& doc, const std::string& section) {
  auto v = doc.get_value(section, "program");
  if (!v.is_text() || blanc(v.text())) return std::nullopt;
  auto programme = db::sans_espaces(v.text());
  if (fs::path(programme).is_absolute()) return programme;
  // Settings written on Windows separate folders with backslashes.
  std::replace(programme.begin(), programme.end(), '\\', '/');
  // Purely textual: "../engine/x.jar" from /a/b gives /a/engine/x.jar, whether or not the file
  // exists.
  return (app_xni().parent_path() / programme).lexically_normal().string();
}

Moteur moteur() {
  try {
    auto doc = _ouvrir_xni();
    return doc ? moteur_du_fichier(*doc) : defaut("qovi.xni absent");
  } catch (const XniError& e) {
    throw _erreur_xni(e);
  }
}

std::string nom_controle(const XniFile& doc) {
  // An absent key means the default control engine, while a key left blank gives an empty name,
  // which turns the control off.
  if (!doc.has_option("general", CLE_CONTROLE)) return CONTROLE_DEFAUT;
  return db::sans_espaces(_texte(doc.get_value("general", CLE_CONTROLE)));
}

std::optional<Moteur> moteur_controle() {
  try {
    auto doc = _ouvrir_xni();
    return doc ? controle_du_fichier(*doc) : std::nullopt;
  } catch (const XniError&) {
    return std::nullopt;
  } catch (const AppariementError&) {
    return std::nullopt;
  }
}

std::string nom_moteur() {
  try {
    const auto nom = moteur().nom;
    // "INTERNE (défaut : qovi.xni absent)" becomes "INTERNE"; without " (" find gives npos and the
    // whole name is kept.
    return nom.substr(0, nom.find(" ("));
  } catch (const AppariementError&) {
    return "?";
  }
}

std::string libelle_moteurs() {
  auto controle = moteur_controle();
  return controle ? nom_moteur() + " / " + controle->nom : nom_moteur();
}

std::string format_acceleration(const std::string& nom, const std::string& commande) {
  std::string valeur;
  // The in-process engine never takes the setting, even if a section [INTERNE] has one; its form
  // follows from the command alone.
  if (nom != INTERNE) {
    try {
      if (auto doc = _ouvrir_xni())
        valeur = db::majuscules(db::sans_espaces(_texte(doc->get_value(nom, "acceleration"))));
    } catch (const std::exception&) {
      valeur.clear();
    }
  }
  // An unknown word such as "OUI" matches none of these and is treated like a missing setting:
  // "250" for a command starting with "@", "XXA" for the others.
  for (const char* forme : {"250", "XXA", "NON", "BAKU"})
    if (valeur == forme) return valeur;
  return commande.starts_with("@") ? "250" : "XXA";
}

}  // namespace qovi::appariement
