// Reading every setting of the dialog back, checked, and the prize total.
#include "tournament_create/tables/valeurs.h"

#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "acceleration/acceleration.h"
#include "departages/departages.h"
#include "fichier/formats.h"
#include "fichier/stockage/schema.h"
#include "saisie/numerotation.h"
#include "texte_ui.h"
#include "tournament_create/dialogue/tournament_create_dialog.h"
#include "tournament_create/tables/tables.h"
#include "xni/unicode.h"

namespace qovi::forms::tournament_create {

namespace {

using common3::ui::utf8;
using common3::ui::wx;

// Empty text is refused, as are signs, spaces and separators. ajouter_valeur relies on this when
// it subtracts '0' from each character.
bool que_des_chiffres(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Trimmed, so a field holding only spaces counts as empty in the later checks.
std::string texte_de(TournamentCreateDialog& d, const std::string& nom) {
  return std::string(common3::xni::trim(utf8(d.ctrl<wxTextCtrl>(nom)->GetValue())));
}

void lire_textes(TournamentCreateDialog& d, Info& info) {
  for (const auto& [nom, variable] : d.textes) {
    std::string texte = texte_de(d, nom);
    // Round dates are normalised here and an unreadable one throws, even on a hidden page; the
    // start and end dates stay as typed until verifier_identite.
    info[variable] = variable.starts_with("DateRd") ? date_ronde_stockee(variable, texte) : texte;
  }
}

// A list showing no entry leaves its variable out, whatever code it keeps: saving must not change it.
void lire_listes(TournamentCreateDialog& d, Info& info) {
  for (const EntreeChoix& e : CHOIX) {
    auto* liste = d.ctrl<wxChoice>(e.controle);
    if (liste->GetSelection() == wxNOT_FOUND) continue;
    // An entry that carries no code leaves the variable out as well.
    if (auto code = selected_code(liste)) info[e.variable] = *code;
  }
}

void lire_spins(TournamentCreateDialog& d, Info& info) {
  for (const EntreeVariable& e : SPINS) {
    const int n = d.ctrl<wxSpinCtrl>(e.controle)->GetValue();
    // While the spin still shows the number remembered for it, the variable is left out, so a
    // stored value the spin cannot show, such as "2.5", is not replaced.
    if (auto it = d.spins_ignores.find(e.controle); it != d.spins_ignores.end() && it->second == n) continue;
    info[e.variable] = std::to_string(n);
  }
}

double points_exempt(const wxChoice* liste) {
  if (liste->GetSelection() == wxNOT_FOUND) return 1.0;
  const std::string code = selected_code(liste).value_or("1");
  double points = 1.0;
  // On unreadable text from_chars leaves points at 1.0. It ignores the locale, so "0.5" reads the
  // same where the decimal sign is a comma.
  std::from_chars(code.data(), code.data() + code.size(), points);
  return points;
}

void lire_type(TournamentCreateDialog& d, Valeurs& v) {
  const auto type = d.type_choisi();
  if (!type) throw std::invalid_argument("Le Tournoi doit avoir un Type");
  const auto& [genre, methode] = *type;
  v.acceleration = methode;
  if (methode == db::acceleration::PERSO) {
    // An empty definition is refused like a missing one.
    if (!d.acc_perso || d.acc_perso->empty())
      throw std::invalid_argument("Choisir le système de l'arbitre (bouton Système... à côté du type)");
    v.acceleration_def = d.acc_perso;
  }
  // INFO records a cup as an ordinary Suisse/Standard tournament; the cup's own method travels in
  // v.coupe.
  if (genre == "Coupe") {
    v.info["Genre"] = "Suisse";
    v.info["Pairing"] = "Standard";
    v.coupe = methode;
  } else {
    v.info["Genre"] = genre;
    // Methods in QOVI_SEUL reach INFO as Standard: Baku gives Pairing "Standard" with acceleration
    // "Baku", while Haley goes into both.
    v.info["Pairing"] = db::acceleration::QOVI_SEUL.contains(methode) ? "Standard" : methode;
  }
}

bool date_lisible(const std::string& texte) {
  try {
    // Bad text shows up either as no value or as an exception; both become false.
    return db::parse_date(texte).has_value();
  } catch (const std::invalid_argument&) {
    return false;
  }
}

// The order of the tests decides which message appears when several fields are wrong. Looking up a
// missing key adds it empty, so it fails like an empty field.
void verifier_identite(Info& info) {
  if (info["Nom"].empty()) throw std::invalid_argument("Le Tournoi doit avoir un Nom");
  if (info["Lieu"].empty()) throw std::invalid_argument("Le Tournoi doit avoir un Lieu");
  // Must come before the date checks, so that an empty end date takes the start date instead of
  // being refused.
  if (info["DateFin"].empty() && !info["DateDebut"].empty()) info["DateFin"] = info["DateDebut"];
  if (!date_lisible(info["DateDebut"]))
    throw std::invalid_argument(std::string("Le Tournoi doit avoir une date ") + "de début" +
                                " (jj/mm/aaaa)");
  if (!date_lisible(info["DateFin"]))
    throw std::invalid_argument(std::string("Le Tournoi doit avoir une date ") + "de fin" + " (jj/mm/aaaa)");
}

// Digit strings added as written, so that no amount is too long.
std::string ajouter_valeur(const std::string& a, const std::string& b) {
  std::string r;
  int retenue = 0;
  // Works from the last digit and goes on while a carry remains: "95" + "7" writes 2, then 0, then
  // the carried 1, giving "102".
  for (std::size_t i = 0; i < std::max(a.size(), b.size()) || retenue; ++i) {
    int s = retenue;
    if (i < a.size()) s += a[a.size() - 1 - i] - '0';
    if (i < b.size()) s += b[b.size() - 1 - i] - '0';
    r.insert(r.begin(), static_cast<char>('0' + s % 10));
    retenue = s / 10;
  }
  return r;
}

}  // namespace

std::string date_ronde_stockee(std::string_view variable, std::string_view texte) {
  if (texte.empty()) return {};
  try {
    // A result without a date falls through to the same error as a caught exception.
    if (auto d = db::parse_date_heure(texte)) return db::ecrire_date_heure(*d);
  } catch (const std::invalid_argument&) {
  }
  // Skips the six letters of "DateRd", so DateRd12 is reported as round 12.
  throw std::invalid_argument("Date de la ronde " + std::string(variable.substr(6)) + " invalide : " +
                              std::string(texte) + "\n(format jj/mm/aaaa hh:mm, l'heure est facultative)");
}

int nombre_rondes(std::string_view texte) {
  int n = 0;
  // from_chars alone would stop at the letter in "7a" and accept 7, hence the digit test first.
  if (que_des_chiffres(texte)) {
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), n);
    // A number too long for an int sets erreur and is refused with the same message.
    if (erreur == std::errc() && n >= 1 && n <= db::NB_RONDES_MAX) return n;
  }
  throw std::invalid_argument(
      "Nombre de rondes invalide : " + (texte.empty() ? std::string("-") : std::string(texte)) + " (1 à " +
      std::to_string(db::NB_RONDES_MAX) + ")");
}

bool est_montant(std::string_view variable) {
  return variable.starts_with("Prix") && !variable.ends_with("Mini") && !variable.ends_with("Maxi");
}

std::string total_prix(const std::vector<std::string>& montants) {
  std::string total = "0";
  for (const std::string& m : montants) {
    std::string_view t = common3::xni::trim(m);
    if (!que_des_chiffres(t)) continue;
    // Text made only of zeros finds no other digit, so the whole length is removed and nothing is
    // added.
    t.remove_prefix(std::min(t.find_first_not_of('0'), t.size()));
    total = ajouter_valeur(total, std::string(t));
  }
  total.erase(0, std::min(total.find_first_not_of('0'), total.size() - 1));
  // Spaces go in from the right, so earlier positions stay valid: "1234567" becomes "1234 567",
  // then "1 234 567".
  for (std::size_t i = total.size(); i > 3; i -= 3) total.insert(i - 3, " ");
  return total;
}

// The first failing step throws and no Valeurs is returned. The type is read before the name and
// place are checked, so a missing type is reported ahead of a missing name.
Valeurs TournamentCreateDialog::valeurs() {
  Valeurs v;
  lire_textes(*this, v.info);
  lire_listes(*this, v.info);
  lire_spins(*this, v.info);
  // Qualified because the dialog's member of the same name hides the function.
  v.points_exempt = tournament_create::points_exempt(points_exempt);
  v.table_format = std::string(common3::xni::trim(utf8(format_table->GetValue())));
  v.table_depart = depart_table->GetValue();
  if (!db::numerotation::format_valide(v.table_format))
    throw std::invalid_argument("Format des tables invalide : " + v.table_format +
                                " (exemples : A, A999, 999)");
  v.departages = departages();
  // Written after the fields are read, so the tie-break values win over any read under the same
  // variable.
  for (auto& [variable, valeur] : db::departages::pour_dade(v.departages)) v.info[variable] = valeur;
  v.info["NbrRondes"] = std::to_string(nombre_rondes(common3::xni::trim(utf8(rondes->GetValue()))));
  lire_type(*this, v);
  verifier_identite(v.info);
  return v;
}

std::vector<wxWindow*> TournamentCreateDialog::champs_obligatoires() {
  return {ctrl("TextNom"), ctrl("TextLieu"), ctrl("TextDateDebut"), rondes};
}

void TournamentCreateDialog::_calculer_total() {
  std::vector<std::string> montants;
  for (const auto& [nom, variable] : textes)
    if (est_montant(variable)) montants.push_back(utf8(ctrl<wxTextCtrl>(nom)->GetValue()));
  // ChangeValue sends no text event, so showing the total does not set off the handlers of a typed
  // change.
  ctrl<wxTextCtrl>("TextPrixTotal")->ChangeValue(wx(total_prix(montants)));
}

}  // namespace qovi::forms::tournament_create
