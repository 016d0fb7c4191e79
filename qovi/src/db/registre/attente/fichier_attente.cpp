/*
 * Reads and writes an event's waiting list inside a tournament file, through a Tournoi that the
 * registry either owns or borrows. Opening first ensures the two tables, then reads the stored
 * format, which decides whether registrations may be written and whether absent columns are added.
 * Rows travel both ways in the order of NOMS_COLONNES: inscription_de_ligne turns a row into a
 * record, _valeurs turns a record into parameters, and joindre builds the matching SQL lists.
 * Lookups go through inscriptions(), which reads the whole table afresh. creer makes the file,
 * opens a registry on it to align its ranking, then notes the event.
 */
#include "registre/attente/fichier_attente.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "fichier/formats.h"
#include "registre/evenements/classement_evenement.h"
#include "registre/evenements/evenement_fichier.h"
#include "registre/identite/identite.h"
#include "xni/unicode.h"

namespace qovi::db::registre {

namespace fs = std::filesystem;

namespace {

const char* const FORMAT_RECENT = "Fichier d'attente d'un format plus récent : mettez qovi à jour";

// Applies forme to each column name in table order, so its lists line up with the values of
// _valeurs. With crochets it gives "[Etat], [Tournoi], ..., [Maj]"; with a function returning "?"
// it gives one placeholder per column.
template <typename F>
std::string joindre(const F& forme, std::string_view separateur = ", ") {
  std::string s;
  for (auto nom : NOMS_COLONNES) s += fmt::format("{}{}", s.empty() ? "" : separateur, forme(nom));
  return s;
}

std::string crochets(std::string_view nom) { return fmt::format("[{}]", nom); }

// One line of JSON with ", " and ": " between items; text as UTF-8, not escaped.
std::string json_ligne(const Carte& j) {
  // Invalid UTF-8 is replaced rather than thrown on, so a badly encoded import can't block a save.
  constexpr auto remplacer = Carte::error_handler_t::replace;
  if (j.is_object()) {
    std::string s;
    // Keys are dumped as JSON strings to get their quotes and escapes, and values recurse to keep
    // the spacing at each depth: {"a":[1,2]} becomes {"a": [1, 2]}.
    for (const auto& [cle, valeur] : j.items())
      s += fmt::format("{}{}: {}", s.empty() ? "" : ", ", Carte(cle).dump(-1, ' ', false, remplacer),
                       json_ligne(valeur));
    return "{" + s + "}";
  }
  if (j.is_array()) {
    std::string s;
    for (const auto& e : j) s += (s.empty() ? "" : ", ") + json_ligne(e);
    return "[" + s + "]";
  }
  return j.dump(-1, ' ', false, remplacer);
}

// Null, "", {} and [] count as empty; 0 and false do not.
bool vide(const Carte& j) {
  if (j.is_string()) return j.get_ref<const std::string&>().empty();
  return j.is_null() || (j.is_structured() && j.empty());
}

// Expects a name from CHAMPS_JSON: whatever is neither Saisie nor Fiche falls through to Extra.
Carte& carte_de(Inscription& ins, std::string_view colonne) {
  if (colonne == "Saisie") return ins.Saisie;
  if (colonne == "Fiche") return ins.Fiche;
  return ins.Extra;
}

// Gives a pointer to the record's text field, for reading or assigning, or null when the column
// isn't plain text. A text column added to COLONNES needs its pair here: without it,
// inscription_de_ligne would skip the column and _valeurs would store Maj in it.
std::string* texte_de(Inscription& ins, std::string_view colonne) {
  static const std::pair<std::string_view, std::string Inscription::*> textes[] = {
      {"Etat", &Inscription::Etat},           {"Tournoi", &Inscription::Tournoi},
      {"Souhait", &Inscription::Souhait},     {"NrFFE", &Inscription::NrFFE},
      {"FideCode", &Inscription::FideCode},   {"Nom", &Inscription::Nom},
      {"Prenom", &Inscription::Prenom},       {"Source", &Inscription::Source},
      {"Billet", &Inscription::Billet},       {"CodeBarres", &Inscription::CodeBarres},
      {"Commande", &Inscription::Commande},   {"TypeBillet", &Inscription::TypeBillet},
      {"Prix", &Inscription::Prix},           {"Paiement", &Inscription::Paiement},
      {"Confiance", &Inscription::Confiance}, {"Absences", &Inscription::Absences},
      {"Remarque", &Inscription::Remarque},   {"Historique", &Inscription::Historique},
  };
  for (const auto& [nom, membre] : textes)
    if (nom == colonne) return &(ins.*membre);
  return nullptr;
}

std::optional<DateHeure> date_heure_lue(const Valeur& v) {
  if (est_nul(v)) return std::nullopt;
  return _date_heure(v);
}

// A JSON column as read: a map, or empty with the raw text kept aside when it does not decode.
void lire_json(Inscription& ins, std::string_view colonne, const Valeur& v) {
  const std::string brut = texte(v);
  Carte& carte = carte_de(ins, colonne);
  carte = Carte::object();
  if (brut.empty()) return;
  // With exceptions off, broken JSON comes back as a discarded value, which is not an object.
  // Valid JSON of another kind, such as [1], takes the same path: the map stays empty and the raw
  // text goes to json_illisible, from which _valeurs writes it back.
  Carte lu = Carte::parse(brut, nullptr, false);
  if (lu.is_object())
    carte = std::move(lu);
  else
    ins.json_illisible[std::string(colonne)] = brut;
}

Inscription inscription_de_ligne(const Ligne& ligne) {
  Inscription ins;
  ins.Id = entier(ligne.at(0));
  for (std::size_t i = 0; i < NOMS_COLONNES.size(); ++i) {
    const std::string_view nom = NOMS_COLONNES[i];
    // Cell 0 is the Id selected ahead of the columns, hence the shift by one.
    const Valeur& v = ligne.at(i + 1);
    if (std::find(CHAMPS_JSON.begin(), CHAMPS_JSON.end(), nom) != CHAMPS_JSON.end())
      lire_json(ins, nom, v);
    else if (std::string* s = texte_de(ins, nom))
      *s = texte(v);
    else if (nom == "RefFFE")
      ins.RefFFE = entier(v);
    else if (nom == "NeLe")
      ins.NeLe = est_nul(v) ? nul() : v;
    else if (nom == "DateInscription")
      ins.DateInscription = date_heure_lue(v);
    else if (nom == "Maj")
      ins.Maj = date_heure_lue(v);
  }
  return ins;
}

Valeur ou_nul(const std::optional<DateHeure>& d) { return d ? Valeur(*d) : nul(); }

}  // namespace

// Null, empty text and unreadable text all give nothing instead of an error. A Date takes the time
// midnight, and text is parsed first: "06/05/1990" becomes 6 May 1990 at 00:00:00.
std::optional<DateHeure> _date_heure(const Valeur& v) {
  if (est_nul(v)) return std::nullopt;
  if (auto s = std::get_if<std::string>(&v); s && s->empty()) return std::nullopt;
  if (auto d = std::get_if<DateHeure>(&v)) return *d;
  if (auto d = std::get_if<Date>(&v)) return DateHeure{*d};
  auto lu = parse_date(v);
  if (!lu) return std::nullopt;
  if (auto d = std::get_if<Date>(&*lu)) return DateHeure{*d};
  return std::get<DateHeure>(*lu);
}

// A null tournament means the registry opens the file itself and keeps it in possede_; otherwise t
// points to the caller's object, which must outlive the registry. t has to be set before
// _assurer_tables, which reads through it.
Registre::Registre(const fs::path& chemin_donne, Tournoi* tournoi)
    : chemin(fs::absolute(chemin_donne)), propre(tournoi == nullptr) {
  if (propre) {
    possede_ = std::make_unique<Tournoi>(chemin);
    t = possede_.get();
  } else {
    t = tournoi;
  }
  _assurer_tables();
}

Registre::~Registre() {
  try {
    close();
  } catch (const std::exception&) {
    // Leaving a block must not end the program; the file's own writes were already applied.
  }
}

// Can be called again, as the destructor does after an explicit close: possede_ is then null and
// nothing happens. The same holds for a borrowed tournament.
void Registre::close() {
  if (possede_) possede_->close();
  possede_.reset();
}

// Names are put in ASCII capitals so that they compare equal to the table constants whatever case
// the file reports.
std::vector<std::string> Registre::_tables() {
  std::vector<std::string> noms;
  for (auto& n : t->lecture().tables()) noms.push_back(common3::xni::majuscules_ascii(n));
  return noms;
}

void Registre::_assurer_tables() {
  const auto tables = _tables();
  auto presente = [&](std::string_view nom) {
    return std::find(tables.begin(), tables.end(), nom) != tables.end();
  };
  // A write is opened only when a table is absent, so opening a complete file of the current
  // format changes nothing in it. The format row is inserted only together with its table.
  if (!presente(TABLE_REGLAGES) || !presente(TABLE_INSCRIPTIONS)) {
    EcritureTournoi ecriture(*t, EcritureTournoi::SiModifie::laisser);
    auto cur = ecriture.connexion().cursor();
    if (!presente(TABLE_REGLAGES)) {
      cur.execute(fmt::format("CREATE TABLE {} (Variable TEXT(64), Valeur MEMO)", TABLE_REGLAGES));
      cur.execute(fmt::format("INSERT INTO {} (Variable, Valeur) VALUES ('format', ?)", TABLE_REGLAGES),
                  {std::to_string(FORMAT)});
    }
    if (!presente(TABLE_INSCRIPTIONS)) {
      std::string definitions;
      for (const auto& [nom, type] : COLONNES)
        definitions += fmt::format("{}[{}] {}", definitions.empty() ? "" : ", ", nom, type);
      cur.execute(
          fmt::format("CREATE TABLE {} (Id COUNTER PRIMARY KEY, {})", TABLE_INSCRIPTIONS, definitions));
    }
    ecriture.valider();
  }
  // A missing or null format row counts as the current format.
  const std::string format = reglage("format", std::to_string(FORMAT)).value_or(std::to_string(FORMAT));
  std::string_view chiffres = common3::xni::trim(format);
  // from_chars accepts no leading plus sign, so one is dropped here.
  if (!chiffres.empty() && chiffres.front() == '+') chiffres.remove_prefix(1);
  long long version = 0;
  auto [p, ec] = std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), version);
  // The whole text must be a number no greater than FORMAT: "0" and " 1 " leave the file writable,
  // while "2", "deux", "1x" and "" make it read-only.
  lecture_seule =
      chiffres.empty() || ec != std::errc() || p != chiffres.data() + chiffres.size() || version > FORMAT;
  // Leaving here keeps the columns of a newer or unreadable format untouched.
  if (lecture_seule) return;
  const auto colonnes = t->lecture().colonnes(std::string(TABLE_INSCRIPTIONS));
  std::vector<std::pair<std::string_view, std::string_view>> manquantes;
  // Absent columns are gathered in the order of COLONNES and added in that order. The lambda takes
  // nom through an initialised capture because C++17 does not let it capture a structured binding
  // directly.
  for (const auto& [nom, type] : COLONNES)
    if (std::none_of(colonnes.begin(), colonnes.end(), [&nom = nom](const auto& c) { return c.nom == nom; }))
      manquantes.emplace_back(nom, type);
  if (manquantes.empty()) return;
  EcritureTournoi ecriture(*t, EcritureTournoi::SiModifie::laisser);
  auto cur = ecriture.connexion().cursor();
  for (const auto& [nom, type] : manquantes)
    cur.execute(fmt::format("ALTER TABLE {} ADD COLUMN [{}] {}", TABLE_INSCRIPTIONS, nom, type));
  ecriture.valider();
}

// The default stands in for an absent row or a null value; a stored empty text is returned as it
// is.
std::optional<std::string> Registre::reglage(std::string_view variable, std::optional<std::string> defaut) {
  auto ligne = t->lecture().lire_une(fmt::format("SELECT Valeur FROM {} WHERE Variable=?", TABLE_REGLAGES),
                                     {std::string(variable)});
  if (!ligne || est_nul(ligne->at(0))) return defaut;
  return texte(ligne->at(0));
}

// Updates first and inserts only when no row was touched, so setting a variable twice leaves one
// row with the second value.
void Registre::regler(std::string_view variable, std::string_view valeur) {
  EcritureTournoi ecriture(*t, EcritureTournoi::SiModifie::laisser);
  auto cur = ecriture.connexion().cursor();
  cur.execute(fmt::format("UPDATE {} SET Valeur=? WHERE Variable=?", TABLE_REGLAGES),
              {std::string(valeur), std::string(variable)});
  if (cur.rowcount() == 0)
    cur.execute(fmt::format("INSERT INTO {} (Variable, Valeur) VALUES (?, ?)", TABLE_REGLAGES),
                {std::string(variable), std::string(valeur)});
  ecriture.valider();
}

std::vector<Inscription> Registre::inscriptions() {
  std::vector<Inscription> liste;
  for (const auto& ligne : t->lecture().lire(
           fmt::format("SELECT Id, {} FROM {} ORDER BY Id", joindre(crochets), TABLE_INSCRIPTIONS)))
    liste.push_back(inscription_de_ligne(ligne));
  return liste;
}

// Stamps ins.Maj as a side effect, then gives one value per entry of NOMS_COLONNES, in that order:
// RefFFE is at index 3 and NeLe at 8. Empty texts and empty maps become null. An empty map whose
// column could not be decoded gives back its raw text, so saving another field does not erase it;
// a map that has been filled wins over that text.
std::vector<Valeur> Registre::_valeurs(Inscription& ins) const {
  std::vector<Valeur> valeurs;
  ins.Maj = maintenant();
  for (auto nom : NOMS_COLONNES) {
    if (std::find(CHAMPS_JSON.begin(), CHAMPS_JSON.end(), nom) != CHAMPS_JSON.end()) {
      const Carte& carte = carte_de(ins, nom);
      if (!vide(carte))
        valeurs.emplace_back(json_ligne(carte));
      else if (auto brut = ins.json_illisible.find(nom); brut != ins.json_illisible.end())
        valeurs.emplace_back(brut->second);
      else
        valeurs.push_back(nul());
    } else if (std::string* s = texte_de(ins, nom)) {
      valeurs.push_back(s->empty() ? nul() : Valeur(*s));
    } else if (nom == "RefFFE") {
      auto ref = ins.RefFFE ? _ref(*ins.RefFFE) : std::nullopt;
      valeurs.push_back(ref ? Valeur(*ref) : nul());
    } else if (nom == "NeLe") {
      valeurs.push_back(ou_nul(_date_heure(ins.NeLe)));
    } else if (nom == "DateInscription") {
      valeurs.push_back(ou_nul(ins.DateInscription));
    } else {
      // Maj is the one name left at this point.
      valeurs.push_back(ou_nul(ins.Maj));
    }
  }
  return valeurs;
}

std::int64_t Registre::enregistrer(Inscription& ins) {
  if (lecture_seule) throw ErreurPermission(FORMAT_RECENT);
  // Kept because _valeurs overwrites Maj before the write is attempted; the catch below puts it
  // back when the write fails.
  const std::optional<DateHeure> avant = ins.Maj;
  std::vector<Valeur> valeurs = _valeurs(ins);
  try {
    // Our own write is not another program's for a tab over this file; a write from elsewhere meanwhile
    // still is.
    EcritureTournoi ecriture(*t, EcritureTournoi::SiModifie::laisser);
    auto cur = ecriture.connexion().cursor();
    if (!ins.Id) {
      cur.execute(fmt::format("INSERT INTO {} ({}) VALUES ({})", TABLE_INSCRIPTIONS, joindre(crochets),
                              joindre([](auto) { return "?"; })),
                  valeurs);
      // The identity belongs to the connection that made the insert, so it is asked on the same
      // cursor, before anything else is inserted.
      auto ligne = cur.execute("SELECT @@IDENTITY").fetchone();
      ins.Id = ligne ? entier(ligne->at(0)) : std::nullopt;
    } else {
      // The Id goes last because the placeholder of WHERE follows those of the columns. An Id that
      // no row has updates nothing and is still returned.
      valeurs.emplace_back(*ins.Id);
      cur.execute(fmt::format("UPDATE {} SET {} WHERE Id=?", TABLE_INSCRIPTIONS,
                              joindre([](auto nom) { return fmt::format("[{}]=?", nom); })),
                  valeurs);
    }
    ecriture.valider();
  } catch (...) {
    ins.Maj = avant;
    throw;
  }
  return ins.Id.value_or(0);
}

// Only a certain match counts: any answer of meme_joueur other than OUI is passed over. A caller
// checking many players can pass a list already read and avoid reading the table for each one.
std::optional<Inscription> Registre::inscription_de(const Fiche& fiche,
                                                    const std::vector<Inscription>* liste) {
  std::vector<Inscription> lues;
  if (!liste) {
    lues = inscriptions();
    liste = &lues;
  }
  for (const auto& ins : *liste)
    if (meme_joueur(ins.identite(), fiche) == OUI) return ins;
  return std::nullopt;
}

std::optional<Inscription> Registre::inscription_billet(std::string_view billet) {
  // Registrations without a ticket hold an empty Billet, so an empty search would match the first
  // of them.
  if (billet.empty()) return std::nullopt;
  for (auto& ins : inscriptions())
    if (ins.Billet == billet) return std::move(ins);
  return std::nullopt;
}

fs::path creer(const common3::Evenement& ev, const Modele& modele) {
  const std::string chemin = chemin_registre(ev);
  if (chemin.empty()) throw std::invalid_argument("Enregistrez d'abord l'événement");
  std::error_code ec;
  // symlink_status does not follow links, so even a link whose target is gone counts as existing
  // and is refused.
  if (fs::exists(fs::symlink_status(chemin, ec)))
    throw ErreurFichierExistant(fmt::format("Le fichier d'attente existe déjà : {}", chemin));
  const std::map<std::string, std::string> info = {
      {"Nom", fmt::format("{} - inscriptions", ev.nom.empty() ? "Événement" : ev.nom)}, {"NbrRondes", "1"}};
  if (auto p = std::get_if<fs::path>(&modele))
    creer_tournoi(chemin, info, *p);
  else
    creer_tournoi_contenu(chemin, info, std::get<std::string>(modele));
  // Players' addresses, phones and payments: for the owner's eyes only.
  fs::permissions(chemin, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
  {
    // The block closes the registry, and with it the file, before the event is noted.
    Registre reg(chemin);
    aligner_classement(reg, ev, {});
  }
  noter_evenement(ev);
  return chemin;
}

}  // namespace qovi::db::registre
