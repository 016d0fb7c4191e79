// The draw window's operations: the scope, the draw, the decision, the undo, the counts and the list.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include <system_error>

#include "base/dialogues/boites.h"
#include "reference/referentiel.h"
#include "round_dialogs/tirage_dialog.h"
#include "services/paquet.h"
#include "texte_ui.h"

namespace qovi::forms::tirage {

using common3::ui::utf8;
using common3::ui::wx;

namespace {

const std::string POINT = "  \u00b7  ";
const char* const ERREUR_QOVI = "Enregistrement impossible (fichier .qovi) :\n";

wxColour neutre() { return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT); }

std::string champ_texte(const db::Fiche& f, std::string_view nom) { return db::texte(db::champ(f, nom)); }

// Gives an empty text when the key is absent or holds something other than a string, where a plain
// get would throw on the wrong type.
std::string texte_de(const db::tirage::Enregistrement& e, const char* cle) {
  const auto it = e.find(cle);
  return it != e.end() && it->is_string() ? it->get<std::string>() : "";
}

// "n joueur(s) <participe>(s)": the plural from 2 on.
std::string compte(std::size_t n, const std::string& participe) {
  const std::string s = n >= 2 ? "s" : "";
  return std::to_string(n) + " joueur" + s + " " + participe + s;
}

// Describes the player's place in the active round, for example "ronde 3 : table 2", "ronde 3 :
// exempt" or "ronde 3 : non apparié".
std::string piece_ronde(const db::Tournoi& t, const db::Joueur& j) {
  const int r = t.ronde_active();
  const std::string debut = "ronde " + std::to_string(r) + " : ";
  const auto i = static_cast<std::size_t>(r);
  // parties is indexed by round number, so round 3 needs at least 4 entries. The size test has to
  // come first.
  if (i >= j.parties.size() || !j.parties[i].appariee) return debut + "non apparié";
  // Either side of a pairing may be null, hence the checks before each ref. A pairing without a
  // black player is a bye.
  for (const db::Appariement& a : t.appariements(r))
    if ((a.blanc && a.blanc->ref == j.ref) || (a.noir && a.noir->ref == j.ref))
      return debut + (a.noir ? "table " + a.no_table : "exempt");
  return debut;
}

}  // namespace

std::vector<db::Tournoi*> TirageDialog::_portee() const {
  return tous->GetValue() ? ouverts : std::vector<db::Tournoi*>{t};
}

void TirageDialog::_changer_portee() {
  // The pending player may lie outside the new scope. After a decision tire is already empty, so
  // the decided player stays on screen.
  if (tire) {
    tire.reset();  // dropped, not set aside
    _afficher("", "", neutre());
  }
  _maj();
}

// Worked out afresh on each call from the records, the players set aside and the checkbox, so
// there is no stored list to keep in step.
std::vector<db::tirage::Candidat> TirageDialog::_candidats() const {
  return db::tirage::candidats(_portee(), lignes, ouverts, absents, presents->GetValue());
}

void TirageDialog::_tirer() {
  const auto c = db::tirage::tirer(_candidats());
  if (!c) {
    error(this, "Plus aucun joueur à tirer au sort.", TITRE_FENETRE);
    return;
  }
  // Set before _maj, which derives the state of the three buttons from it.
  tire = c;
  _afficher(c->second->nom_complet(), _details(*c->first, *c->second), neutre());
  _maj();
}

void TirageDialog::_afficher(const std::string& texte_nom, const std::string& texte_details,
                             const wxColour& couleur) {
  nom->SetForegroundColour(couleur);
  nom->SetLabelText(wx(texte_nom));
  nom->Refresh();  // a colour change alone does not repaint a static text everywhere
  nom->Update();
  details->SetLabelText(wx(texte_details));
}

std::string TirageDialog::_details(const db::Tournoi& x, const db::Joueur& j) const {
  // Cut to three letters before the lookup, so "PupF" finds the label of "Pup".
  const std::string cat = champ_texte(j.fiche, "Cat").substr(0, 3);
  const auto u = db::libelle(db::CATEGORIES_U, cat);
  const std::vector<std::string> pieces = {tous->GetValue() ? nom_de(x) : "", champ_texte(j.fiche, "Club"),
                                           u && !cat.empty() ? std::string(*u) : "",
                                           x.ronde_active() ? piece_ronde(x, j) : ""};
  std::string res;
  for (const std::string& p : pieces)
    if (!p.empty()) res += (res.empty() ? "" : POINT) + p;
  return res;
}

void TirageDialog::_decider(bool present) {
  if (!tire) return;
  // Copies the two pointers, so x and j do not depend on tire, which is reset further down.
  const auto [x, j] = *tire;
  if (present) {
    try {
      db::tirage::valider(*x, lignes[x->path()], *j);
    } catch (const std::system_error& e) {
      error(this, ERREUR_QOVI + std::string(e.what()), TITRE_FENETRE);
      // Leaves tire set: the player is still pending and can be validated again or set aside.
      return;
    }
  } else {
    // Kept in this window's memory only, unlike a validation.
    absents.insert(db::tirage::cle_joueur(*x, *j));
  }
  // Reads back the texts shown by the draw and puts the verdict in front, as in "Absent  ·  ronde
  // 3 : table 2".
  _afficher(utf8(nom->GetLabelText()),
            (present ? "Validé" : "Absent") + POINT + utf8(details->GetLabelText()), present ? VERT : ROUGE);
  tire.reset();
  _maj();
}

void TirageDialog::_annuler() {
  // Limited to the current scope: a later validation in a tournament outside it is neither offered
  // nor undone.
  const auto f = db::tirage::fusion(_portee(), lignes);
  if (f.empty()) return;
  // Both names refer into f, which has to live until the question is built.
  const auto& [x, r] = f.back();
  const auto it = noms.find(x->path());
  wxMessageDialog question(this,
                           wx("Annuler la dernière validation ?\n\n" + texte_de(r, "nom") + " (" +
                              (it != noms.end() ? it->second : "") + ")"),
                           wx(std::string(app::TITRE) + " - " + TITRE_FENETRE), wxYES_NO | wxICON_QUESTION);
  if (question.ShowModal() != wxID_YES) return;
  try {
    db::tirage::annuler_derniere(_portee(), lignes);
  } catch (const std::system_error& e) {
    error(this, ERREUR_QOVI + std::string(e.what()), TITRE_FENETRE);
    return;
  }
  // An undo also drops a draw still awaiting its decision.
  tire.reset();
  _afficher("", "", neutre());
  _maj();
}

// Single place where buttons, counts and list are brought in line with the state. Each operation
// that changes tire, lignes or absents ends with it.
void TirageDialog::_maj() {
  const std::size_t n = _candidats().size();
  // No new draw while one is pending, so an undecided player is not replaced by a click.
  bt_tirer->Enable(!tire && n > 0);
  bt_present->Enable(tire.has_value());
  bt_absent->Enable(tire.has_value());
  const std::size_t v = db::tirage::fusion(_portee(), lignes).size();
  etat->SetLabelText(wx(compte(v, "validé") + " depuis le début" + POINT + compte(n, "pouvant être tiré")));
  _historique();
  Layout();
}

void TirageDialog::_historique() {
  liste->DeleteAllItems();
  const auto f = db::tirage::fusion(_portee(), lignes);
  // Newest first, numbered by age: three records give rows 3, 2, 1. Testing before decrementing
  // lets the unsigned index reach 0 without wrapping round.
  for (std::size_t i = f.size(); i-- > 0;) {
    const auto& [x, r] = f[i];
    std::string h = texte_de(r, "heure");
    // Takes the day from position 8, the month from 5 and hh:mm from 11, which needs 16
    // characters. A shorter text is shown as it stands.
    if (h.size() >= 16) h = h.substr(8, 2) + "/" + h.substr(5, 2) + " " + h.substr(11, 5);
    const auto ref = r.find("ref");
    // A record whose ref is missing, is not an integer or matches no player still gets its row:
    // the name comes from the record and only the club stays blank.
    const db::Joueur* j = ref != r.end() && ref->is_number_integer() ? x->joueur(ref->get<int>()) : nullptr;
    const long ligne = liste->InsertItem(liste->GetItemCount(), wx(std::to_string(i + 1)));
    liste->SetItem(ligne, 1, wx(h));
    liste->SetItem(ligne, 2, wx(texte_de(r, "nom")));
    liste->SetItem(ligne, 3, wx(nom_de(*x)));
    liste->SetItem(ligne, 4, wx(j ? champ_texte(j->fiche, "Club") : ""));
  }
}

}  // namespace qovi::forms::tirage
