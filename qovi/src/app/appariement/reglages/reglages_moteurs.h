// The engine settings of qovi.xni while the options dialog edits them: the engines with their program,
// command and tie-break command, the engines deleted or copied from an installation file, and the
// [general] choices as read. Nothing reaches the document before `enregistrer`.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "appariement/configuration/constantes.h"
#include "xni_document.h"

namespace qovi::appariement {

// The built-in engine's name among the engines of the page.
inline const std::string INTEGRE = INTERNE;
inline const std::string AUCUN_LIBELLE = "Aucun";
// Settings of a new engine: the program in quotes, the round's file, its output after -p.
inline const std::string COMMANDE_NOUVEAU = "\"${program}\" \"%1\" -p \"%1.out\"";

// The three places of a game's line at a fixed table in the by-board edition, code then label.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 3> AFFICHAGES_FIXE = {{
    {"numero", "à son numéro de table"},
    {"initial", "à sa place initiale"},
    {"double", "aux deux endroits"},
}};

// Program, command line and tie-break command, raw as written.
struct Reglage {
  std::string program;
  std::string commande;
  std::string departages;
  bool operator==(const Reglage&) const = default;
};

// The engine sections of an installation file, in file order: a command, and a name that is none of
// general, var, vars, extra (any case) nor INTERNE.
std::vector<std::string> sections_moteur(const common3::XniFile& source);

// The name typed for a new engine, trimmed; std::invalid_argument "Nom de moteur invalide : '...'" when
// it is empty, holds one of [ ] = # ; or a line feed, or names another section of qovi.xni.
std::string nom_moteur_valide(std::string_view saisi);

// What the page shows when the arbiter saves.
struct Choix {
  std::string moteur;
  std::string controle;  // AUCUN_LIBELLE for none
  bool apres = true;
  bool ouverture = false;
  bool trou = true;
  std::string fixe = "numero";
};

class ReglagesMoteurs {
 public:
  // `doc` is read here and serves the references of the programs afterwards; it must outlive this object.
  // Relative programs start from the folder of `xni`; installation files lie under `moteurs`.
  ReglagesMoteurs(const common3::XniFile& doc, std::filesystem::path xni, std::filesystem::path moteurs);

  // The engines in their order, INTEGRE included.
  std::vector<std::string> noms() const;
  bool contient(const std::string& nom) const { return trouver(nom) != nullptr; }
  // The settings of `nom`; empty ones when it is not listed.
  Reglage reglage(const std::string& nom) const;
  // What the fields now show for `nom`, untrimmed.
  void modifier(const std::string& nom, Reglage reglage);

  // A new engine with the default command, at the end; true when it was not listed yet.
  bool ajouter(const std::string& nom);
  // Marks the engine's section for removal; the built-in engine stays.
  void supprimer(const std::string& nom);
  // Copies section `nom` of the installation file `source`, read from `chemin`; a new name comes last.
  void installer(const common3::XniFile& source, const std::filesystem::path& chemin, const std::string& nom);

  // The path a program text designates: references replaced in the context of `moteur`'s section, a
  // relative path joined to the folder of qovi.xni. Empty for an empty text.
  std::string chemin(const std::string& program, const std::string& moteur) const;
  // The installation file that describes `nom`: beside its program first, then the shipped engines'.
  std::filesystem::path install_xni(const std::string& nom) const;

  // std::invalid_argument "[nom] : la commande est obligatoire" when the engine shown has no command.
  void verifier(const std::string& moteur) const;
  // Writes the choices and the engine sections into `doc`; nothing else changes.
  void enregistrer(common3::XniFile& doc, const Choix& choix) const;

  // The [general] values as read.
  std::string actuel;
  std::string controle;  // a listed engine, or AUCUN_LIBELLE
  bool apres_initial = true;
  bool ouverture_initial = false;
  bool trou_initial = true;
  std::string fixe_initial = "numero";

  const common3::XniFile& doc;
  const std::filesystem::path xni;
  const std::filesystem::path moteurs;

 private:
  const Reglage* trouver(const std::string& nom) const;
  Reglage* trouver(const std::string& nom);

  std::vector<std::pair<std::string, Reglage>> reglages_;
  std::vector<std::pair<std::string, std::vector<std::pair<std::string, common3::XniValue>>>> autres_cles_;
  std::set<std::string> supprimes_;
  std::set<std::string> installes_;
};

}  // namespace qovi::appariement
