/*
 * Turns the group's JSON snapshot into rows of text and shows them in a tab, where the user can
 * also act on the group. The free functions build the rows without touching a widget. A timer
 * drives `maj`, which takes one snapshot, sets the buttons, heading and notice from it, and
 * refills a list only when its rows differ from those kept from the last fill, so a selection
 * survives the ticks. The kept waiting and claim rows stand in the same order as the items on
 * screen, which is how a selected item is traced back to its fingerprint or id. The panel's own
 * commands go through `executer` and refresh at once when it succeeds.
 */
#include "groupe/panneau_groupe.h"

#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textwrapper.h>
#include <wx/treelist.h>
#include <wx/wrapsizer.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <limits>
#include <tuple>

#include "fenetre.h"
#include "groupe/executer_groupe.h"
#include "groupe/textes_groupe.h"
#include "images/icones.h"
#include "possession.h"
#include "texte_ui.h"
#include "xni/unicode.h"

namespace qw::fenetre::groupe_ui {

using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

namespace {

// The member list's height at least: a few rows, the notices above it taking the rest.
constexpr int LISTE_MIN = 70;

// The line ends a notice holds mid-sentence (before a lower-case word), made for a narrower label: the box
// wraps at its own width.
std::string en_paragraphes(std::string texte) {
  // Testing `i + 1` keeps the look-ahead inside the text and copes with an empty one, where
  // `size() - 1` would wrap round. Only a to z joins lines: ") :\nses déconnexions" becomes ") :
  // ses déconnexions", while a line end before "⚠", a capital or an accented letter stays.
  for (std::size_t i = 0; i + 1 < texte.size(); ++i)
    if (texte[i] == '\n' && texte[i + 1] >= 'a' && texte[i + 1] <= 'z') texte[i] = ' ';
  return texte;
}

// How many lines a text takes wrapped at a width.
class Compteur : public wxTextWrapper {
 public:
  // Runs on from one `Wrap` to the next, so each measurement takes a new counter.
  int lignes = 0;

 protected:
  void OnOutputLine(const wxString&) override { ++lignes; }
};

// `cle` serves twice: as the button's key in `boutons`, and with "_groupe" added as its icon's
// name ("creer" gives "creer_groupe").
struct Bouton {
  const char* cle;
  const char* libelle;
  void (Fenetre::*commande)();
};

// Buttons appear in this order. `maj` looks each key up with `at`, which throws on an unknown one,
// so a key renamed or removed here must change there too.
const Bouton BOUTONS[] = {
    {"creer", "Créer un groupe...", &Fenetre::creer_groupe},
    {"rejoindre", "Rejoindre un groupe...", &Fenetre::rejoindre_groupe},
    {"infos", "Infos du groupe...", &Fenetre::infos_groupe},
    {"quitter", "Quitter le groupe", &Fenetre::quitter_groupe},
    {"retirer", "Retirer un membre...", &Fenetre::retirer_membre},
    {"admettre", "Admettre un PC...", &Fenetre::admettre_membre},
    {"confirmer", "Confirmer le groupe...", &Fenetre::confirmer_groupe},
    {"servir_copie", "Servir cette copie seule...", &Fenetre::servir_copie},
};

// A key that is absent or holds something other than a string reads as empty, so callers test for
// "nothing to show" with `empty()` alone.
std::string texte(const Json& d, const char* cle) {
  const auto i = d.find(cle);
  return i != d.end() && i->is_string() ? i->get<std::string>() : std::string();
}

// The display order of the group: entry time (none last), lower-case name, id.
std::tuple<double, std::string, std::string> rang(const Json& m) {
  // Zero stands for no entry time and becomes infinity: times 0, 50 and 20 sort as 20, 50, 0.
  // Members without a time tie at infinity, and the name, then the id, decide between them.
  const double entree = m.value("entree", 0.0);
  return {entree == 0.0 ? std::numeric_limits<double>::infinity() : entree,
          common3::xni::minuscules(texte(m, "nom")), texte(m, "id")};
}

// Holds every displayed field, tournament lines included. A field added to `LigneMembre` must be
// added here as well, or a change in it alone would not redraw the list.
std::string signature(const std::vector<LigneMembre>& lignes) {
  Json j = Json::array();
  for (const auto& l : lignes) j.push_back({l.membre, l.adresse, l.etat, l.contact, l.heure, l.tournois});
  return j.dump();
}

}  // namespace

std::vector<LigneMembre> lignes_membres(const Json& g) {
  if (texte(g, "id").empty()) return {};
  // This PC is told from the others by the address of its element in `g`, not by its id or name.
  // The vector therefore holds pointers into `g`, and the loop below must take members by
  // reference: a copy's address would dangle.
  const Json* moi = &g.at("moi");
  std::vector<const Json*> membres{moi};
  for (const Json& m : g.at("membres")) membres.push_back(&m);
  // This PC was put in first, so the stable sort leaves it ahead of a member of equal rank.
  std::stable_sort(membres.begin(), membres.end(),
                   [](const Json* a, const Json* b) { return rang(*a) < rang(*b); });
  std::vector<LigneMembre> lignes;
  for (const Json* m : membres) {
    const bool c_est_moi = m == moi;
    // A PC that has not taken every change of the group (code, removal, referee login) is told apart.
    std::string retard = m->value("a_jour", true) ? "" : ", pas à jour";
    // Who holds the entry this PC lacks: a member handing on entries out of turn shows here.
    std::string tenus;
    for (const Json& nom : m->value("en_avance", Json::array()))
      if (nom.is_string()) tenus += (tenus.empty() ? "" : ", ") + nom.get<std::string>();
    // Holders are named only for a member that is behind: with "A" and "B" ahead of it, its state
    // ends in ", pas à jour (changement tenu par A, B)".
    if (!retard.empty() && !tenus.empty()) retard += " (changement tenu par " + tenus + ")";
    // This PC's own state and last contact are not read from the snapshot: it is online by
    // definition, with a dash for the contact. The lateness goes after the state because `remplir`
    // picks its dot from how the text begins.
    LigneMembre l{texte(*m, "nom") + (c_est_moi ? " (moi)" : ""),
                  texte(*m, "adresse"),
                  (c_est_moi ? std::string(groupe::EN_LIGNE) : texte(*m, "etat")) + retard,
                  c_est_moi ? "—" : depuis(m->value("dernier", 0.0)),
                  heure_membre(*m, c_est_moi, g),
                  {}};
    // A tournament in conflict is passed with its own tag as the list of conflicts, any other with
    // an empty list.
    for (const Json& t : m->value("tournois", Json::array()))
      l.tournois.push_back(
          ligne_tournoi(t, t.value("conflit", false) ? Json::array({t.value("tag", "")}) : Json::array()));
    lignes.push_back(std::move(l));
  }
  return lignes;
}

// Keeps the snapshot's order, outside a group too; `maj` decides whether the rows are shown.
std::vector<LigneAttente> lignes_attentes(const Json& g) {
  std::vector<LigneAttente> lignes;
  for (const Json& a : g.value("attentes", Json::array()))
    lignes.push_back({texte(a, "nom"), texte(a, "adresse"), texte(a, "empreinte")});
  return lignes;
}

// Compares the size the heading was given with the size its text asks for, then checks its right
// edge: 300 wide at x = 8 fits a tab 308 wide, but not one of 307.
bool entete_entier(const PanneauGroupe& onglet) {
  const wxSize taille = onglet.titre->GetSize(), voulue = onglet.titre->GetBestSize();
  return taille.x >= voulue.x && taille.y >= voulue.y &&
         onglet.titre->GetPosition().x + taille.x <= onglet.GetClientSize().x;
}

// One row per claimant, not per tournament: a tag claimed by two PCs gives two rows with the same
// tag, so the tag alone does not identify a row.
std::vector<LigneLitige> lignes_litiges(const Json& g) {
  std::vector<LigneLitige> lignes;
  for (const Json& l : g.value("litiges", Json::array()))
    for (const Json& p : l.value("porteurs", Json::array())) {
      const auto id = texte(p, "id");
      // The arbiter's decision is tested first, so a claimant that is both the chosen one and the
      // one served here shows the decision.
      lignes.push_back({texte(l, "tag"), texte(p, "nom"), id,
                        texte(l, "attribue") == id ? "décision de l'arbitre"
                        : texte(l, "tenant") == id ? "servi d'ici"
                                                   : ""});
    }
  return lignes;
}

PanneauGroupe::PanneauGroupe(wxWindow* parent, Fenetre& principale_, ChangementLibelle changement_)
    : Onglet(parent), principale(principale_), changement(std::move(changement_)), timer(this) {
  titre = cree<wxStaticText>(this, wxID_ANY, wxString());
  titre->SetFont(titre->GetFont().Bold().Scaled(1.15f));
  ligne_empreinte =
      cree<wxTextCtrl>(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                       wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP | wxBORDER_NONE | wxALWAYS_SHOW_SB);
  // Borderless and in the tab's colour, the box passes for a label, yet its text can still be
  // selected and scrolled.
  ligne_empreinte->SetBackgroundColour(GetBackgroundColour());
  liste = cree<wxTreeListCtrl>(this, wxID_ANY, wxDefaultPosition, wxSize(-1, LISTE_MIN));
  // The state may name the member holding a change this PC lacks: it gets the room.
  for (const auto& [colonne, largeur] :
       {std::pair{"Membre", 200}, {"Adresse", 130}, {"État", 340}, {"Dernier contact", 125}, {"Heure", 85}})
    liste->AppendColumn(wx(colonne), largeur);

  // Six buttons do not fit the window's default width: they wrap rather than cut the last one.
  auto* rangee = cree<wxWrapSizer>(wxHORIZONTAL);
  for (const Bouton& b : BOUTONS) {
    auto* bouton = cree<wxButton>(this, wxID_ANY, wx(b.libelle));
    bouton->SetBitmap(icone(std::string(b.cle) + "_groupe", wxSize(16, 16)));
    bouton->SetBitmapMargins(4, 0);
    // The command runs on the main window, not on this panel. The member pointer is copied into
    // the handler, which thus needs nothing from the loop once it ends.
    bouton->Bind(wxEVT_BUTTON, [this, commande = b.commande](wxCommandEvent&) { (principale.*commande)(); });
    rangee->Add(bouton, 0, wxRIGHT | wxBOTTOM, 6);
    boutons[b.cle] = bouton;
  }

  titre_attentes = cree<wxStaticText>(this, wxID_ANY, wx("PC en attente d'admission :"));
  attentes = cree<wxTreeListCtrl>(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 110));
  for (const auto& [colonne, largeur] : {std::pair{"PC", 250}, {"Adresse", 150}, {"Empreinte", 340}})
    attentes->AppendColumn(wx(colonne), largeur);
  bouton_ecarter = cree<wxButton>(this, wxID_ANY, wx("Écarter"));
  bouton_ecarter->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ecarter(); });
  // Clearing the selection also raises this event; the item is then invalid and the button goes
  // grey.
  attentes->Bind(wxEVT_TREELIST_SELECTION_CHANGED,
                 [this](wxTreeListEvent&) { bouton_ecarter->Enable(attentes->GetSelection().IsOk()); });
  auto* rangee_attentes = cree<wxBoxSizer>(wxHORIZONTAL);
  rangee_attentes->Add(attentes, 1, wxEXPAND | wxRIGHT, 6);
  rangee_attentes->Add(bouton_ecarter, 0, wxALIGN_TOP);

  titre_litiges = cree<wxStaticText>(this, wxID_ANY, wx("Tournois revendiqués par plusieurs PC :"));
  litiges = cree<wxTreeListCtrl>(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 110));
  for (const auto& [colonne, largeur] : {std::pair{"Tournoi", 150}, {"PC", 250}, {"Ici", 200}})
    litiges->AppendColumn(wx(colonne), largeur);
  bouton_attribuer = cree<wxButton>(this, wxID_ANY, wx("Ce tournoi est à ce PC"));
  bouton_attribuer->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { attribuer(); });
  litiges->Bind(wxEVT_TREELIST_SELECTION_CHANGED,
                [this](wxTreeListEvent&) { bouton_attribuer->Enable(litiges->GetSelection().IsOk()); });
  auto* rangee_litiges = cree<wxBoxSizer>(wxHORIZONTAL);
  rangee_litiges->Add(litiges, 1, wxEXPAND | wxRIGHT, 6);
  rangee_litiges->Add(bouton_attribuer, 0, wxALIGN_TOP);

  bouton_garde = cree<wxButton>(this, wxID_ANY, wx("Lever la garde..."));
  bouton_garde->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { lever_garde(); });
  bouton_garde->Hide();
  // With the buttons: the words of a hold need the room above the list.
  rangee->Add(bouton_garde, 0, wxRIGHT | wxBOTTOM, 6);

  auto* boite = cree<wxBoxSizer>(wxVERTICAL);
  boite->Add(titre, 0, wxALL, 8);
  boite->Add(ligne_empreinte, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  // The only entry with a stretch factor: the member list takes the height left over, and the rest
  // keep their minimum.
  boite->Add(liste, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  boite->Add(titre_attentes, 0, wxLEFT | wxRIGHT | wxTOP, 8);
  boite->Add(rangee_attentes, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  boite->Add(titre_litiges, 0, wxLEFT | wxRIGHT | wxTOP, 8);
  boite->Add(rangee_litiges, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  boite->Add(rangee, 0, wxEXPAND | wxALL, 8);
  SetSizer(boite);
  // The waiting and claim widgets are created visible; filling them with no rows hides each list
  // with its title and button. This comes after `SetSizer` because the hiding ends in a `Layout`.
  remplir_attentes({});
  remplir_litiges({});

  Bind(
      wxEVT_TIMER, [this](wxTimerEvent&) { maj(); }, timer.GetId());
  // `Skip` lets the panel's normal layout run. The notice is measured afterwards, through
  // `CallAfter`, and a size `poser_ligne` has already recorded posts nothing.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    if (e.GetSize() != taille_posee_) CallAfter([this] { poser_ligne(); });
  });
  timer.Start(MAJ);
  // Fills the tab now instead of one period later. `_libelle` is still unset, so `changement`, if
  // given, is called from here, before the constructor has returned: it must not count on its
  // caller already holding the panel.
  maj();
}

void PanneauGroupe::poser_ligne() {
  taille_posee_ = GetClientSize();
  const auto texte = en_paragraphes(texte_ligne);
  // Written only when different, so a refit for a new size alone leaves the reader's selection and
  // scroll position. `ChangeValue` raises no text event.
  if (utf8(ligne_empreinte->GetValue()) != texte) ligne_empreinte->ChangeValue(wx(texte));
  // Measured narrower than the box: the toolkit's margins and a scroll bar wrap its lines earlier.
  Compteur compteur;
  // 16 is the sizer's border of 8 on each side, 40 the reserve for margins and bar: a tab 800 wide
  // wraps at 744. The floor of 100 covers a tab that has no real width yet.
  compteur.Wrap(ligne_empreinte, wx(texte), std::max(100, taille_posee_.x - 16 - 40));
  // An empty text still gets one line. With characters 15 high, 13 lines ask for 203.
  const int voulue = std::max(1, compteur.lignes) * ligne_empreinte->GetCharHeight() + 8;
  // The box's own minimum must be zero before `CalcMin`, which would otherwise count its former
  // height among what the others need and leave too little room.
  ligne_empreinte->SetMinSize(wxSize(-1, 0));
  const int autres = GetSizer()->CalcMin().y;
  // Past the room the others leave, it scrolls, its bar shown.
  const int place = std::max(2 * ligne_empreinte->GetCharHeight(), taille_posee_.y - autres);
  ligne_empreinte->SetMinSize(wxSize(-1, std::min(place, voulue)));
  Layout();
}

void PanneauGroupe::maj(bool) {
  auto& groupe = principale.groupe;
  // Everything below reads this one snapshot, so buttons, notices and lists describe the same
  // moment.
  const Json g = groupe.instantane();
  const bool en_groupe = !texte(g, "id").empty();
  const bool serveur = principale.serveur.actif();
  const bool libre = principale.groupe_libre();
  const bool actif = groupe.actif();
  boutons.at("creer")->Enable(libre);
  boutons.at("rejoindre")->Enable(libre);
  boutons.at("quitter")->Enable(actif);
  boutons.at("infos")->Enable(actif && serveur);
  // `membres` holds the other PCs, this one being under `moi`: alone in its group, a PC has nobody
  // to remove.
  boutons.at("retirer")->Enable(actif && serveur && g.contains("membres") && !g["membres"].empty());
  // By fingerprint, a PC can be admitted whatever the waiting list holds.
  boutons.at("admettre")->Enable(actif && serveur);
  // Counts as confirmed outside a group and when the snapshot lacks the flag; only an explicit
  // false brings the warning and enables the button.
  const bool confirme = !en_groupe || g.value("groupe_confirme", true);
  boutons.at("confirmer")->Enable(actif && !confirme);
  // The other way out of a copy, beside joining as a new PC.
  const bool copie = !en_groupe && !texte(g, "copie").empty();
  // A hidden button takes no room in its row, so the tab is laid out again, but only when the
  // visibility changes and not at every tick.
  if (boutons.at("servir_copie")->IsShown() != copie) {
    boutons.at("servir_copie")->Show(copie);
    Layout();
  }

  const std::string libelle = libelle_onglet(g);
  // Unset until the first call, `_libelle` differs from any text, even an empty one, so the first
  // label is always passed on.
  if (libelle != _libelle) {
    _libelle = libelle;
    if (changement) changement(this, libelle);
  }
  // The fingerprint a PC waiting for admission shows is compared with this one.
  const std::string empreinte = en_groupe ? texte(g.at("moi"), "empreinte") : std::string();
  // On two lines: on one, the window's default width cuts it.
  const std::string entete =
      en_groupe
          ? "Groupe : " + texte(g, "nom") + (empreinte.empty() ? "" : "\nempreinte de ce PC : " + empreinte)
          : std::string("Aucun groupe") +
                (serveur ? "" : "\n(serveur arrêté : le démarrer pour créer ou rejoindre un groupe)");
  // Its size may also be one measured before the bold font took: cut until laid out again.
  titre->InvalidateBestSize();
  if (utf8(titre->GetLabel()) != entete || !entete_entier(*this)) {
    titre->SetLabel(wx(entete));
    Layout();
  }
  // Outside a group, the key fingerprint the arbiter types on the member this PC is to join through.
  const std::string empreinte_groupe =
      en_groupe
          ? "Empreinte du groupe : " + texte(g, "empreinte_groupe") +
                (confirme
                     ? ""
                     : "    ⚠ à confirmer : la comparer avec celle d'un PC sûr du groupe (« Confirmer le "
                       "groupe... ») ; aucun résultat n'est relayé d'ici là")
          : "Empreinte de ce PC : " + texte(g.at("moi"), "empreinte");
  std::string ligne = en_groupe && !texte(g, "actes_impossibles").empty()
                          ? empreinte_groupe + "\n⚠ Ce PC ne peut plus inscrire de changement du groupe (" +
                                texte(g, "actes_impossibles") +
                                ") :\nses déconnexions, retraits et décisions n'atteignent plus les autres PC"
                          : empreinte_groupe;
  // A copy of another member's folder: in no group, and why.
  if (copie) ligne += "\n⚠ " + texte(g, "copie");
  if (en_groupe && !texte(g, "double").empty()) ligne += "\n" + texte(g, "double");
  // Restarted, this PC holds back the referee logins of before until the members handed it the list.
  if (en_groupe && !texte(g, "attente").empty()) ligne += "\n◷ " + texte(g, "attente");
  if (en_groupe && !texte(g, "horloge").empty()) ligne += "\n⚠ " + texte(g, "horloge");
  // Compared with the raw text, before `en_paragraphes` joins its lines; the box holds the joined
  // form and could differ for ever.
  if (texte_ligne != ligne) {
    texte_ligne = std::move(ligne);
    poser_ligne();
  }
  const bool gardes = en_groupe && g.contains("gardes") && !g["gardes"].empty();
  if (gardes != bouton_garde->IsShown()) {
    bouton_garde->Show(gardes);
    Layout();
  }
  bouton_garde->Enable(serveur);

  // Outside a group the rows are empty, which clears and hides what a group just left had shown.
  auto en_attente = en_groupe ? lignes_attentes(g) : std::vector<LigneAttente>();
  if (en_attente != _attentes) remplir_attentes(std::move(en_attente));
  bouton_ecarter->Enable(attentes->GetSelection().IsOk());
  auto conteste = en_groupe ? lignes_litiges(g) : std::vector<LigneLitige>();
  if (conteste != _litiges) remplir_litiges(std::move(conteste));
  bouton_attribuer->Enable(serveur && litiges->GetSelection().IsOk());

  const auto lignes = lignes_membres(g);
  const std::string s = signature(lignes);
  // Must stay the last step: anything placed after this return would be skipped whenever the
  // member rows are unchanged. The first call always passes, since the unset signature differs
  // even from that of an empty list.
  if (s == _signature) return;
  _signature = s;
  remplir(lignes);
}

void PanneauGroupe::remplir(const std::vector<LigneMembre>& lignes) {
  // Holds back repainting until the function ends, so the emptied list does not flicker.
  wxWindowUpdateLocker gel(liste);
  liste->DeleteAllItems();
  const wxTreeListItem racine = liste->GetRootItem();
  for (const auto& l : lignes) {
    const wxTreeListItem membre = liste->AppendItem(racine, wx(l.membre));
    liste->SetItemText(membre, 1, wx(l.adresse));
    // Tests how the state begins, not the whole of it: an online member that is behind keeps its
    // filled dot.
    liste->SetItemText(membre, 2, wx((l.etat.rfind(groupe::EN_LIGNE, 0) == 0 ? "●  " : "○  ") + l.etat));
    liste->SetItemText(membre, 3, wx(l.contact));
    liste->SetItemText(membre, 4, wx(l.heure));
    for (const auto& t : l.tournois) liste->AppendItem(membre, wx(t));
    // Comes after the tournament lines are added, as an item without children has nothing to open.
    liste->Expand(membre);
  }
}

// Takes the rows by value and keeps them in the order of the items; `ecarter` relies on that
// match. The inner block ends the repaint lock before widgets are shown or hidden.
void PanneauGroupe::remplir_attentes(std::vector<LigneAttente> lignes) {
  _attentes = std::move(lignes);
  {
    wxWindowUpdateLocker gel(attentes);
    attentes->DeleteAllItems();
    for (const auto& l : _attentes) {
      const wxTreeListItem item = attentes->AppendItem(attentes->GetRootItem(), wx(l.nom));
      attentes->SetItemText(item, 1, wx(l.adresse));
      attentes->SetItemText(item, 2, wx(l.empreinte));
    }
  }
  // Emptying the list dropped the selection, so the button has nothing left to act on.
  bouton_ecarter->Disable();
  const bool visibles = !_attentes.empty();
  // The title, list and button change together, so the list's visibility stands for all three.
  if (visibles != attentes->IsShown()) {
    titre_attentes->Show(visibles);
    attentes->Show(visibles);
    bouton_ecarter->Show(visibles);
    Layout();
  }
}

void PanneauGroupe::ecarter() {
  const wxTreeListItem choisi = attentes->GetSelection();
  if (!choisi.IsOk()) return;
  // The control gives an item but no row number, so the steps from the first item are counted: the
  // third row gives 2, hence `_attentes[2]`. This holds while the list stays flat, as child items
  // would be counted too.
  std::size_t rang = 0;
  for (auto item = attentes->GetFirstItem(); item.IsOk() && item != choisi;
       item = attentes->GetNextItem(item))
    ++rang;
  if (rang >= _attentes.size()) return;
  // By fingerprint: two waiting PCs may give the same name.
  const auto empreinte = _attentes[rang].empreinte;
  auto& groupe = principale.groupe;
  if (executer(this, groupe, [&groupe, empreinte]() -> boost::asio::awaitable<Json> {
        co_return Json(groupe.ecarter(empreinte));
      }))
    maj(true);
}

void PanneauGroupe::remplir_litiges(std::vector<LigneLitige> lignes) {
  // Same pairing of rows and items as in the waiting list, here for `attribuer`.
  _litiges = std::move(lignes);
  {
    wxWindowUpdateLocker gel(litiges);
    litiges->DeleteAllItems();
    for (const auto& l : _litiges) {
      const wxTreeListItem item = litiges->AppendItem(litiges->GetRootItem(), wx(l.tag));
      litiges->SetItemText(item, 1, wx(l.nom));
      litiges->SetItemText(item, 2, wx(l.note));
    }
  }
  bouton_attribuer->Disable();
  const bool visibles = !_litiges.empty();
  if (visibles != litiges->IsShown()) {
    titre_litiges->Show(visibles);
    litiges->Show(visibles);
    bouton_attribuer->Show(visibles);
    Layout();
  }
}

void PanneauGroupe::attribuer() {
  const wxTreeListItem choisi = litiges->GetSelection();
  if (!choisi.IsOk()) return;
  // Position again stands for the row, and must: the two rows of one disputed tournament show the
  // same tag.
  std::size_t rang = 0;
  for (auto item = litiges->GetFirstItem(); item.IsOk() && item != choisi; item = litiges->GetNextItem(item))
    ++rang;
  if (rang >= _litiges.size()) return;
  // By id: two PCs may give the same name.
  const auto [tag, id] = std::pair(_litiges[rang].tag, _litiges[rang].id);
  auto& groupe = principale.groupe;
  if (executer(this, groupe, [&groupe, tag, id]() -> boost::asio::awaitable<Json> {
        co_return Json(groupe.attribuer(tag, id));
      }))
    maj(true);
}

void PanneauGroupe::lever_garde() {
  auto& groupe = principale.groupe;
  // Read afresh, since the holds may have changed since the last tick showed the button; if none
  // is left, the method returns without asking.
  const Json g = groupe.instantane();
  wxArrayString lignes;
  std::vector<std::pair<std::string, std::string>> choix_possibles;
  for (const auto& garde : g.value("gardes", Json::array()))
    for (const auto& adresse : garde.value("adresses", Json::array())) {
      // Each address of each hold makes one choice, so a hold with two addresses gives two lines.
      // The text and its id and address pair are added in the same step: the dialog's index is
      // valid for both lists only while they grow together.
      lignes.Add(wx("« " + garde.value("nom", "") + " » est le qoviweb de " + adresse.get<std::string>()));
      choix_possibles.emplace_back(garde.value("id", ""), adresse.get<std::string>());
    }
  if (choix_possibles.empty()) return;
  wxSingleChoiceDialog choix(
      this,
      wx("Lequel des deux est le vrai PC ? L'autre servira une copie, ses résultats "
         "refusés, sur chaque PC du groupe (il y faut le mot de passe arbitre de l'événement)."),
      wx("Lever la garde"), lignes);
  // Cancelling, or closing with no line chosen, changes nothing.
  if (choix.ShowModal() != wxID_OK || choix.GetSelection() < 0) return;
  const auto [id, adresse] = choix_possibles.at(static_cast<std::size_t>(choix.GetSelection()));
  if (executer(this, groupe, [&groupe, id, adresse]() -> boost::asio::awaitable<Json> {
        // Awaited, unlike the calls in `ecarter` and `attribuer`: the result exists only once the
        // coroutine has finished.
        co_return Json(co_await groupe.lever_garde(id, adresse));
      }))
    maj(true);
}

// Gives the window the tab as a plain `Onglet`. The panel is made as the notebook's child, but
// adding it as a page is left to the caller.
Onglet* panneau_groupe(wxNotebook* parent, Fenetre& f, ChangementLibelle changement) {
  return cree<PanneauGroupe>(parent, f, std::move(changement));
}

}  // namespace qw::fenetre::groupe_ui
