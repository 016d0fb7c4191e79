#include "tournoi/actions/saisie/touches_joueurs.h"

#include <wx/listctrl.h>

#include "clavier/raccourcis.h"
#include "base/champs/aides_saisie.h"
#include "mainframe/cadre/hote_onglet.h"
#include "tournoi/actions/saisie/absences.h"
#include "tournoi/actions/onglet_actions.h"
#include "tournoi/actions/saisie/pointage.h"

namespace qovi::forms {

namespace {

// Shift counts: Shift+M is not M.
bool modificateur(const wxKeyEvent& evt) { return evt.GetModifiers() != wxMOD_NONE; }

std::optional<CommandeJoueurs> bye_joueurs(int chiffre) {
  switch (chiffre) {
    case 4:
      return CommandeJoueurs::bye1;
    case 6:
      return CommandeJoueurs::bye_demi;
    case 0:
      return CommandeJoueurs::annuler_bye;
    default:
      return std::nullopt;
  }
}

std::optional<CommandeIndispo> bye_indispo(int chiffre) {
  switch (chiffre) {
    case 4:
      return CommandeIndispo::bye1;
    case 6:
      return CommandeIndispo::bye_demi;
    case 0:
      return CommandeIndispo::annuler_bye;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<CommandeJoueurs> commande_joueurs(int code) {
  switch (code) {
    case 'M':
      return CommandeJoueurs::modifier;
    case WXK_DELETE:
      return CommandeJoueurs::supprimer;
    case 'F':
      return CommandeJoueurs::forfait_general;
    case 'R':
      return CommandeJoueurs::retour_definitif;
    case 'B':
      return CommandeJoueurs::apparier_B;
    case 'N':
      return CommandeJoueurs::apparier_N;
    case 'X':
      return CommandeJoueurs::apparier_X;
    case WXK_SPACE:
      return CommandeJoueurs::pointage;
    default:
      return code >= '0' && code <= '9' ? bye_joueurs(code - '0') : std::nullopt;
  }
}

std::optional<CommandeIndispo> commande_indispo(int code) {
  switch (code) {
    case 'R':
      return CommandeIndispo::retour_ronde;
    case 'M':
      return CommandeIndispo::modifier;
    case WXK_DELETE:
      return CommandeIndispo::supprimer;
    default:
      return code >= '0' && code <= '9' ? bye_indispo(code - '0') : std::nullopt;
  }
}

std::optional<int> chiffre_azerty(const wxKeyEvent& evt) {
  const auto c = static_cast<char32_t>(evt.GetUnicodeKey());
  if (c == WXK_NONE || (c >= U'0' && c <= U'9')) return std::nullopt;
  const std::optional<std::string> touche = app::touche_evenement(evt);
  if (!touche || touche->size() != 1 || (*touche)[0] < '0' || (*touche)[0] > '9') return std::nullopt;
  return (*touche)[0] - '0';
}

void executer(OngletActions& o, const ActionsExternes& ext, CommandeJoueurs c) {
  switch (c) {
    case CommandeJoueurs::modifier:
      return modifier(o, ref_joueur(o));
    case CommandeJoueurs::supprimer:
      return supprimer(o, ext, std::nullopt);
    case CommandeJoueurs::forfait_general:
      return forfait_general(o);
    case CommandeJoueurs::retour_definitif:
      return retour_definitif(o);
    case CommandeJoueurs::apparier_B:
    case CommandeJoueurs::apparier_N:
    case CommandeJoueurs::apparier_X:
      // A manual pairing asked for from the Joueurs page is ignored.
      if (inscrits(o)) return;
      return apparier_manuel(o, ext,
                             c == CommandeJoueurs::apparier_B   ? "B"
                             : c == CommandeJoueurs::apparier_N ? "N"
                                                                : "X");
    case CommandeJoueurs::bye1:
      return joker(o, 6);
    case CommandeJoueurs::bye_demi:
      return joker(o, 2);
    case CommandeJoueurs::annuler_bye:
      return joker(o, 0);
    case CommandeJoueurs::pointage:
      if (inscrits(o)) basculer_pointage(o, refs_joueurs(o));
      return;
  }
}

void executer(OngletActions& o, const ActionsExternes& ext, CommandeIndispo c) {
  const std::optional<int> r = ref_indispo(o);
  if (!r) return;
  switch (c) {
    case CommandeIndispo::retour_ronde:
      return retour_ronde(o, refs_indispo(o));
    case CommandeIndispo::bye1:
      return joker(o, 6, r);
    case CommandeIndispo::bye_demi:
      return joker(o, 2, r);
    case CommandeIndispo::annuler_bye:
      return joker(o, 0, r);
    case CommandeIndispo::modifier:
      return modifier(o, r);
    case CommandeIndispo::supprimer:
      return supprimer(o, ext, refs_indispo(o));
  }
}

void _key_joueurs(OngletActions& o, const ActionsExternes& ext, wxKeyEvent& evt) {
  const auto c = modificateur(evt) ? std::nullopt : commande_joueurs(evt.GetKeyCode());
  if (!c) return evt.Skip();
  executer(o, ext, *c);
}

void _key_indispo(OngletActions& o, const ActionsExternes& ext, wxKeyEvent& evt) {
  const auto c = modificateur(evt) ? std::nullopt : commande_indispo(evt.GetKeyCode());
  if (!c || !ref_indispo(o)) return evt.Skip();
  executer(o, ext, *c);
}

void _char_joueurs(OngletActions& o, const ActionsExternes& ext, wxKeyEvent& evt) {
  const auto chiffre = modificateur(evt) ? std::nullopt : chiffre_azerty(evt);
  const auto c = chiffre ? bye_joueurs(*chiffre) : std::nullopt;
  if (!c) return evt.Skip();
  executer(o, ext, *c);
}

void _char_indispo(OngletActions& o, const ActionsExternes& ext, wxKeyEvent& evt) {
  const auto chiffre = modificateur(evt) ? std::nullopt : chiffre_azerty(evt);
  const auto c = chiffre ? bye_indispo(*chiffre) : std::nullopt;
  if (!c || !ref_indispo(o)) return evt.Skip();
  executer(o, ext, *c);
}

void _char_hook(OngletActions& o, wxKeyEvent& evt) {
  if (evt.GetKeyCode() != WXK_F4 || modificateur(evt)) return evt.Skip();
  o.frame().focus_pointeur();
}

void lier_joueurs(OngletActions& o, ActionsExternes ext) {
  for (wxListCtrl* lst : {o.l_ins(), o.l_dispo()}) {
    raccourcis_sans_bip(lst, [&o, ext](wxKeyEvent& evt) { _key_joueurs(o, ext, evt); });
    lst->Bind(wxEVT_CHAR, [&o, ext](wxKeyEvent& evt) { _char_joueurs(o, ext, evt); });
    lst->Bind(wxEVT_CONTEXT_MENU, [&o, ext](wxContextMenuEvent&) { _ctx_joueurs(o, ext); });
    fenetre_lignes(*lst)->Bind(wxEVT_LEFT_DOWN, [&o](wxMouseEvent& evt) { _clic_joueurs(o, evt); });
  }
  raccourcis_sans_bip(o.li(), [&o, ext](wxKeyEvent& evt) { _key_indispo(o, ext, evt); });
  o.li()->Bind(wxEVT_CHAR, [&o, ext](wxKeyEvent& evt) { _char_indispo(o, ext, evt); });
  o.li()->Bind(wxEVT_CONTEXT_MENU, [&o, ext](wxContextMenuEvent&) { _ctx_indispo(o, ext); });
  o.fenetre()->Bind(wxEVT_CHAR_HOOK, [&o](wxKeyEvent& evt) { _char_hook(o, evt); });
}

bool executer_joueurs(OngletActions& o, app::mainframe::MethodePage m) {
  if (m != app::mainframe::MethodePage::forfait_non_pointes) return false;
  forfait_non_pointes(o);
  return true;
}

}  // namespace qovi::forms
