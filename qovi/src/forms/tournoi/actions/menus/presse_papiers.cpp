/*
 * Ties the selection of the tab's lists to the clipboard, the player card, a tooltip and a search
 * by name. lier_selection wires the events: a selected line asks for a card update, copy and paste
 * keys are handled per list, and mouse motion over zone 1 keeps the tooltip current. The
 * reselection flag is shared state: selectionner_joueurs raises it while it changes the selection,
 * and _joueur_clique ignores events meanwhile. Pasted text is handed to a callback, not parsed
 * here.
 */
#include "tournoi/actions/menus/presse_papiers.h"

#include <wx/listctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "affectation/affectation.h"
#include "application.h"
#include "fichier/tournoi.h"
#include "mainframe/cadre/hote_onglet.h"
#include "reference/referentiel_texte.h"
#include "systeme/fichiers.h"
#include "texte_ui.h"
#include "tournoi/actions/onglet_actions.h"
#include "tournoi/actions/saisie/pointage.h"
#include "tournoi/actions/ecriture/selection.h"
#include "tournoi/actions/saisie/tables.h"
#include "tournoi/listes/colonnes.h"
#include "tournoi/listes_vue/liste_indispo.h"
#include "tournoi/listes_vue/liste_joueurs.h"
#include "tournoi/listes_vue/liste_tables.h"
#include "tournoi/onglet/tournoi_panel.h"

namespace qovi::forms {

namespace {

constexpr int MARGE_COUPE = 12;  // pixels

// Runs of white space become one space, none at either end: a field never breaks the line.
std::string un_espace(const std::string& texte) {
  std::string resultat;
  bool blanc = false;
  for (const char c : texte) {
    // The cast is needed because isspace is undefined for negative values, which the bytes of
    // accented letters can be where char is signed.
    if (std::isspace(static_cast<unsigned char>(c))) {
      blanc = true;
      continue;
    }
    // A pending blank is written just before the next visible character, which drops those at both
    // ends: "  a \t b " gives "a b".
    if (blanc && !resultat.empty()) resultat += ' ';
    blanc = false;
    resultat += c;
  }
  return resultat;
}

// Digits only and not zero: the number without leading zeros; anything else gives nothing.
std::string code_fide(const std::string& brut) {
  const std::string code = db::sans_espaces(brut);
  if (code.empty() || !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return "";
  // "00123" gives "123"; "000" has no other digit than zero and gives an empty text.
  const std::size_t debut = code.find_first_not_of('0');
  return debut == std::string::npos ? "" : code.substr(debut);
}

std::string champ_texte(const db::Fiche& f, std::string_view nom) { return db::texte(db::champ(f, nom)); }

std::string nom_majuscules(const db::Joueur* j) {
  return j ? db::majuscules(champ_texte(j->fiche, "Nom")) : std::string();
}

bool est_joueurs(OngletActions& o, wxListCtrl* lst) { return lst == o.l_ins() || lst == o.l_dispo(); }

void suivre_fiche(OngletActions& o, wxListCtrl* lst, std::function<const std::vector<int>&()> rows,
                  const SuiviSelection& s) {
  if (!s.afficher_fiche) return;
  // Selection and rows are read inside the posted function, so the card follows the selection as
  // it is when that runs, not as it was at the event. An empty selection is passed on as nullopt.
  common3::ui::differer(o.fenetre(), [lst, rows = std::move(rows), afficher = s.afficher_fiche] {
    const std::vector<int> refs = refs_selection(lst, rows());
    afficher(refs.empty() ? std::nullopt : std::optional<int>(refs.front()));
  });
}

std::function<const std::vector<int>&()> rows_de(OngletActions& o, wxListCtrl* lst) {
  // The explicit reference return type matters: a lambda returning a copy would leave the
  // std::function's caller with a dangling reference.
  if (lst == o.li()) return [&o]() -> const std::vector<int>& { return o.liste_indispo().rows(); };
  const bool ins = lst == o.l_ins();
  return [&o, ins]() -> const std::vector<int>& { return o.liste_joueurs(ins).rows(); };
}

bool coupe(wxListCtrl* lst, long i, std::optional<int> col) {
  // A column without a position in the plan has no text that could be cut.
  if (!col) return false;
  const wxString texte = lst->GetItemText(i, *col);
  // The margin is counted as part of the text: 90 pixels in a column of 100 is treated as cut,
  // since 102 exceeds 100.
  return lst->GetTextExtent(texte).GetWidth() + MARGE_COUPE > lst->GetColumnWidth(*col);
}

}  // namespace

std::string texte_fiches(const std::vector<const db::Fiche*>& fiches) {
  std::string texte;
  for (std::size_t i = 0; i < fiches.size(); ++i) {
    const db::Fiche* f = fiches[i];
    // Lines are separated by CR LF with none after the last, so one player gives a single
    // unterminated line.
    if (i > 0) texte += "\r\n";
    texte += un_espace(champ_texte(*f, "NrFFE")) + '\t' + code_fide(champ_texte(*f, "FideCode")) + '\t' +
             un_espace(champ_texte(*f, "Nom")) + '\t' + un_espace(champ_texte(*f, "Prenom"));
  }
  return texte;
}

bool commence_par(std::string_view nom, std::string_view recherche) {
  // Both sides go through the same simplification, so the prefix test compares like with like.
  return db::affectation::simplifier(nom).starts_with(db::affectation::simplifier(recherche));
}

std::optional<std::size_t> premier_nom(const std::vector<std::string>& noms, std::string_view recherche) {
  for (std::size_t i = 0; i < noms.size(); ++i)
    if (commence_par(noms[i], recherche)) return i;
  return std::nullopt;
}

std::string _texte_joueurs(const db::Tournoi& t, const std::vector<int>& refs) {
  std::vector<const db::Fiche*> fiches;
  // Refs unknown to the tournament are skipped and leave no blank line.
  for (int ref : refs)
    if (const db::Joueur* j = t.joueur(ref)) fiches.push_back(&j->fiche);
  return texte_fiches(fiches);
}

std::optional<int> joueur_selectionne(OngletActions& o) {
  // The players list shown comes first, then the selected board, then zone 1; on the Joueurs page
  // the search stops after the list.
  if (const auto ref = ref_joueur(o)) return ref;
  if (inscrits(o)) return std::nullopt;
  if (const auto a = appariement(o)) return joueur_table(o, *a);
  return ref_indispo(o);
}

void selectionner_joueurs(OngletActions& o, const std::vector<int>& refs) {
  const std::set<int> voulus(refs.begin(), refs.end());
  const std::vector<int>& rows = o.liste_joueurs(inscrits(o)).rows();
  std::vector<long> lignes;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (voulus.contains(rows[i])) lignes.push_back(static_cast<long>(i));
  // When none of the wanted players is listed, the present selection is left as it was.
  if (lignes.empty()) return;
  wxListCtrl* lj = o.lj();
  bool& reselection = o.reselection();
  reselection = true;
  try {
    // Index -1 addresses all lines, so the old selection is cleared before the new one is set.
    lj->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    for (long i : lignes) lj->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    lj->SetItemState(lignes.front(), wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    lj->EnsureVisible(lignes.front());
  } catch (...) {
    // The flag must come down on failure too: left up, it would make _joueur_clique ignore later
    // clicks.
    reselection = false;
    throw;
  }
  reselection = false;
}

void _joueur_clique(OngletActions& o, wxListCtrl* lst, std::function<const std::vector<int>&()> rows,
                    const SuiviSelection& s) {
  if (o.reselection()) return;
  suivre_fiche(o, lst, std::move(rows), s);
}

void _survol_indispo(OngletActions& o, wxMouseEvent& evt, std::optional<std::string>& infobulle) {
  // Lets the list's own handling of the motion go on.
  evt.Skip();
  wxListCtrl* li = o.li();
  int drapeaux = 0;
  const long i = li->HitTest(evt.GetPosition(), drapeaux);
  const std::vector<int>& rows = o.liste_indispo().rows();
  std::optional<std::string> texte;
  if (i >= 0 && static_cast<std::size_t>(i) < rows.size()) {
    const PlanColonnes& plan = o.liste_indispo().colonnes().plan();
    // The full name is offered when the surname or the first name is cut; otherwise texte stays
    // empty and the tooltip is removed.
    if (coupe(li, i, plan.position(I_NOM)) || coupe(li, i, plan.position(I_PRENOM)))
      if (const db::Joueur* j = o.t().joueur(rows[static_cast<std::size_t>(i)])) texte = j->nom_complet();
  }
  // Motion events come in bursts, so the control is touched only when the text differs from the
  // last one set.
  if (texte == infobulle) return;
  infobulle = texte;
  if (texte)
    li->SetToolTip(common3::ui::wx(*texte));
  else
    li->UnsetToolTip();
}

bool copier_joueurs(OngletActions& o, wxListCtrl* lst) {
  if (lst != o.li() && !est_joueurs(o, lst)) return false;
  const std::vector<int> refs = lst == o.li() ? refs_indispo(o) : refs_joueurs(o);
  return common3::ui::copier(_texte_joueurs(o.t(), refs));
}

void _coller_presse_papiers(OngletActions& o, const SuiviSelection& s) {
  const std::string texte = common3::ui::coller();
  // A blank clipboard is ignored without a message.
  if (db::sans_espaces(texte).empty()) return;
  common3::ui::differer(o.lj(), [&o, texte, coller = s.coller_joueurs] {
    if (coller)
      coller(texte);
    else
      o.frame().not_available();
  });
}

void _touche_presse_papiers(OngletActions& o, wxListCtrl* lst, const SuiviSelection& s, wxKeyEvent& evt) {
  // The modifiers must be exactly Ctrl, so Ctrl+Shift+C passes on. Handled keys are not skipped,
  // which keeps later handlers from acting on them too; Ctrl+V on zone 1 is passed on.
  const bool ctrl = evt.GetModifiers() == wxMOD_CONTROL;
  if (ctrl && evt.GetKeyCode() == 'C') {
    copier_joueurs(o, lst);
    return;
  }
  if (ctrl && evt.GetKeyCode() == 'V' && est_joueurs(o, lst)) {
    _coller_presse_papiers(o, s);
    return;
  }
  evt.Skip();
}

void pointer_nom(OngletActions& o, const std::optional<std::string>& texte, const SuiviSelection& s,
                 bool focus) {
  const std::string recherche = db::majuscules(db::sans_espaces(texte.value_or("")));
  if (recherche.empty()) return;
  const db::Tournoi& t = o.t();
  auto nom = [&t](int ref) { return nom_majuscules(t.joueur(ref)); };
  std::vector<std::string> noms;
  const bool ins = inscrits(o);
  // An unknown Ref adds an empty name, which keeps positions in noms equal to line numbers of the
  // list.
  for (int ref : o.liste_joueurs(ins).rows()) noms.push_back(nom(ref));
  if (const auto i = premier_nom(noms, recherche)) {
    _select_only(o, o.lj(), static_cast<long>(*i));
    suivre_fiche(o, o.lj(), rows_de(o, o.lj()), s);
    if (focus) o.lj()->SetFocus();
    return;
  }
  // No listed player matched, so the boards of the active round are searched in line order, White
  // before Black on each.
  std::vector<db::Appariement> tables = t.appariements(t.ronde_active());
  const std::vector<int>& boards = o.liste_tables().rows();
  for (std::size_t i = 0; i < boards.size(); ++i) {
    const auto a = std::find_if(tables.begin(), tables.end(),
                                [&](const db::Appariement& x) { return x.board == boards[i]; });
    // A line whose board is no longer paired is passed over.
    if (a == tables.end()) continue;
    if (commence_par(nom(a->blanc->ref), recherche) ||
        (a->noir && commence_par(nom(a->noir->ref), recherche))) {
      _select_only(o, o.lp(), static_cast<long>(i));
      if (focus) o.lp()->SetFocus();
      return;
    }
  }
  wxBell();
}

void lier_selection(OngletActions& o, SuiviSelection s) {
  for (wxListCtrl* lst : {o.li(), o.l_ins(), o.l_dispo()}) {
    lst->Bind(wxEVT_LIST_ITEM_SELECTED, [&o, lst, s](wxListEvent& evt) {
      evt.Skip();
      _joueur_clique(o, lst, rows_de(o, lst), s);
    });
    // Before the application's clipboard keys, which know only the texts shown.
    lst->Bind(wxEVT_CHAR_HOOK, [&o, lst, s](wxKeyEvent& evt) { _touche_presse_papiers(o, lst, s, evt); });
  }
  // Remembers the last tooltip text between motion events; the handler's copy of the pointer keeps
  // it alive after this function returns.
  auto infobulle = std::make_shared<std::optional<std::string>>();
  fenetre_lignes(*o.li())->Bind(wxEVT_MOTION,
                                [&o, infobulle](wxMouseEvent& evt) { _survol_indispo(o, evt, *infobulle); });
}

}  // namespace qovi::forms
