/*
 * Answers what is shown, tested and sorted for one row of an event, whose two halves, the presence
 * and the registration, may each be missing. The player's card comes from the presence first, else
 * from the copy kept in the registration, and the column texts and code checks read that card.
 * Tests that compare the two halves answer no, or an empty text, when either is absent. Sort keys,
 * name lists and free fields are worked out by functions outside the class.
 */
#include "event_players/lignes/lignes.h"

#include <fmt/format.h>

#include <algorithm>

#include "affectation/affectation.h"
#include "inscriptions/nettoyage.h"
#include "reference/referentiel_texte.h"
#include "registre/identite/identite.h"
#include "registre/rapprochement/places_main.h"
#include "tournoi/listes/attributs.h"
#include "tournoi/listes/constantes.h"

namespace qovi::forms::event_players {

namespace {

// Runs of white space, line breaks included, made one blank; none at either end.
std::string une_ligne(std::string_view s) {
  std::string r;
  bool blanc = false;
  for (char c : s) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      blanc = true;
      continue;
    }
    // The blank is written only when another character follows, so " a \n b " gives "a b" with
    // nothing at either end.
    if (blanc && !r.empty()) r += ' ';
    blanc = false;
    r += c;
  }
  return r;
}

// "007" gives "7" and "000" gives an empty text, so a code made of zeros alone counts as no code
// in ecart_code.
std::string sans_zeros(std::string s) {
  const auto debut = s.find_first_not_of('0');
  return debut == std::string::npos ? std::string() : s.substr(debut);
}

// A map entry as text: strings as they are, other scalars written out, nothing for null.
std::string texte_carte(const reg::Carte& carte, std::string_view cle) {
  if (!carte.is_object()) return {};
  const auto it = carte.find(cle);
  if (it == carte.end() || it->is_null()) return {};
  return it->is_string() ? it->get<std::string>() : it->dump();
}

// False for null, false, 0, and an empty string, array or object. The text "0" is not empty and so
// counts as true.
bool vrai_json(const reg::Carte& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  if (v.is_string()) return !v.get_ref<const std::string&>().empty();
  if (v.is_array() || v.is_object()) return !v.empty();
  return false;
}

}  // namespace

Ligne::Ligne(std::string tournoi_, std::shared_ptr<reg::Presence> presence_,
             std::shared_ptr<reg::Inscription> ins_, std::string sorte_, std::string signal_)
    : tournoi(std::move(tournoi_)),
      presence(std::move(presence_)),
      ins(std::move(ins_)),
      sorte(std::move(sorte_)),
      signal(std::move(signal_)) {}

db::Fiche Ligne::fiche() const {
  if (presence) return presence->fiche;
  if (ins) return reg::fiche_depuis_copie(ins->Fiche);
  return {};
}

std::array<std::string, 13> Ligne::valeurs(std::string_view classement) const {
  // Kept in a local because fiche returns a new card each time and paye below may refer into it.
  const db::Fiche f = fiche();
  auto champ = [&](std::string_view nom) { return db::texte(db::champ(f, nom)); };
  std::string nom = champ("Nom"), prenom = champ("Prenom");
  // A name missing from the card is taken from the registration's own fields.
  if (nom.empty() && ins) nom = ins->Nom;
  if (prenom.empty() && ins) prenom = ins->Prenom;
  // A ranking unknown to CHAMP_TYPE leaves only the type column empty; its value is still looked
  // up on the card.
  const auto type = CHAMP_TYPE.find(classement);
  const db::Valeur& paye = db::champ(f, "InscriptionRegle");
  return {
      tournoi.empty() ? std::string("—") : tournoi,
      presence ? std::to_string(presence->ref) : std::string(),
      nom,
      prenom,
      champ("NrFFE"),
      licence(),
      reg::texte_vrai(db::champ(f, classement)),
      type == CHAMP_TYPE.end() ? std::string() : texte_champ(f, type->second),
      categorie(f),
      sexe(f),
      db::est_nul(paye) ? std::string() : db::texte(paye),
      une_ligne(champ("Commentaire")),
      signal,
  };
}

std::string Ligne::licence() const { return db::majuscules(texte_champ(fiche(), "AffType")); }

// Needs both halves, so a registration without a player is not reported here. The key alone is not
// enough: its value must count as true.
bool Ligne::manquant() const {
  if (!presence || !ins || !ins->Extra.is_object()) return false;
  const auto it = ins->Extra.find(reg::CLE_MANQUANT);
  return it != ins->Extra.end() && vrai_json(*it);
}

bool Ligne::place_a_la_main() const { return presence && ins && reg::place_main(*ins) == tournoi; }

// Compares the code typed at registration with the card, the national code first, and reports one
// difference at most. A side left empty is no difference.
std::string Ligne::ecart_code() const {
  if (!presence || !ins) return {};
  const auto [code, fide] = db::inscriptions::nettoyer_code(texte_carte(ins->Saisie, "code"));
  const db::Fiche f = fiche();
  const std::string nr = db::texte(db::champ(f, "NrFFE"));
  // Case is ignored, so "z11111" agrees with "Z11111"; the message shows both as they were
  // written.
  if (!code.empty() && !nr.empty() && db::majuscules(code) != db::majuscules(nr))
    return fmt::format("code saisi {} (base : {})", code, nr);
  const std::string base = sans_zeros(texte_champ(f, "FideCode"));
  // Leading zeros are ignored on both sides: "00123" agrees with "123".
  if (!fide.empty() && !base.empty() && sans_zeros(fide) != base)
    return fmt::format("FIDE ID saisi {} (base : {})", fide, base);
  return {};
}

// A confidence listed in A_IDENTIFIER settles it, even if the card has a code. Otherwise either
// code on the card means identified, and without one the reference decides, an absent one counting
// as 0.
bool Ligne::a_identifier() const {
  if (ins && std::find(A_IDENTIFIER.begin(), A_IDENTIFIER.end(), ins->Confiance) != A_IDENTIFIER.end())
    return true;
  const db::Fiche f = fiche();
  if (!reg::texte_vrai(db::champ(f, "NrFFE")).empty() || !reg::texte_vrai(db::champ(f, "FideCode")).empty())
    return false;
  return reg::_ref(db::champ(f, "RefFFE")).value_or(0) >= reg::REF_BASE_MAX;
}

std::strong_ordering CleTri::operator<=>(const CleTri& autre) const {
  if (auto c = genre <=> autre.genre; c != 0) return c;
  // Length goes before content, which orders digits by value once leading zeros are gone: 9 comes
  // before 10, where plain text would put 10 first. Numbers of any length work, as nothing is
  // converted.
  if (auto c = nombre.size() <=> autre.nombre.size(); c != 0) return c;
  if (auto c = nombre <=> autre.nombre; c != 0) return c;
  return texte <=> autre.texte;
}

// Digits alone make a number, so "007" and "7" get equal keys and "0", left empty, sorts first.
// Anything else, an empty text or "-5" included, comes after all numbers, in the order of its
// simplified text.
CleTri _cle_tri(std::string_view v) {
  const bool chiffres =
      !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (chiffres) return {0, sans_zeros(std::string(v)), {}};
  return {1, {}, db::affectation::simplifier(v)};
}

std::string noms_lignes(const std::vector<Ligne>& lignes, std::size_t maximum) {
  std::string texte;
  for (std::size_t i = 0; i < lignes.size() && i < maximum; ++i) {
    const db::Fiche f = lignes[i].fiche();
    if (i) texte += ", ";
    texte += db::sans_espaces(db::texte(db::champ(f, "Nom")) + " " + db::texte(db::champ(f, "Prenom")));
  }
  // Five rows with a maximum of three give three names, then " et 2 autre(s)".
  if (lignes.size() > maximum) texte += fmt::format(" et {} autre(s)", lignes.size() - maximum);
  return texte;
}

// Gives an object in every case, empty when there is no registration or no usable "champs", so
// callers can go through it without a test.
reg::Carte libres_de(const Ligne& lg) {
  if (!lg.ins || !lg.ins->Extra.is_object()) return reg::Carte::object();
  const auto it = lg.ins->Extra.find("champs");
  if (it == lg.ins->Extra.end() || !it->is_object()) return reg::Carte::object();
  return *it;
}

db::affectation::Libres libres_regles(const Ligne& lg) {
  db::affectation::Libres libres;
  // Held in a local because items() refers to the object it is called on, which must last for the
  // whole loop.
  const reg::Carte champs = libres_de(lg);
  for (const auto& [nom, valeur] : champs.items())
    libres.emplace(nom, valeur.is_string() ? valeur.get<std::string>()
                        : valeur.is_null() ? ""
                                           : valeur.dump());
  return libres;
}

}  // namespace qovi::forms::event_players
