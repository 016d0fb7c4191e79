#include "restauration/restauration.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <fmt/format.h>

#include <set>

#include "avis/user_notices.h"
#include "base/dialogues/boites.h"
#include "bureau.h"
#include "coupe/coupe.h"
#include "export/journal.h"
#include "export/chemins.h"
#include "fichier/tournoi.h"
#include "possession.h"
#include "prix/definition/stockage.h"
#include "reference/complement.h"
#include "rejeu/relecture.h"
#include "restauration/remplacement.h"
#include "sauvegarde/sauvegarde.h"
#include "services/paquet.h"
#include "texte_ui.h"
#include "tournoi/onglet/tournoi_panel.h"
#include "tournoi/pages/rondes.h"

namespace qovi::forms::restauration {

namespace fs = std::filesystem;
using common3::ui::cree;
using common3::ui::wx;

namespace {

constexpr const char* AUTRE_TOURNOI = " - autre tournoi du même nom";

// Another tournament than `nom_actuel`: named, where only the file name is shared.
std::string autre_tournoi(const std::string& nom, const std::string& nom_actuel) {
  if (nom == nom_actuel) return "autre tournoi du même nom";
  return "autre tournoi, « " + nom + " » (pas « " + nom_actuel + " »)";
}

// The tournament a copy holds, by its own name: as its read found it, else from its INFO table; `sinon` when
// it cannot be read (the restore judges the copy again and says why).
std::string nom_de_la_copie(const fs::path& copie, const Verdict& v, const std::string& sinon) {
  if (v.lecture) return v.lecture->nom;
  try {
    return db::lire_info(copie)["Nom"];
  } catch (const std::exception&) {
    return sinon;
  }
}

std::string taille(const fs::path& chemin) {
  std::error_code ec;
  const std::uintmax_t octets = fs::file_size(chemin, ec);
  return ec ? std::string() : sauvegarde::texte_ko(octets);
}

wxSizer* boutons(RestaurationDialog& d) {
  auto* ligne = cree<wxBoxSizer>(wxHORIZONTAL);
  auto* ouvrir = cree<wxButton>(&d, wxID_ANY, wx("Ouvrir le dossier auto_save"));
  ouvrir->SetToolTip(common3::ui::wx_chemin(d.dossier));
  ouvrir->Bind(wxEVT_BUTTON, [&d](wxCommandEvent&) { common3::ui::bureau().ouvrir_dossier(d.dossier); });
  ligne->Add(ouvrir);
  ligne->AddStretchSpacer();
  auto* restaurer = cree<wxButton>(&d, wxID_OK, wx("Restaurer"));
  restaurer->SetDefault();
  ligne->Add(restaurer);
  ligne->Add(cree<wxButton>(&d, wxID_CANCEL, wx("Annuler")), 0, wxLEFT, 6);
  return ligne;
}

constexpr int LARGEUR_RAISON = 260;

// The reason column is as wide as its longest label with the mark of another tournament's copy wherever it
// may come, so that the mark is read whole.
void remplir(RestaurationDialog& d) {
  d.liste->InsertColumn(0, wx("Date"), wxLIST_FORMAT_LEFT, 140);
  d.liste->InsertColumn(1, wx("Raison"), wxLIST_FORMAT_LEFT, LARGEUR_RAISON);
  d.liste->InsertColumn(2, wx("Taille"), wxLIST_FORMAT_RIGHT, 80);
  int raison = LARGEUR_RAISON;
  for (std::size_t i = 0; i < d.copies.size(); ++i) {
    const Copie& c = d.copies[i];
    const long ligne = d.liste->InsertItem(static_cast<long>(i), wx(texte_date(c.date)));
    d.liste->SetItem(ligne, 1, wx(libelle_motif(c.motif)));
    d.liste->SetItem(ligne, 2, wx(taille(c.chemin)));
    raison = std::max(raison, d.liste->GetTextExtent(wx(libelle_motif(c.motif) + AUTRE_TOURNOI)).x + 16);
  }
  d.liste->SetColumnWidth(1, raison);
  int largeur = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, d.liste) + 8;
  for (int col = 0; col < d.liste->GetColumnCount(); ++col) largeur += d.liste->GetColumnWidth(col);
  d.liste->SetInitialSize(wxSize(std::max(560, largeur), 320));
}

}  // namespace

RestaurationDialog::RestaurationDialog(wxWindow* parent, const db::Tournoi& tournoi,
                                       std::vector<Copie> copies_)
    : wxDialog(parent, wxID_ANY, wx(std::string(app::TITRE) + " - Restaurer une sauvegarde"),
               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      copies(std::move(copies_)),
      dossier(db::dossier_auto_save(tournoi)),
      autres_(copies.size()),
      nom_(tournoi.nom()) {
  auto* colonne = cree<wxBoxSizer>(wxVERTICAL);
  colonne->Add(cree<wxStaticText>(
                   this, wxID_ANY,
                   wx("Sauvegardes de « " + tournoi.nom() + " » (" + std::to_string(copies.size()) + ") :")),
               0, wxALL, 10);
  liste =
      cree<wxListCtrl>(this, wxID_ANY, wxDefaultPosition, wxSize(560, 320), wxLC_REPORT | wxLC_SINGLE_SEL);
  remplir(*this);
  liste->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { valider(); });
  colonne->Add(liste, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* aide = cree<wxStaticText>(this, wxID_ANY,
                                  wx("Le tournoi actuel sera d'abord sauvegardé (raison : « Avant une "
                                     "restauration ») : la restauration peut être défaite."));
  aide->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  colonne->Add(aide, 0, wxALL, 10);
  colonne->Add(boutons(*this), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  // No copy of this tournament chosen for the arbiter: "Restaurer" waits for his choice.
  // The chosen copy is read ahead of the rest, for its question.
  const auto suivre_choix = [this](wxListEvent& e) {
    e.Skip();
    if (!en_choix_) choix_de_l_arbitre_ = true;
    clic_ = false;
    const auto i = choisie();
    FindWindow(wxID_OK)->Enable(i.has_value());
    if (i && jugement_) jugement_->lire(static_cast<std::size_t>(*i));
  };
  liste->Bind(wxEVT_LIST_ITEM_SELECTED, suivre_choix);
  liste->Bind(wxEVT_LIST_ITEM_DESELECTED, suivre_choix);
  FindWindow(wxID_OK)->Enable(false);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { valider(); }, wxID_OK);
  SetSizerAndFit(colonne);
  CentreOnParent();
  liste->SetFocus();
  std::vector<fs::path> chemins;
  for (const Copie& c : copies) chemins.push_back(c.chemin);
  jugement_ = std::make_unique<JugementDesCopies>(*this, tournoi, chemins,
                                                  [this](std::size_t i, const Verdict& v) { rendre(i, v); });
  choisir_la_sienne();
}

void RestaurationDialog::rendre(std::size_t i, const Verdict& v) {
  const bool juge_ici = v.autre && !autres_.at(i);
  autres_[i] = v.autre;
  if (juge_ici && *v.autre) {
    const wxString texte = wx(libelle_motif(copies[i].motif) + " - " +
                              autre_tournoi(nom_de_la_copie(copies[i].chemin, v, nom_), nom_));
    liste->SetItem(static_cast<long>(i), 1, texte);
    liste->SetColumnWidth(1, std::max(liste->GetColumnWidth(1), liste->GetTextExtent(texte).x + 16));
  }
  // While the judgement is built, its first verdicts wait for the rest of the dialog.
  if (!jugement_) return;
  choisir_la_sienne();
  if (clic_ && v.lue && choisie() == static_cast<long>(i)) EndDialog(wxID_OK);
}

void RestaurationDialog::valider() {
  const auto i = choisie();
  if (!i) return;
  if (jugement_->verdict(static_cast<std::size_t>(*i)).lue) return EndDialog(wxID_OK);
  clic_ = true;
  jugement_->lire(static_cast<std::size_t>(*i));
}

// The newest copy of the tournament itself, once every newer one is judged another's.
void RestaurationDialog::choisir_la_sienne() {
  if (choix_de_l_arbitre_ || choisie()) return;
  for (std::size_t i = 0; i < autres_.size(); ++i) {
    if (!autres_[i]) return;
    if (*autres_[i]) continue;
    en_choix_ = true;
    const long ligne = static_cast<long>(i);
    liste->SetItemState(ligne, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    liste->EnsureVisible(ligne);
    en_choix_ = false;
    FindWindow(wxID_OK)->Enable(true);
    return;
  }
}

std::optional<long> RestaurationDialog::choisie() const {
  const long i = liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (i < 0 || static_cast<std::size_t>(i) >= copies.size()) return std::nullopt;
  return i;
}

std::optional<Copie> RestaurationDialog::choix() const {
  const auto i = choisie();
  if (!i) return std::nullopt;
  return copies[static_cast<std::size_t>(*i)];
}

std::optional<bool> RestaurationDialog::choix_autre() const {
  const auto i = choisie();
  if (!i) return std::nullopt;
  return autres_[static_cast<std::size_t>(*i)];
}

std::optional<Verdict> RestaurationDialog::verdict_choisi() const {
  const auto i = choisie();
  if (!i) return std::nullopt;
  return jugement_->verdict(static_cast<std::size_t>(*i));
}

namespace {

// The copy chosen and what is known of it: judged and read now only when the list had not (a choice that
// did not go through the click, which waits for the read).
std::optional<std::pair<Copie, Verdict>> choisir(wxWindow* parent, const db::Tournoi& t,
                                                 std::vector<Copie> copies) {
  RestaurationDialog boite(parent, t, std::move(copies));
  if (boite.ShowModal() != wxID_OK) return std::nullopt;
  const auto copie = boite.choix();
  if (!copie) return std::nullopt;
  Verdict v = boite.verdict_choisi().value_or(Verdict{});
  if (!v.autre) v.autre = autre_tournoi(*copie, t);
  if (!v.lue) {
    try {
      v.lecture = lire(db::Tournoi(copie->chemin, true));
    } catch (const std::exception&) {
      // Told as unreadable.
    }
  }
  return std::pair{*copie, v};
}

bool demander(wxWindow* parent, const std::string& texte) {
  wxMessageDialog boite(parent, wx(texte), app::titre_boite(TITRE_BOITES),
                        wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
  return boite.ShowModal() == wxID_YES;
}

std::string contenu(const db::Tournoi& t) { return texte_contenu(lire(t)); }

// The rounds the tournament has paired that the copy lacks, which its restore takes away; empty when none
// or when the copy could not be read.
std::string rondes_enlevees(const db::Tournoi& t, const std::optional<Lecture>& copie) {
  if (!copie) return {};
  std::set<int> manquantes = lire(t).appariees;
  for (const int ronde : copie->appariees) manquantes.erase(ronde);
  if (manquantes.empty()) return {};
  std::string liste;
  std::size_t k = 0;
  for (const int ronde : manquantes)
    liste += (k++ == 0 ? "" : k == manquantes.size() ? " et " : ", ") + std::to_string(ronde);
  return fmt::format("\n\nLa sauvegarde n'a pas {} {} du tournoi : la restaurer {}enlève.",
                     manquantes.size() > 1 ? "les rondes" : "la ronde", liste,
                     manquantes.size() > 1 ? "les " : "l'");
}

}  // namespace

std::string question(const db::Tournoi& t, const Copie& c, const Verdict& v) {
  const std::string copie =
      "sauvegarde du " + texte_date(c.date, " à ") + " (" + libelle_motif(c.motif) + ")";
  if (!v.autre.value_or(false))
    return "Remplacer « " + t.nom() + " » par sa " + copie + " ?" + rondes_enlevees(t, v.lecture) +
           "\n\nToutes les modifications faites depuis seront perdues (le tournoi actuel est d'abord "
           "sauvegardé).";
  const std::string nom = v.lecture ? ", « " + v.lecture->nom + " »" : "";
  return "La " + copie + " est celle d'un autre tournoi du même nom de fichier" + nom + " (" +
         (v.lecture ? texte_contenu(*v.lecture) : "contenu illisible") + "), pas de « " + t.nom() + " » (" +
         contenu(t) + ").\n\nLa restaurer remplace ce tournoi par l'autre ; les saisies du journal de « " +
         t.nom() + " » ne s'y rejouent pas.\n\nRestaurer quand même ?";
}

namespace {

// Another tournament's backup is restored only when asked twice, what it replaces named.
bool confirmer(wxWindow* parent, const db::Tournoi& t, const Copie& c, const Verdict& v) {
  return demander(parent, question(t, c, v)) &&
         (!v.autre.value_or(false) ||
          demander(parent, "Confirmez-vous le remplacement de « " + t.nom() +
                               " » par un autre tournoi ?\n\nLe tournoi actuel est d'abord sauvegardé "
                               "(raison : « Avant une restauration ») : c'est le chemin du retour."));
}

// The side files the copy was taken with: a copy without a side file had the settings' defaults. The private
// file (the federation password) stays when the copy had none.
void reprendre_annexes(const fs::path& copie, const fs::path& tournoi) {
  db::complement::copier(copie, tournoi, db::complement::AnnexesAbsentes::gardees);
  std::error_code ec;
  if (fs::exists(db::complement::chemin(copie), ec) || ec) return;
  if (!fs::remove(db::complement::chemin(tournoi), ec) && ec)
    throw std::system_error(ec,
                            "impossible de supprimer « " + db::complement::chemin(tournoi).string() + " »");
}

// The reload failed on the restored file: the safety copy goes back, and the arbiter reads both.
void remettre(wxWindow* parent, TournoiPanel& page, const fs::path& securite, const std::string& erreur) {
  std::string suite;
  try {
    db::copier_base(securite, page.t->path());
    reprendre_annexes(securite, page.t->path());
    page.recharger(page.t->nom_fichier() + " a été remis dans son état d'avant la restauration");
    suite = "Le tournoi a été remis dans son état d'avant la restauration.";
  } catch (const std::exception& e) {
    suite =
        "Le tournoi n'a pas pu être remis dans son état d'avant la restauration : " + std::string(e.what());
  }
  error(parent,
        "Rechargement du tournoi restauré impossible : " + erreur + "\n\n" + suite +
            "\n\nCopie du tournoi avant restauration :\n" + securite.string(),
        TITRE_BOITES);
}

// The prizes as the arbiter typed them, line after line; none when they cannot be read.
std::optional<std::string> textes_prix(const db::Tournoi& t) {
  try {
    const db::prix::Objet d = db::prix::lire(t);
    std::string r;
    const auto lignes = d.find("lignes");
    if (lignes != d.end() && lignes->is_array())
      for (const auto& l : *lignes)
        if (const auto p = l.find("prix"); p != l.end() && p->is_string() && !p->get<std::string>().empty())
          r += (r.empty() ? "« " : " », « ") + p->get<std::string>();
    return r.empty() ? "aucun" : r + " »";
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The journal holds no prize table: a restore that set it back says so, both tables named.
void dire_prix_remis(wxWindow* parent, const std::optional<std::string>& avant, const db::Tournoi& t) {
  const std::optional<std::string> apres = textes_prix(t);
  if (!avant || !apres || *avant == *apres) return;
  wxMessageDialog boite(
      parent,
      wx("Le tableau des prix de " + t.nom_fichier() + " a été remis à celui de la sauvegarde : " + *apres +
         " au lieu de " + *avant +
         ".\nLe rejeu du journal ne le change pas : vérifiez-le (Prix > Prix du tournoi...)."),
      app::titre_boite(TITRE_BOITES), wxOK | wxICON_INFORMATION);
  boite.ShowModal();
}

// A restore that set the tournament's type back (a knock-out cup chosen since) says so, as for the prizes.
std::string texte_coupe(const db::Tournoi& t) {
  if (!db::coupe::est_coupe(t)) return "pas une coupe";
  return db::coupe::aller_retour(t) ? "coupe aller-retour" : "coupe aller simple";
}

void dire_coupe_remise(wxWindow* parent, const std::string& avant, const db::Tournoi& t) {
  const std::string apres = texte_coupe(t);
  if (avant == apres) return;
  wxMessageDialog boite(
      parent,
      wx(t.nom_fichier() + " : le type a été remis à celui de la sauvegarde : " + apres + " au lieu de " +
         avant + ".\nRejouer le journal des saisies remet le choix fait depuis."),
      app::titre_boite(TITRE_BOITES), wxOK | wxICON_INFORMATION);
  boite.ShowModal();
}

// Another tournament put in place of this one: what is gone, and the way back.
void dire_autre_tournoi(wxWindow* parent, const std::string& comment, const std::string& nom_avant,
                        const std::string& avant, const db::Tournoi& t, const fs::path& securite) {
  wxMessageDialog boite(
      parent,
      wx(comment + ", celle d'un " + autre_tournoi(t.nom(), nom_avant) + " : le fichier tient maintenant " +
         contenu(t) + " au lieu de " + avant +
         ", et les saisies du journal du tournoi remplacé ne s'y appliquent pas.\nPour revenir en arrière : "
         "Corrections > Restaurer une sauvegarde..., la sauvegarde « Avant une restauration » (" +
         securite.filename().string() + ")."),
      app::titre_boite(TITRE_BOITES), wxOK | wxICON_WARNING);
  boite.ShowModal();
}

}  // namespace

std::optional<fs::path> restaurer(wxWindow* parent, TournoiPanel& page) {
  db::Tournoi& t = *page.t;
  std::vector<Copie> copies = sauvegardes(t);
  if (copies.empty()) {
    common3::ui::informer(parent, "Aucune sauvegarde de ce tournoi", {db::dossier_auto_save(t).string()},
                          common3::ui::Niveau::ATTENTION);
    return std::nullopt;
  }
  const db::Identite identite = db::identite_du_tournoi(t);
  const auto choix = choisir(parent, t, std::move(copies));
  if (!choix) return std::nullopt;
  const Copie& choisie = choix->first;
  const bool autre = choix->second.autre.value_or(false);
  if (!confirmer(parent, t, choisie, choix->second)) return std::nullopt;
  const fs::path cible = t.path();
  std::optional<CopieVerifiee> source;
  try {
    source.emplace(choisie.chemin, cible);
  } catch (const std::exception& e) {
    error(parent,
          "Restauration impossible : " + std::string(e.what()) + "\n\nLe tournoi n'a pas été modifié.",
          TITRE_BOITES);
    return std::nullopt;
  }
  const auto securite = sauvegarde::sauvegarder({&page}, MOTIF_RESTAURATION).at(0);
  if (!securite.fait()) {
    error(parent,
          "Sauvegarde du tournoi actuel impossible : " + securite.erreur.value_or("") +
              "\n\nRestauration annulée.",
          TITRE_BOITES);
    return std::nullopt;
  }
  const std::optional<std::string> prix_avant = textes_prix(t);
  const std::string coupe_avant = texte_coupe(t);
  const std::string contenu_avant = contenu(t), nom_avant = t.nom();
  const std::string comment = t.nom_fichier() + " a été restauré depuis sa sauvegarde du " +
                              texte_date(choisie.date, " à ") + " (" + libelle_motif(choisie.motif) + ")";
  try {
    db::rejeu::noter_restauration(t, comment);
  } catch (const std::system_error&) {
    // A journal that cannot be written: the companion tells the new file as another program's.
  }
  try {
    wxBusyCursor occupe;
    t.close();
    source->remplacer(cible, autre ? db::SANS_IDENTITE : identite);
    reprendre_annexes(choisie.chemin, cible);
  } catch (const std::exception& e) {
    error(parent,
          "Restauration impossible : " + std::string(e.what()) +
              "\n\nCopie du tournoi avant restauration :\n" + securite.chemin->string(),
          TITRE_BOITES);
    page.recharger();
    return std::nullopt;
  }
  try {
    page.recharger(comment);
  } catch (const std::exception& e) {
    remettre(parent, page, *securite.chemin, e.what());
    return std::nullopt;
  }
  if (autre) dire_autre_tournoi(parent, comment, nom_avant, contenu_avant, *page.t, *securite.chemin);
  dire_prix_remis(parent, prix_avant, *page.t);
  dire_coupe_remise(parent, coupe_avant, *page.t);
  // Another tournament now: the tab shows it as opening it would, its rounds and zones included.
  page.montrer_page(ouverture(*page.t));
  page.changement_ronde();
  return choisie.chemin;
}

}  // namespace qovi::forms::restauration
