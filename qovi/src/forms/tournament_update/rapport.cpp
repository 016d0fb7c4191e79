/*
 * Turns the result of a players update into a plain text report and shows such a text in a window.
 * The text is gathered as a list of lines, section by section, and joined only at the end; a
 * section with nothing to say leaves no heading behind. The columns of the change lines are made
 * with padding, which is why the window uses a fixed-pitch font. The two halves are independent:
 * the window takes a finished string and knows nothing of the result.
 */
#include "tournament_update/rapport.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <ctime>

#include "aides/largeur_lignes.h"
#include "possession.h"
#include "reference/referentiel_texte.h"
#include "services/paquet.h"
#include "texte_ui.h"
#include "tournament_update/resultat.h"

namespace qovi::forms::tournament_update {

using app::tournament_update::Changement;
using app::tournament_update::Resultat;
using common3::ui::cree;
using common3::ui::wx;

namespace {

// French keeps the singular for 0 as well as 1: "0 joueur", "1 joueur", "2 joueurs".
std::string s(int n) { return n > 1 ? "s" : ""; }

std::string maintenant() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return fmt::format("{:%d/%m/%Y à %H:%M}", tm);
}

// The name, then one line for each visible field. The field is padded to 11 characters and the old
// value is right-aligned on 24, so the arrows line up: "Elo" gets 8 spaces, "1690" gets 20 before
// it.
std::vector<std::string> lignes_changement(const Changement& c) {
  std::vector<std::string> lignes{c.nom + (c.nom_different ? "  (base : " + c.nom_base + ")" : "")};
  for (const auto& [champ, nouvelle] : c.visibles) {
    const auto ancienne = c.anciennes.find(champ);
    // A field with no recorded old value goes through _valeur as a default-built value, since the
    // end iterator cannot be read.
    std::string ligne = fmt::format("    {:<11} {:>24}  ->  {}", champ,
                                    _valeur(ancienne == c.anciennes.end() ? db::Valeur{} : ancienne->second),
                                    _valeur(nouvelle));
    if (const auto note = c.notes.find(champ); note != c.notes.end()) ligne += "  " + note->second;
    lignes.push_back(std::move(ligne));
  }
  return lignes;
}

}  // namespace

std::string _valeur(const db::Valeur& v) {
  if (const auto* d = std::get_if<db::Date>(&v))
    return fmt::format("{:02}/{:02}/{:04}", d->jour, d->mois, d->annee);
  // The time of day is dropped: only the day is shown.
  if (const auto* dh = std::get_if<db::DateHeure>(&v))
    return fmt::format("{:02}/{:02}/{:04}", dh->date.jour, dh->date.mois, dh->date.annee);
  // Trimmed before the test, so a text made of spaces shows as "-" too.
  const std::string texte = db::sans_espaces(db::texte(v));
  return texte.empty() ? "-" : texte;
}

std::string texte_rapport(const std::string& titre, const std::string& source, const Resultat& res, int faits,
                          const std::vector<const Changement*>& refuses,
                          const std::optional<std::string>& copie, const std::optional<std::string>& echec) {
  // Compares addresses, not contents: `refuses` must point into this same `res.changements`. A
  // pointer to a copy would match nothing, and the player would be listed both as changed and as
  // refused.
  const auto refuse = [&](const Changement& c) {
    return std::find(refuses.begin(), refuses.end(), &c) != refuses.end();
  };
  // `faits` comes from the caller and is not the size of `res.changements`, which also holds the
  // refused changes.
  std::vector<std::string> l{
      titre + " - " + maintenant(), "Source : " + source,
      fmt::format("{} joueur{} mis à jour, {} déjà à jour", faits, s(faits), res.identiques), ""};
  if (echec) l.insert(l.end(), {"Écriture impossible, aucune modification faite : " + *echec, ""});
  if (!res.club)
    l.insert(l.end(),
             {"Club et ligue des joueurs conservés (choix fait au lancement de la mise à jour)", ""});
  for (const auto& [cadence, n] : res.fide_lent)
    l.push_back(
        fmt::format("Classement {} national remplacé par l'Elo FIDE lent : {} joueur{} (choix fait au "
                    "lancement de la mise à jour)",
                    db::minuscules(cadence), n, s(n)));
  if (!res.fide_lent.empty()) l.push_back("");
  if (copie && !copie->empty()) l.insert(l.end(), {"Sauvegarde avant mise à jour : " + *copie, ""});
  if (echec) l.push_back("Changements calculés, non écrits :");
  for (const Changement& c : res.changements) {
    // A change with no visible field gets no lines at all, not even the name.
    if (refuse(c) || c.visibles.empty()) continue;
    for (auto& ligne : lignes_changement(c)) l.push_back(std::move(ligne));
  }
  if (!refuses.empty()) {
    l.insert(l.end(), {"", "Mise à jour refusée (nom différent dans la base) :"});
    for (const Changement* c : refuses) l.push_back("    " + c->nom + "  (base : " + c->nom_base + ")");
  }
  if (!res.absents.empty()) {
    l.insert(l.end(), {"", "Introuvables :"});
    for (const auto& a : res.absents) l.push_back("    " + a);
  }
  if (res.ignores != 0)
    l.insert(l.end(),
             {"", fmt::format("{} joueur{} sans FIDE ID (non traités)", res.ignores, s(res.ignores))});
  std::string texte;
  for (const auto& ligne : l) texte += ligne + "\n";
  // Sections end or begin with blank lines, so the tail varies. With no change to list, the text
  // ends in "déjà à jour" and two line feeds; both are cut here and a single one is put back.
  texte.erase(texte.find_last_not_of(" \t\r\n") + 1);
  return texte + "\n";
}

RapportDialog::RapportDialog(wxWindow* parent, const std::string& titre, const std::string& texte)
    : wxDialog(parent, wxID_ANY, wx(std::string(app::TITRE) + " - " + titre), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  zone = cree<wxTextCtrl>(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(720, 380),
                          wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP | wxTE_RICH2, wxDefaultValidator,
                          wx("texte_rapport"));
  zone->SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE)));
  // Measured after the font is set, because the width of the lines depends on it.
  zone->SetInitialSize(wxSize(common3::ui::largeur_des_lignes(*zone, texte, 720), 380));
  zone->SetValue(wx(texte));
  // Puts the caret at the start, so the report opens on its first line.
  zone->SetInsertionPoint(0);
  auto* ok = cree<wxButton>(this, wxID_OK, wx("OK"));
  ok->SetDefault();
  auto* principal = cree<wxBoxSizer>(wxVERTICAL);
  principal->Add(zone, 1, wxEXPAND | wxALL, 10);
  principal->Add(ok, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(principal);
  CentreOnParent();
  ok->SetFocus();
}

}  // namespace qovi::forms::tournament_update
