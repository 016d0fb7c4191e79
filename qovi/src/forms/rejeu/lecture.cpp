// Reading the journal, the states of its lines, the period and the list.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/renderer.h>
#include <wx/stattext.h>
#include <wx/timectrl.h>

#include <fmt/format.h>

#include <algorithm>
#include <numeric>
#include <system_error>

#include "base/dialogues/boites.h"
#include "choix_fichiers.h"
#include "fichier/formats.h"
#include "rejeu/rejeu_dialog.h"
#include "texte_ui.h"

namespace qovi::forms::rejeu {

namespace fs = std::filesystem;
using common3::ui::wx;
namespace etats_ligne = db::rejeu;

// Loads a journal, has each line judged against the tournament, and shows the lines that pass the
// filters. `_lire` fills `lignes`, `etats` and `coches`, then `_afficher` rebuilds the rows and
// `_maj_bouton` derives the status text and the button from them. `lignes` and `etats` share one
// index, the line's place in the journal; `coches` and `vues` hold such indexes, so a row number
// must go through `vues` first. A changed filter or sort order needs only `_afficher`, while a
// changed file or tournament needs `_lire`.
wxColour couleur(const std::string& e) {
  if (e == etats_ligne::APPLIQUER) return {20, 110, 40};
  if (e == etats_ligne::FAIT) return {120, 120, 120};
  if (e == etats_ligne::CONFLIT) return {190, 40, 40};
  if (e == etats_ligne::IGNOREE) return {150, 150, 150};
  return *wxBLACK;
}

void RejeuDialog::_choisir() {
  const auto choisi = common3::ui::choix_fichiers().ouvrir(
      this, {.titre = "Journal des saisies",
             .dossier = chemin.parent_path(),
             .nom = {},
             .motifs = "Journal des saisies (*_resultats.log)|*_resultats.log|Tous les fichiers (*.*)|*.*"});
  if (!choisi) return;
  chemin = *choisi;
  _lire();
}

// Starts again from the file: check marks set by hand are lost, and the states are judged on the
// tournament as it is now.
void RejeuDialog::_lire() {
  fichier->SetLabel(common3::ui::wx_chemin(chemin));
  std::error_code ec;
  // `equivalent` yields false when the files do not exist, so the plain path comparison still
  // recognises the tournament's own journal before its first line is written.
  const bool propre = fs::equivalent(chemin, journal_du_tournoi(), ec) || chemin == journal_du_tournoi();
  avertissement->Show(!propre);
  Layout();
  lignes.clear();
  autres = 0;
  try {
    if (fs::is_regular_file(chemin)) {
      lignes = propre ? db::lire_journal(*t) : db::lire_journal(chemin);
      // Counted before `sans_doublons`, or dropped duplicates would pass for another tournament's
      // lines: 10 lines in the file and 7 of this tournament give 3.
      if (propre) autres = db::lire_journal(chemin).size() - lignes.size();
      lignes = etats_ligne::sans_doublons(lignes);
    }
  } catch (const std::system_error& e) {
    error(this, "Lecture impossible :\n" + std::string(e.what()), TITRE_FENETRE);
    // The second read can fail after the first has filled `lignes`; an error leaves the list empty
    // rather than half judged.
    lignes.clear();
  }
  provenance = propre ? etats_ligne::Provenance::propre : etats_ligne::Provenance::etrangere;
  // `_afficher` reads `etats[k]` for every index of `lignes`, so the two must be refreshed
  // together.
  etats = etats_ligne::etats(*t, lignes, provenance);
  coches.clear();
  for (std::size_t k = 0; k < etats.size(); ++k)
    if (etats[k].etat == etats_ligne::APPLIQUER) coches.insert(k);
  std::vector<db::DateHeure> dates;
  for (const auto& l : lignes)
    if (auto d = _date(l)) dates.push_back(*d);
  // An active period is left alone, so the reload after a run keeps the bounds the user chose.
  if (!dates.empty() && !periode->GetValue()) {
    const auto [debut, fin] = std::minmax_element(dates.begin(), dates.end());
    for (std::size_t i = 0; i < bornes.size(); ++i) {
      const db::DateHeure& d = i == 0 ? *debut : *fin;
      // wxDateTime counts months from 0: March, 3 in the journal, becomes 2.
      bornes[i].first->SetValue(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(d.date.jour),
                                           static_cast<wxDateTime::Month>(d.date.mois - 1), d.date.annee));
      bornes[i].second->SetTime(d.heure, d.minute, 0);
    }
  }
  _afficher();
}

// Accepts only the full 19-character form, where each '0' of `forme` stands for any digit;
// "2024-03-05 9:12:00", one character short, gives nullopt.
std::optional<db::DateHeure> RejeuDialog::_date(const db::LigneJournal& x) {
  const std::string& s = x.date;
  static constexpr std::string_view forme = "0000-00-00 00:00:00";
  if (s.size() != forme.size()) return std::nullopt;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (forme[i] == '0' ? !std::isdigit(static_cast<unsigned char>(s[i])) : s[i] != forme[i])
      return std::nullopt;
  const auto d = db::parse_date(s);
  if (!d || !std::holds_alternative<db::DateHeure>(*d)) return std::nullopt;
  return std::get<db::DateHeure>(*d);
}

std::optional<std::array<db::DateHeure, 2>> RejeuDialog::_limites() const {
  if (!periode->GetValue()) return std::nullopt;
  std::array<db::DateHeure, 2> r;
  for (std::size_t i = 0; i < bornes.size(); ++i) {
    const wxDateTime jour = bornes[i].first->GetValue();
    int h = 0, m = 0, s = 0;
    bornes[i].second->GetTime(&h, &m, &s);
    // The end bound covers its whole minute: a last line at 14:05:37 sets the control to 14:05:00,
    // and the limit 14:05:59 still includes it.
    r[i] = {{jour.GetYear(), static_cast<int>(jour.GetMonth()) + 1, jour.GetDay()}, h, m, i == 0 ? 0 : 59};
  }
  return r;
}

namespace {

// Null and zero both give an empty cell.
std::string entier(const std::optional<std::int64_t>& v) { return v && *v != 0 ? std::to_string(*v) : ""; }

// The widths set at construction are the least: a column grows to show its longest text whole, the
// date with its time beside the row's check box, a state with its reason.
void elargir(wxListCtrl* liste, int colonne, int marge) {
  int largeur = liste->GetColumnWidth(colonne);
  for (long r = 0; r < liste->GetItemCount(); ++r)
    largeur = std::max(largeur, liste->GetTextExtent(liste->GetItemText(r, colonne)).x + marge);
  if (largeur > liste->GetColumnWidth(colonne)) liste->SetColumnWidth(colonne, largeur);
}

}  // namespace

void RejeuDialog::_afficher() {
  for (auto& [date, heure] : bornes) {
    date->Enable(periode->GetValue());
    heure->Enable(periode->GetValue());
  }
  const auto bornes_periode = _limites();
  // `CheckItem` below raises check events; this flag makes `_case` ignore them, since `coches`
  // already holds the marks being drawn.
  _remplissage = true;
  liste->DeleteAllItems();
  vues.clear();
  std::vector<std::size_t> ordre(lignes.size());
  std::iota(ordre.begin(), ordre.end(), 0);
  // Year-first dates sort correctly as text, and the stable sort keeps lines of the same second in
  // journal order.
  std::stable_sort(ordre.begin(), ordre.end(),
                   [this](std::size_t a, std::size_t b) { return lignes[a].date < lignes[b].date; });
  if (recentes) std::reverse(ordre.begin(), ordre.end());
  for (std::size_t k : ordre) {
    const db::LigneJournal& l = lignes[k];
    const db::rejeu::Etat& e = etats[k];
    if (bornes_periode) {
      const auto d = _date(l);
      // Both bounds are included; a line with no readable date is hidden while a period is active.
      if (!d || *d < (*bornes_periode)[0] || (*bornes_periode)[1] < *d) continue;
    }
    if (a_appliquer->GetValue() && e.etat != etats_ligne::APPLIQUER) continue;
    // Keeps the date up to the minute; a shorter text is shown as it stands.
    const long r = liste->InsertItem(liste->GetItemCount(), wx(l.date.substr(0, 16)));
    const std::string textes[] = {l.source,        l.action,
                                  entier(l.ronde), entier(l.table),
                                  l.texte,         e.raison.empty() ? e.etat : e.etat + " : " + e.raison};
    for (int c = 0; c < 6; ++c) liste->SetItem(r, c + 1, wx(textes[c]));
    liste->SetItemTextColour(r, couleur(e.etat));
    // Appended together with the row, so that `vues[r]` is the line shown at row r.
    vues.push_back(k);
    liste->CheckItem(r, coches.count(k) > 0);
  }
  _remplissage = false;
  elargir(liste, 0, wxRendererNative::Get().GetCheckBoxSize(liste).x + 20);
  elargir(liste, 6, 16);
  wxListItem entete = _colonne_date();
  liste->SetColumn(0, entete);
  _maj_bouton();
}

wxListItem RejeuDialog::_colonne_date() const {
  wxListItem item;
  // With the text mask alone, `SetColumn` changes the title and leaves the width just computed.
  item.SetMask(wxLIST_MASK_TEXT);
  item.SetText(wx(recentes ? "Date ▼" : "Date ▲"));
  return item;
}

// A mark on a line hidden by a filter stays in `coches` but is not returned. Sorting restores
// journal order whatever the display: rows {2, 1, 0} with marks {0, 2} give {0, 2}.
std::vector<std::size_t> RejeuDialog::_cochees() const {
  std::vector<std::size_t> r;
  for (std::size_t k : vues)
    if (coches.count(k)) r.push_back(k);
  std::sort(r.begin(), r.end());
  return r;
}

void RejeuDialog::_maj_bouton() {
  const std::vector<std::size_t> cochees = _cochees();
  bt_rejouer->Enable(!cochees.empty());
  if (lignes.empty()) {
    // A tournament put in place of the one the journal was written on (another tournament's backup).
    etat->SetLabel(wx(autres == 0 ? std::string("Journal vide ou absent.")
                                  : fmt::format("Aucune ligne de « {} » : le journal tient {} ligne(s) "
                                                "écrite(s) sur un autre tournoi sous le même nom de fichier.",
                                                t ? t->nom() : std::string(), autres)));
    return;
  }
  // A vector rather than a map, so the states are listed in the order they first appear on screen.
  std::vector<std::pair<std::string, int>> comptes;
  for (std::size_t k : vues) {
    const std::string& e = etats[k].etat;
    auto c = std::find_if(comptes.begin(), comptes.end(), [&](const auto& p) { return p.first == e; });
    if (c == comptes.end())
      comptes.emplace_back(e, 1);
    else
      ++c->second;
  }
  std::string parts;
  for (const auto& [e, n] : comptes) parts += (parts.empty() ? "" : ", ") + std::to_string(n) + " " + e;
  etat->SetLabel(wx(std::to_string(vues.size()) + " ligne(s) affichée(s) sur " +
                    std::to_string(lignes.size()) + " : " + parts + "  ·  " + std::to_string(cochees.size()) +
                    " cochée(s)"));
}

}  // namespace qovi::forms::rejeu
