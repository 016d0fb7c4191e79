// Registration rows as the import turns them into requests: a delimited text read as the registration
// reader reads one (`decoder_texte`, `decouper_csv`), its columns mapped by the guess on its own header
// (first byte even) or field by field in the catalogue's order (odd, so that every field gets values),
// then `demandes`, `typer_cotes` and the values the import takes of a request (codes, dates, payment).
// A table or the reader's value error; the guess maps catalogue fields, each column at most once; a
// request for each row naming a player, and only for those, in row order; codes as the cleaner gives
// them ("Z12345", a FIDE ID of digits without leading zeros); dates real calendar dates from 1900 to
// this year; every text valid UTF-8.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "commun/exiger.h"
#include "inscriptions/correspondance.h"
#include "inscriptions/demandes.h"
#include "inscriptions/lecture/csv.h"
#include "inscriptions/lecture/texte_importe.h"
#include "inscriptions/nettoyage.h"
#include "xni/unicode.h"

using namespace qovi::db;
using namespace qovi::db::inscriptions;
namespace xni = common3::xni;

using fuzz::exiger;

namespace {

int annee_courante() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_year + 1900;
}

bool chiffres_ascii(std::string_view v) {
  for (const char c : v)
    if (c < '0' || c > '9') return false;
  return !v.empty();
}

bool code_ffe(std::string_view v) {
  return v.size() == 6 && v[0] >= 'A' && v[0] <= 'Z' && chiffres_ascii(v.substr(1));
}

void verifier_date(const std::optional<DateHeure>& d) {
  if (!d) return;
  namespace ch = std::chrono;
  const ch::year_month_day ymd{ch::year(d->date.annee), ch::month(static_cast<unsigned>(d->date.mois)),
                               ch::day(static_cast<unsigned>(d->date.jour))};
  exiger(ymd.ok() && d->date.annee >= 1900 && d->date.annee <= annee_courante());
  exiger(d->heure >= 0 && d->heure < 24 && d->minute >= 0 && d->minute < 60 && d->seconde >= 0 &&
         d->seconde < 60);
}

bool a_un_caractere(std::string_view v) {
  std::size_t i = 0;
  while (i < v.size())
    if (!xni::est_espace(xni::suivant(v, i))) return true;
  return false;
}

// Whether the row gives a surname or a first name, on its own or in the name-and-first-name column.
bool nomme_un_joueur(const Ligne& ligne, const Correspondance& correspondance) {
  for (const char* champ : {"nom", "prenom", "nom_prenom"}) {
    const auto c = correspondance.find(champ);
    if (c == correspondance.end() || c->second.empty()) continue;
    const auto v = ligne.find(c->second);
    if (v != ligne.end() && a_un_caractere(v->second)) return true;
  }
  return false;
}

Correspondance par_position(const std::vector<std::string>& colonnes) {
  Correspondance r;
  for (std::size_t i = 0; i < colonnes.size() && i < CHAMPS.size(); ++i)
    r[std::string(CHAMPS[i].cle)] = colonnes[i];
  return r;
}

void verifier_devinee(const Correspondance& correspondance, const std::vector<std::string>& colonnes) {
  std::set<std::string> prises;
  for (const auto& [champ, colonne] : correspondance) {
    exiger(LIBELLES.contains(champ));
    if (colonne.empty()) continue;
    exiger(prises.insert(colonne).second);
    exiger(std::find(colonnes.begin(), colonnes.end(), colonne) != colonnes.end());
  }
}

void verifier_demande(const Demande& d) {
  for (const auto& [champ, valeur] : d.valeurs) exiger(xni::utf8_valide(valeur));
  exiger(!d.get("nom").empty() || !d.get("prenom").empty());
  exiger(xni::utf8_valide(d.nom_saisi()) && xni::utf8_valide(paiement(d)));
  exiger(d.nr_ffe.empty() || code_ffe(d.nr_ffe));
  exiger(d.fide.empty() || (chiffres_ascii(d.fide) && (d.fide == "0" || d.fide[0] != '0')));
  exiger(nettoyer_code(d.get("code")) == std::pair(d.nr_ffe, d.fide));
  verifier_date(date_inscription(d));
  verifier_date(lire_date(d.get("nele")));
  for (const auto& c : d.categories_attendues()) exiger(!c.empty() && xni::utf8_valide(c));
  _nombre(d.get("prix"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Table table;
  try {
    const std::string texte = decoder_texte({reinterpret_cast<const char*>(data) + 1, size - 1});
    Tableau tableau;
    decouper_csv(texte, deviner_separateur(texte), tableau);
    table = std::move(tableau).fin();
  } catch (const std::invalid_argument&) {
    return 0;
  }
  Correspondance correspondance;
  if (data[0] % 2) {
    correspondance = par_position(table.colonnes);
  } else {
    correspondance = deviner_correspondance(table.colonnes);
    verifier_devinee(correspondance, table.colonnes);
  }
  auto lues = demandes(table.lignes, correspondance);
  typer_cotes(lues, "N");
  std::size_t suivante = 0;
  for (std::size_t i = 0; i < table.lignes.size(); ++i) {
    const bool attendue = nomme_un_joueur(table.lignes[i], correspondance);
    const bool trouvee = suivante < lues.size() && lues[suivante].numero == static_cast<std::int64_t>(i + 1);
    exiger(attendue == trouvee);
    if (trouvee) verifier_demande(lues[suivante++]);
  }
  exiger(suivante == lues.size());
  return 0;
}
