/*
 * Turns a PC's state in the group into an XNI document on disk and back. lire_etat_groupe fills an
 * EtatGroupe section by section and ecrire_etat_groupe rebuilds the document from one, with small
 * helpers that split, check and clean one field or line at a time. Reading is lenient: a bad line
 * or value is dropped or gets a default, and only an invalid group id gives no state. Reading
 * order matters: members come first, then the doubles, which must name a listed member, then the
 * records and guard lines checked against them. The writers of changes, records and guard lines
 * pass their JSON lines through enregistrable, so one the format refuses is lost alone instead of
 * failing the save.
 */
#include "groupe/fichier_etat.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <cmath>
#include <sstream>
#include <tuple>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "groupe/reseau/signature.h"
#include "xni/texte.h"
#include "xni_document.h"

namespace qw::groupe {

namespace {

constexpr auto COMMENTAIRE = "# Groupe de serveurs qoviweb de cet événement (écrit par qoviweb).";

// Keeps empty fields, since the callers count them and read them by position. An empty text gives
// no field at all, not one empty field.
std::vector<std::string> couper(const std::string& texte, char separateur) {
  std::vector<std::string> r;
  std::string morceau;
  std::istringstream flux(texte);
  while (std::getline(flux, morceau, separateur)) r.push_back(morceau);
  // getline yields nothing after a final separator, so the last empty field is added by hand:
  // "a;b;" gives "a", "b" and "". A member line without dates ends that way and still counts 8
  // fields.
  if (!texte.empty() && texte.back() == separateur) r.emplace_back();
  return r;
}

// The number must fill the whole text: "12x", " 12" and an empty text give none, so callers can
// tell a spoilt value from a real 0.
std::optional<double> reel(const std::string& texte) {
  double v = 0.0;
  const auto [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), v);
  // from_chars accepts "inf" and "nan" as numbers, hence the separate test for a finite value.
  if (texte.empty() || ec != std::errc() || fin != texte.data() + texte.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

// For counters, which start at 0: a negative number, trailing characters or a value too large for
// a long long give none.
std::optional<long long> entier(const std::string& texte) {
  long long v = 0;
  const auto [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), v);
  if (texte.empty() || ec != std::errc() || fin != texte.data() + texte.size() || v < 0) return std::nullopt;
  return v;
}

// An absent key and an empty one both come back as an empty text; a value the document holds as
// something other than text is turned into text first.
std::string texte(const common3::XniFile& doc, const std::string& section, const std::string& cle) {
  const auto v = doc.get(section, cle, common3::XniValue{}, true);
  if (v.is_absent()) return {};
  return v.is_text() ? v.text() : common3::to_text(v);
}

// The semicolon separates the fields of a line, so one inside a name would shift those after it:
// "Salle 1;2" is kept as "Salle 1,2".
std::string sans_point_virgule(std::string nom) {
  for (auto& c : nom)
    if (c == ';') c = ',';
  return nom;
}

// A tag as a member line holds it: no separator of the line or of its tags.
std::string tag_propre(const std::string& tag) {
  // Semicolons become commas first, so the single erase below removes both separators: "A;B,C"
  // ends as "ABC". The result may be empty, which callers must skip.
  auto r = sans_point_virgule(nom_propre(tag));
  std::erase(r, ',');
  return r;
}

// Takes the first non-empty machine id found, else the host name, else an empty text. The buffer
// is zeroed and gethostname is given one byte less, so a name cut short still ends with a null.
std::string machine() {
  for (const char* chemin : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream f(chemin);
    std::string id;
    if (f && std::getline(f, id) && !id.empty()) return id;
  }
  char nom[256] = {};
  return ::gethostname(nom, sizeof nom - 1) == 0 ? std::string(nom) : std::string();
}

}  // namespace

// The result depends on the machine and on the full path, so a state file copied to another PC or
// folder gives another value there. weakly_canonical also accepts a path that does not exist yet;
// if it fails, the path is used as given.
std::string lieu_etat(const std::string& chemin) {
  std::error_code ec;
  auto absolu = std::filesystem::weakly_canonical(std::filesystem::absolute(chemin, ec), ec);
  if (ec) absolu = chemin;
  return mac("qoviweb lieu", machine() + "\n" + absolu.string());
}

// Eight fields: id, name, address, tags, entry time, key, enciphering key, dates. An invalid
// address or key is written empty because lire_ligne_membre refuses the whole line for one.
// _resultat_sondage also compares this line before and after a poll to decide whether to save, so
// a field left out of it does not count as a change there.
std::string ligne_membre(const Membre& m) {
  // When each tag was first seen published, beside the tags: who published a tag first survives a restart.
  std::string tags, dates;
  for (const auto& t : m.tags())
    if (const auto propre = tag_propre(t); !propre.empty()) {
      // A tag and its date are added in the same branch, so the two lists keep the same length and
      // order; a tag that cleans to nothing adds neither.
      tags += (tags.empty() ? "" : ",") + propre;
      dates += fmt::format("{}{:.3f}", dates.empty() ? "" : ",", m.publie(t));
    }
  return fmt::format("{};{};{};{};{:.3f};{};{};{}", m.id, sans_point_virgule(nom_propre(m.nom)),
                     adresse_valide(m.adresse) ? m.adresse : "", tags, m.entree,
                     cle_identite_valide(m.cle) ? m.cle : "",
                     cle_identite_valide(m.chiffrement) ? m.chiffrement : "", dates);
}

// Accepts 5 to 8 fields, so lines without keys or dates still load. An invalid id, address, key or
// entry time refuses the whole line, while bad dates only cost the dates.
std::optional<Membre> lire_ligne_membre(const std::string& ligne) {
  const auto champs = couper(ligne, ';');
  if (champs.size() < 5 || champs.size() > 8 || !id_valide(champs[0])) return std::nullopt;
  // Checks fields 5 and 6, the two keys, as far as the line has them; the bound of 7 leaves out
  // the dates, which are judged further down.
  for (std::size_t i = 5; i < std::min<std::size_t>(champs.size(), 7); ++i)
    if (!champs[i].empty() && !cle_identite_valide(champs[i])) return std::nullopt;
  if (!champs[2].empty() && !adresse_valide(champs[2])) return std::nullopt;
  const auto entree = reel(champs[4]);
  if (!entree) return std::nullopt;
  Membre m(champs[0], nom_propre(champs[1]), champs[2]);
  m.entree = *entree;
  if (champs.size() >= 6) m.cle = champs[5];
  if (champs.size() >= 7) m.chiffrement = champs[6];
  const auto tags = champs[3].empty() ? std::vector<std::string>{} : couper(champs[3], ',');
  // Dates that do not match the tags one for one (a file of before them, or spoilt) leave every tag
  // at 0, in table order, as before they were kept.
  const auto dates =
      champs.size() == 8 && !champs[7].empty() ? couper(champs[7], ',') : std::vector<std::string>{};
  // One date per tag or none is used: tags "T1,T2" with the single date "1800000000.000" give 1
  // against 2, and guessing which tag it belongs to could give the wrong one precedence.
  const bool datees =
      dates.size() == tags.size() &&
      std::all_of(dates.begin(), dates.end(), [](const std::string& d) { return reel(d).has_value(); });
  for (std::size_t i = 0; i < tags.size(); ++i)
    if (const auto propre = tag_propre(tags[i]); !propre.empty()) {
      m.tournois.push_back({{"tag", propre}});
      // The date is taken at the tag's index in the file, so skipping an empty tag does not shift
      // the others. For a tag listed twice, the first date stays.
      if (datees) m.publies.try_emplace(propre, *reel(dates[i]));
    }
  return m;
}

namespace {

// A voucher is kept only under a member id and a text the file can hold: one spoilt by hand, or a
// join reply's text the format cannot quote, would otherwise make every later save fail.
bool parrainage_gardable(const std::string& parrain, const std::string& admission) {
  return id_valide(parrain) && enregistrable(admission);
}

// Also accepts a single text, cut at its line breaks, where a list is expected; an absent key or
// another kind of value gives an empty list.
std::vector<std::string> liste(const common3::XniFile& doc, const std::string& section,
                               const std::string& cle) {
  const auto v = doc.get(section, cle, common3::XniValue{}, true);
  return v.is_list() ? v.texts() : v.is_text() ? couper(v.text(), '\n') : std::vector<std::string>{};
}

// The group's changes and what goes with them; anything that does not parse is left out, so that a
// file of before them, or spoilt, opens with none.
void lire_actes(const common3::XniFile& doc, EtatGroupe& etat) {
  for (const auto& a : liste(doc, "actes", "liste")) {
    // Kept in one form, on one line, whatever the file's spacing.
    const auto j = Json::parse(a, nullptr, false);
    // With exceptions turned off, parse returns a discarded value for bad JSON, so one spoilt
    // entry is skipped and the rest still load.
    if (j.is_discarded() || !j.is_object()) continue;
    if (auto texte = j.dump(); enregistrable(texte)) etat.actes.push_back(std::move(texte));
  }
  // Pairs written "id:number" and separated by commas; a pair with an invalid id or number is
  // dropped alone. If an id comes twice, the later number stays.
  for (const auto& v : couper(texte(doc, "actes", "vus"), ',')) {
    const auto deux = v.find(':');
    if (deux == std::string::npos) continue;
    const auto n = entier(v.substr(deux + 1));
    if (n && id_valide(v.substr(0, deux))) etat.vus_actes[v.substr(0, deux)] = *n;
  }
  etat.ordre_actes = entier(texte(doc, "actes", "ordre")).value_or(0);
  // The number and the id are taken together or not at all; otherwise ordre_code keeps its
  // default.
  if (const auto oc = couper(texte(doc, "actes", "ordre_code"), ';'); oc.size() == 2 && id_valide(oc[1]))
    if (const auto n = entier(oc[0])) etat.ordre_code = {*n, oc[1]};
  for (const auto& a : liste(doc, "tournois", "attributions")) {
    const auto champs = couper(a, ';');
    // The tag must already be in the form ecrire_actes accepts. One that cleaning would alter is
    // dropped rather than repaired, since the repaired text could be the name of another tag.
    if (champs.size() != 3 || champs[0].empty() || champs[0] != sans_point_virgule(nom_propre(champs[0])) ||
        !id_valide(champs[1]) || !enregistrable(a))
      continue;
    if (const auto n = entier(champs[2])) etat.attributions[champs[0]] = {champs[1], *n};
  }
}

void ecrire_actes(common3::XniFile& doc, const EtatGroupe& etat) {
  // With nothing to keep, neither section is written, and lire_actes then reads the same empty
  // state from their absence.
  if (etat.actes.empty() && etat.vus_actes.empty() && etat.attributions.empty() && etat.ordre_actes == 0 &&
      !id_valide(etat.ordre_code.second))
    return;
  std::vector<std::string> actes;
  // An entry the format cannot hold is left out, because setting it would make the whole save
  // fail.
  for (const auto& a : etat.actes)
    if (enregistrable(a)) actes.push_back(a);
  doc.set("actes", "liste", common3::XniValue(actes));
  std::string vus;
  for (const auto& [auteur, n] : etat.vus_actes)
    if (id_valide(auteur)) vus += fmt::format("{}{}:{}", vus.empty() ? "" : ",", auteur, n);
  doc.set("actes", "vus", vus);
  doc.set("actes", "ordre", std::to_string(etat.ordre_actes));
  if (id_valide(etat.ordre_code.second))
    doc.set("actes", "ordre_code", fmt::format("{};{}", etat.ordre_code.first, etat.ordre_code.second));
  std::vector<std::string> attributions;
  // A tag that cleaning would change is not written: with a semicolon in it, the line would have
  // more than the three fields lire_actes requires.
  for (const auto& [tag, a] : etat.attributions)
    if (auto ligne = fmt::format("{};{};{}", tag, a.first, a.second);
        !tag.empty() && tag == sans_point_virgule(nom_propre(tag)) && id_valide(a.first) &&
        enregistrable(ligne))
      attributions.push_back(std::move(ligne));
  doc.set("tournois", "attributions", common3::XniValue(attributions));
}

// Looks in etat.membres as filled so far, so the readers that use it must run after the members
// are loaded.
bool membre_liste(const EtatGroupe& etat, const std::string& qui) {
  return std::any_of(etat.membres.begin(), etat.membres.end(),
                     [&qui](const Membre& m) { return m.id == qui; });
}

// `[releves] liste`: one line per member, its id then its records as one JSON object. A line that
// does not parse, or of no member listed, is left out.
void lire_releves(const common3::XniFile& doc, EtatGroupe& etat) {
  for (const auto& ligne : liste(doc, "releves", "liste")) {
    // Cuts at the first semicolon only, since the JSON that follows may hold others in its texts.
    const auto un = ligne.find(';');
    if (un == std::string::npos) continue;
    const auto qui = ligne.substr(0, un);
    if (!id_valide(qui) || !membre_liste(etat, qui)) continue;
    const auto j = Json::parse(ligne.substr(un + 1), nullptr, false);
    if (j.is_discarded() || !j.is_object()) continue;
    // Records that come out empty create no entry, which matches ecrire_releves skipping empty
    // ones.
    if (auto r = releves_de_json(j); !r.empty()) etat.releves[qui] = std::move(r);
  }
}

void ecrire_releves(common3::XniFile& doc, const EtatGroupe& etat) {
  std::vector<std::string> lignes;
  for (const auto& [qui, releves] : etat.releves) {
    if (!id_valide(qui) || releves.empty()) continue;
    const auto json = en_json(releves, false).dump();
    if (auto ligne = qui + ";" + json; enregistrable(ligne)) lignes.push_back(std::move(ligne));
  }
  if (!lignes.empty()) doc.set("releves", "liste", common3::XniValue(lignes));
}

// `[garde] se_tiennent`: one line per member seen twice, its id, the address that holds itself, then its
// records as one JSON object; `[garde] muets`: id;address, comma-separated. Read after the doubles: a
// line of a member not held, or that does not parse, is left out.
void lire_garde(const common3::XniFile& doc, EtatGroupe& etat) {
  for (const auto& ligne : liste(doc, "garde", "se_tiennent")) {
    const auto un = ligne.find(';');
    const auto deux = un == std::string::npos ? un : ligne.find(';', un + 1);
    if (deux == std::string::npos) continue;
    const auto qui = ligne.substr(0, un), adresse = ligne.substr(un + 1, deux - un - 1);
    // A guard line counts only for a member that has a double. The doubles loaded before it name
    // listed members only, which is why the search below can be dereferenced without testing for
    // the end.
    const auto d = etat.doubles.find(qui);
    if (d == etat.doubles.end() || !adresse_valide(adresse)) continue;
    const auto m = std::find_if(etat.membres.begin(), etat.membres.end(),
                                [&qui](const Membre& m) { return m.id == qui; });
    // The address that holds itself must be one of the two known for this member: its own or its
    // double's. If the member is at A and its double at B, a line giving C is dropped.
    if (adresse != d->second && adresse != m->adresse) continue;
    const auto j = Json::parse(ligne.substr(deux + 1), nullptr, false);
    if (j.is_discarded() || !j.is_object()) continue;
    // Empty records are kept here, unlike in lire_releves: the address alone already says
    // something.
    etat.se_tiennent[qui] = {adresse, releves_de_json(j)};
  }
  for (const auto& d : couper(texte(doc, "garde", "muets"), ',')) {
    const auto champs = couper(d, ';');
    if (champs.size() == 2 && id_valide(champs[0]) && adresse_valide(champs[1]) &&
        membre_liste(etat, champs[0]))
      etat.muets[champs[0]] = champs[1];
  }
}

// Does not check that the member still has a double; lire_garde drops such a line at the next
// reading.
void ecrire_garde(common3::XniFile& doc, const EtatGroupe& etat) {
  std::vector<std::string> lignes;
  for (const auto& [qui, tenue] : etat.se_tiennent)
    if (auto ligne = fmt::format("{};{};{}", qui, tenue.first, en_json(tenue.second, false).dump());
        id_valide(qui) && adresse_valide(tenue.first) && enregistrable(ligne))
      lignes.push_back(std::move(ligne));
  if (!lignes.empty()) doc.set("garde", "se_tiennent", common3::XniValue(lignes));
  std::string muets;
  for (const auto& [qui, adresse] : etat.muets)
    if (id_valide(qui) && adresse_valide(adresse))
      muets += fmt::format("{}{};{}", muets.empty() ? "" : ",", qui, adresse);
  if (!muets.empty()) doc.set("garde", "muets", muets);
}

}  // namespace

// Returns nothing when the file gives no valid group id. It writes nothing back, so an id or key
// made here lasts only if the caller saves the state.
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
  etat.lieu = texte(doc, "membre", "lieu");
  // A companion without a key (a file from before keys, or spoilt) makes one: the members that knew
  // it refuse its requests until it joins again, which is the safe side.
  etat.cle_privee = texte(doc, "membre", "cle");
  // The public key is derived from the private one and not read from the file, so the two cannot
  // disagree. An empty result means the stored key is unusable, and a new pair replaces it.
  etat.moi.cle = cle_publique(etat.cle_privee);
  if (etat.moi.cle.empty()) std::tie(etat.cle_privee, etat.moi.cle) = nouvelle_identite();
  // Derived after the possible replacement above; taken earlier, it could belong to the discarded
  // key.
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
    // This PC is left out of its own member list, which needs the final value of etat.moi.id set
    // above.
    if (!m || m->id == etat.moi.id) continue;
    const bool double_ = std::any_of(etat.membres.begin(), etat.membres.end(),
                                     [&](const Membre& autre) { return autre.id == m->id; });
    // If an id appears on several lines, the first one stays, so the searches by id have a single
    // match.
    if (!double_) etat.membres.push_back(std::move(*m));
  }
  etat.version_active = reel(texte(doc, "annonce", "version_active")).value_or(0.0);
  // Absent in the files of before: those PCs joined under the earlier rules and keep relaying.
  etat.a_confirmer = texte(doc, "groupe", "a_confirmer") == "oui";
  etat.depart = texte(doc, "groupe", "depart") == "oui";
  // A double is a second address for a listed member, so one equal to the member's own address is
  // dropped. This needs the member list complete.
  for (const auto& d : couper(texte(doc, "membres", "doubles"), ',')) {
    const auto champs = couper(d, ';');
    if (champs.size() == 2 && adresse_valide(champs[1]) &&
        std::any_of(etat.membres.begin(), etat.membres.end(),
                    [&](const Membre& m) { return m.id == champs[0] && m.adresse != champs[1]; }))
      etat.doubles[champs[0]] = champs[1];
  }
  // The records need the members, and the guard lines need both members and doubles, so these
  // calls stay below the loops above.
  lire_actes(doc, etat);
  lire_releves(doc, etat);
  lire_garde(doc, etat);
  return etat;
}

// Tries the formatting and throws the result away: the format itself decides, so this test cannot
// drift from what a save accepts.
bool enregistrable(std::string_view texte) {
  try {
    common3::xni::format_value(texte);
    return true;
  } catch (const common3::XniError&) {
    return false;
  }
}

// Starts from an empty document and not from the existing file, so sections or notes added there
// by hand do not survive a save.
void ecrire_etat_groupe(const std::string& chemin, const EtatGroupe& etat) {
  common3::XniFile doc;
  doc.read_string(std::string(COMMENTAIRE) + "\n");
  doc.set("groupe", "id", etat.id);
  doc.set("groupe", "nom", etat.nom);
  doc.set("groupe", "code", etat.code);
  // Optional keys are written only when set; the reader takes their absence as empty or false.
  if (!etat.code_precedent.empty()) doc.set("groupe", "code_precedent", etat.code_precedent);
  if (etat.a_confirmer) doc.set("groupe", "a_confirmer", "oui");
  if (etat.depart) doc.set("groupe", "depart", "oui");
  doc.set("membre", "id", etat.moi.id);
  doc.set("membre", "nom", nom_propre(etat.moi.nom));
  doc.set("membre", "adresse", adresse_valide(etat.moi.adresse) ? etat.moi.adresse : "");
  doc.set("membre", "entree", fmt::format("{:.3f}", etat.moi.entree));
  // Only the private key is stored; reading derives the public and enciphering keys from it.
  doc.set("membre", "cle", etat.cle_privee);
  if (!etat.lieu.empty()) doc.set("membre", "lieu", etat.lieu);
  // The same test as at reading, so the file holds the sponsor and its voucher together or
  // neither.
  if (parrainage_gardable(etat.parrain, etat.admission)) {
    doc.set("membre", "parrain", etat.parrain);
    doc.set("membre", "admission", etat.admission);
  }
  std::vector<std::string> lignes;
  for (const auto& m : etat.membres) lignes.push_back(ligne_membre(m));
  doc.set("membres", "liste", common3::XniValue(lignes));
  std::string doubles;
  for (const auto& [qui, adresse] : etat.doubles)
    if (id_valide(qui) && adresse_valide(adresse))
      doubles += fmt::format("{}{};{}", doubles.empty() ? "" : ",", qui, adresse);
  if (!doubles.empty()) doc.set("membres", "doubles", doubles);
  doc.set("annonce", "version_active", fmt::format("{:.3f}", etat.version_active));
  ecrire_actes(doc, etat);
  ecrire_releves(doc, etat);
  ecrire_garde(doc, etat);
  // The group code is the key to the group: the file is for this user only.
  doc.save(chemin, "", 0600);
}

}  // namespace qw::groupe
