// What a waiting-list record keeps as text and qovi reads back without the file: by the first byte, the
// absences asked for at registration (`lire_absences`), a stored registration date as text
// (`_date_heure`) or the copy of the player's card kept as JSON (`fiche_depuis_copie`, `copie_fiche`).
// Absences: rounds of digits and statuses in lower case, a letter or "_" first, valid UTF-8; written back
// as "R<n>:<status>; ..." they read the same. Dates: real calendar dates and times. A card: only card
// fields, the check-in mark and fixed board left out; copied again it is stable from the first copy on.
// The file itself (`Registre`) is a tournament file opened through the ODBC driver: not reached here.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "commun/exiger.h"
#include "registre/attente/fichier_attente.h"
#include "registre/attente/inscription.h"
#include "registre/rapprochement/absences.h"
#include "fichier/stockage/schema.h"
#include "xni/unicode.h"

using namespace qovi::db;
using namespace qovi::db::registre;

using fuzz::exiger;

namespace {

bool statut_sain(std::string_view s) {
  if (s.empty() || !((s[0] >= 'a' && s[0] <= 'z') || s[0] == '_')) return false;
  for (const char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

void verifier_absences(std::string_view texte) {
  const auto lues = lire_absences(texte);
  std::string ecrit;
  for (const auto& [ronde, statut] : lues) {
    exiger(ronde >= 0 && statut_sain(statut) && common3::xni::utf8_valide(statut));
    ecrit += (ecrit.empty() ? "R" : "; R") + std::to_string(ronde) + ":" + statut;
  }
  exiger(lire_absences(ecrit) == lues);
}

void verifier_date(std::string_view texte) {
  const auto d = _date_heure(Valeur(std::string(texte)));
  if (!d) return;
  namespace ch = std::chrono;
  const ch::year_month_day ymd{ch::year(d->date.annee), ch::month(static_cast<unsigned>(d->date.mois)),
                               ch::day(static_cast<unsigned>(d->date.jour))};
  exiger(ymd.ok());
  exiger(d->heure >= 0 && d->heure < 24 && d->minute >= 0 && d->minute < 60 && d->seconde >= 0 &&
         d->seconde < 60);
}

void verifier_copie(std::string_view texte) {
  const Carte lue = Carte::parse(texte, nullptr, false);
  if (lue.is_discarded()) return;
  const Carte copie = copie_fiche(fiche_depuis_copie(lue));
  for (const auto& [cle, valeur] : copie.items()) {
    exiger(std::find(CHAMPS_JOUEUR.begin(), CHAMPS_JOUEUR.end(), cle) != CHAMPS_JOUEUR.end());
    exiger(cle != "Pointe" && cle != "Fixe" && !valeur.is_null() && !valeur.is_structured());
  }
  exiger(copie_fiche(fiche_depuis_copie(copie)) == copie);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view texte(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      verifier_absences(texte);
      break;
    case 1:
      verifier_date(texte);
      break;
    default:
      verifier_copie(texte);
  }
  return 0;
}
