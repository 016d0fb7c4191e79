/*
 * Lets the arbiter choose where the data folder lies, and carries out the change when the options
 * are saved. The text field is the single source: `dossier` resolves it, and the state line, the
 * folder button and `modifiee` all go through that result. `initial`, read at opening, serves both
 * as the reference for detecting a change and as the folder whose content is transferred. Saving
 * asks its question first, then creates the folder, transfers the content and writes the setting,
 * so that a failed write can still be undone.
 */
#include "options/donnees/page_donnees.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <optional>
#include <system_error>

#include "appariement/configuration/parametres.h"
#include "bureau.h"
#include "choix_fichiers.h"
#include "options/commun.h"
#include "possession.h"
#include "reference/qovidata.h"
#include "reference/reglages_xni.h"
#include "texte_ui.h"
#include "xni/unicode.h"

namespace qovi::forms::options {

namespace fs = std::filesystem;
namespace qovidata = db::qovidata;
using common3::ui::cree;
using common3::ui::utf8;
using common3::ui::wx;

namespace {

// This key serves only to compare paths: a change from `QoviData` to `qovidata` does not count as
// a new place. It is not meant for opening files.
std::string cle_casse(const fs::path& p) { return common3::xni::minuscules(p.string()); }

// The presence of `wxCANCEL` in the style also selects the transfer labels: `wxID_YES` then means
// move, `wxID_NO` copy and `wxID_CANCEL` do nothing. Without it the box keeps its usual labels.
int message(wxWindow* parent, const std::string& texte, long style) {
  wxMessageDialog boite(parent, wx(texte), wx(titre_options()), style);
  if (style & wxCANCEL) boite.SetYesNoCancelLabels(wx("&Déplacer"), wx("&Copier"), wx("Ne rien faire"));
  return boite.ShowModal();
}

// Puts back into `ancien` what was moved out of it; best effort, the error being reported already.
void remettre(const fs::path& ancien, const fs::path& nouveau, const std::vector<std::string>& faits) {
  // The error code keeps `rename` from throwing, so one name that cannot go back does not stop the
  // others, and the caller's own exception is still the one that gets out.
  std::error_code ec;
  for (const auto& nom : faits) fs::rename(nouveau / nom, ancien / nom, ec);
}

}  // namespace

PageDonnees::PageDonnees(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  const fs::path xni = appariement::app_xni();
  initial = qovidata::dossier(xni);
  auto* boite = cree<wxStaticBoxSizer>(wxVERTICAL, this, wx("Dossier des données de l'arbitre (QoviData)"));
  wxWindow* cadre = boite->GetStaticBox();
  auto* aide =
      cree<wxStaticText>(cadre, wxID_ANY,
                         wx("Vos réglages personnels : modèles des listes paramétrées (listes.xni), aperçus "
                            "des albums\nphoto de "
                            "QOVIWEB... Commun à QOVI et QOVIWEB ; les mises à jour n'y touchent jamais."));
  griser(aide);
  chemin = cree<wxTextCtrl>(cadre, wxID_ANY, wx(initial.string()));
  chemin->SetMinSize(wxSize(460, -1));
  chemin->SetToolTip(
      wx("Dossier QoviData ; relatif au dossier de qovi.xni s'il est sur le même disque (installation sur "
         "une clé "
         "USB)"));
  auto* parcourir = cree<wxButton>(cadre, wxID_ANY, wx("Parcourir..."));
  auto* defaut = cree<wxButton>(cadre, wxID_ANY, wx("Par défaut"));
  defaut->SetToolTip(wx("À côté du dossier de QOVI :\n" + qovidata::defaut(xni).string()));
  etat = cree<wxStaticText>(cadre, wxID_ANY, wxString());
  ouvrir = cree<wxButton>(cadre, wxID_ANY, wx("Ouvrir le dossier"));
  chemin->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { _maj_etat(); });
  parcourir->Bind(wxEVT_BUTTON, &PageDonnees::_parcourir, this);
  // `SetValue` sends a text event, so the state line follows by itself. `xni` is captured by value
  // because the handler outlives the constructor.
  defaut->Bind(wxEVT_BUTTON,
               [this, xni](wxCommandEvent&) { chemin->SetValue(wx(qovidata::defaut(xni).string())); });
  ouvrir->Bind(wxEVT_BUTTON, &PageDonnees::_ouvrir, this);

  auto* ligne = cree<wxBoxSizer>(wxHORIZONTAL);
  ligne->Add(chemin, 1, wxALIGN_CENTER_VERTICAL);
  ligne->AddSpacer(6);
  ligne->Add(parcourir);
  ligne->AddSpacer(6);
  ligne->Add(defaut);
  auto* bas = cree<wxBoxSizer>(wxHORIZONTAL);
  bas->Add(etat, 1, wxALIGN_CENTER_VERTICAL);
  bas->Add(ouvrir, 0, wxLEFT, 8);
  boite->Add(aide, 0, wxALL, 8);
  boite->Add(ligne, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  boite->Add(bas, 0, wxEXPAND | wxALL, 8);
  auto* racine = cree<wxBoxSizer>(wxVERTICAL);
  racine->Add(boite, 0, wxEXPAND | wxALL, 12);
  SetSizer(racine);
  // The field received its first text before the handler was bound, so the state is computed here
  // once. It comes after `SetSizer` because `_maj_etat` ends with a layout.
  _maj_etat();
}

fs::path PageDonnees::dossier() const {
  const std::string texte(common3::xni::trim(utf8(chemin->GetValue())));
  // A blank field must not reach `resoudre`; the empty path is the signal the other methods test
  // for. Otherwise a relative text starts from the folder of qovi.xni: with that file in
  // `programme`, `../Un` designates the folder `Un` beside `programme`.
  if (texte.empty()) return {};
  return qovidata::resoudre(texte, appariement::app_xni());
}

bool PageDonnees::modifiee() const {
  const fs::path d = dossier();
  // A blank field counts as unchanged, so `enregistrer` returns before it could create or fill a
  // folder without a name.
  return !d.empty() && cle_casse(d) != cle_casse(initial);
}

void PageDonnees::_maj_etat() {
  const fs::path d = dossier();
  std::error_code ec;
  // With the error code, a path that cannot be examined reads as not existing instead of throwing
  // at each keystroke. A regular file gives false too.
  const bool existe = !d.empty() && fs::is_directory(d, ec);
  if (existe) {
    const auto n = qovidata::contenu(d).size();
    // French keeps the singular for zero: 0 and 1 give "élément", 2 gives "éléments".
    etat->SetLabel(wx("Le dossier existe (" + std::to_string(n) + " élément" + (n >= 2 ? "s" : "") + ")."));
  } else {
    etat->SetLabel(wx("Le dossier n'existe pas encore : il sera créé à l'enregistrement."));
  }
  ouvrir->Enable(existe);
  Layout();
}

void PageDonnees::_parcourir(wxCommandEvent&) {
  const fs::path d = dossier();
  std::error_code ec;
  const auto choisi = common3::ui::choix_fichiers().dossier(
      this,
      {"Dossier QoviData (données de l'arbitre)", fs::is_directory(d, ec) ? d : d.parent_path(), "", ""});
  if (!choisi) return;
  fs::path choix = choisi->lexically_normal();
  // A path ending in a separator has an empty file name: `/x/Cle/` becomes `/x/Cle`, so that the
  // test below looks at `Cle`.
  if (!choix.has_filename()) choix = choix.parent_path();
  // The case of the name is ignored, and a folder already called `qovidata` is taken without a
  // question. For another one, an answer other than Yes appends the name: `Cle` becomes
  // `Cle/QoviData`.
  if (common3::xni::minuscules(choix.filename().string()) != "qovidata" &&
      message(this,
              "Utiliser ce dossier tel quel ?\n" + choix.string() +
                  "\n\n(Non : un dossier QoviData y sera créé.)",
              wxYES_NO | wxICON_QUESTION) != wxID_YES)
    choix /= "QoviData";
  chemin->SetValue(wx(choix.string()));
}

void PageDonnees::_ouvrir(wxCommandEvent&) {
  const fs::path d = dossier();
  std::error_code ec;
  // The folder is checked again at the click, since it may have gone after the button was enabled.
  if (!d.empty() && fs::is_directory(d, ec)) common3::ui::bureau().ouvrir_dossier(d);
}

bool PageDonnees::enregistrer(common3::XniFile& doc) {
  if (!modifiee()) return true;
  const fs::path xni = appariement::app_xni();
  const fs::path ancien = initial, nouveau = dossier();
  const auto noms = qovidata::contenu(ancien);
  // Three states: true moves, false copies, and no value leaves the old content alone. The last
  // one also covers an old folder without content, for which no question is asked.
  std::optional<bool> deplacer;
  if (!noms.empty()) {
    const int r =
        message(this,
                "Le dossier QoviData change d'emplacement :\n" + ancien.string() + "\n->  " +
                    nouveau.string() + "\n\nL'ancien dossier contient : " + joints(noms) +
                    ".\n\nDéplacer ce contenu dans le nouveau dossier, le copier (l'ancien dossier reste "
                    "tel quel), ou ne rien faire (le nouveau dossier garde son contenu ou démarre vide) ?"
                    "\n\nUn fichier déjà présent dans le nouveau dossier n'est jamais écrasé.",
                wxYES_NO | wxCANCEL | wxICON_QUESTION);
    if (r == wxID_YES) deplacer = true;
    if (r == wxID_NO) deplacer = false;
  }
  // This form throws on failure, which ends the save before any content or setting has been
  // touched.
  fs::create_directories(nouveau);
  qovidata::Transfert t;
  if (deplacer) t = qovidata::transferer(ancien, nouveau, *deplacer);

  const std::string cle(qovidata::CLE);
  // No value means that the key was absent. The distinction matters in the failure path, which
  // must then remove the key rather than give it some value.
  const auto avant = doc.has_option("general", cle)
                         ? std::optional<common3::XniValue>(doc.get("general", cle, std::nullopt, true))
                         : std::nullopt;
  qovidata::regler(doc, xni, nouveau);
  try {
    db::enregistrer_reglages(doc, xni);
  } catch (...) {
    if (avant)
      doc.set("general", cle, *avant);
    else if (doc.has_option("general", cle))
      doc.remove_option("general", cle);
    // Only a move is undone. After a copy the old folder is still complete, so the copies may stay
    // where they are.
    if (deplacer.value_or(false)) remettre(ancien, nouveau, t.faits);
    throw;
  }

  if (!t.gardes.empty()) {
    std::string texte =
        "Déjà présents dans le nouveau dossier, gardés tels quels (l'ancien dossier conserve les "
        "siens) :\n" +
        joints(t.gardes);
    // `faits` can only be filled by the transfer, which ran only if `deplacer` had a value, so
    // dereferencing it here is defined.
    if (!t.faits.empty())
      texte += "\n\n" + std::string(*deplacer ? "Déplacés" : "Copiés") + " : " + joints(t.faits);
    message(this, texte, wxOK | wxICON_INFORMATION);
  }
  return true;
}

}  // namespace qovi::forms::options
