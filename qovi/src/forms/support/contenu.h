// What the support archive holds, without the toolkit: the members gathered from the program's files,
// each settings file stripped of every password and key first, and the zip written from them.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qovi::forms::support {

// Names of the secrets masked in a member (never their values), for the archive's summary.
using Masques = std::set<std::string>;

struct Membre {
  std::string nom;  // path inside the zip
  std::string contenu;
  Masques masques;
};

// The member's line in the summary: its path, and what was masked in it.
std::string ligne_membre(const Membre& m);

// Whether a setting's name is that of a secret (password, key, token...): its value never leaves.
bool nom_secret(std::string_view nom);
// A text (log line, setting's value) with the secrets it carries in known forms masked by "***": the
// password of a URL ("https://user:***@host"), the value of a secret name in "name=value", "name: value",
// "name": "value", "--name value" and '--name "value"', "<name>value</name>", "name<TAB>value", a list
// block and connection strings ("PWD=***", "Pwd={***}"), the token after an authorization's scheme
// ("Authorization: Bearer ***").
std::string masquer_valeurs(std::string_view texte, Masques* masques = nullptr);
// An XNI text with the value of every secret setting emptied (a multi-line value or a list whole, a
// secret item of a dict), then masquer_valeurs; none when the text is not XNI (it cannot be stripped).
std::optional<std::string> xni_sans_secrets(std::string_view texte, Masques* masques = nullptr);
// A JSON text with every secret member removed, at any depth, and masquer_valeurs on every text;
// std::invalid_argument when unreadable.
std::string json_sans_secrets(std::string_view texte, Masques* masques = nullptr);

// Masks the INFO rows of a tournament file (a copy: it is rewritten) by the same rule: a row whose
// variable is a secret's name emptied, the others through masquer_valeurs. Every table, view and trigger
// that is not the tournament's own is dropped from the copy first (a table named "table « X »" in the
// result): what another program stored there may be anything.
Masques masquer_info(const std::filesystem::path& copie);

// The files of the program that exist: logs ("journaux/"), the crash trace, qovi.xni and config.json
// without secrets ("reglages/"), and "version.txt" (`version`: the program's version and platform).
// What cannot be joined is said in `remarques`.
std::vector<Membre> membres_programme(const std::string& version, std::vector<std::string>& remarques);

// Writes the zip at `cible` (replaced when there); std::runtime_error with libzip's reason.
void ecrire_zip(const std::filesystem::path& cible, const std::vector<Membre>& membres);

}  // namespace qovi::forms::support
