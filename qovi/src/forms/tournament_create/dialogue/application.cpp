// Values brought into the form from elsewhere: another tournament file or the federation site's sheet.
// They only reach the controls; nothing is stored before the dialog is confirmed.
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <charconv>
#include <exception>

#include "acceleration/acceleration.h"
#include "choix_fichiers.h"
#include "departages/departages.h"
#include "fichier/formats.h"
#include "fichier/tournoi.h"
#include "saisie/exempt.h"
#include "saisie/numerotation.h"
#include "services/reglages/config.h"
#include "texte_ui.h"
#include "tournament_create/dialogue/tournament_create_dialog.h"
#include "tournament_create/horaires/outils.h"
#include "tournament_create/tables/tables.h"
#include "traduction.h"
#include "web/federation/fiches.h"
#include "web/reseau/erreurs.h"

namespace qovi::forms::tournament_create {

namespace {

namespace federation = common3::web::federation_site;
using common3::ui::utf8;
using common3::ui::wx;

// Null means the variable is absent, which callers tell apart from present but empty. The pointer
// leads into the map, so it holds only as long as that entry does.
const std::string* valeur(const Info& info, const std::string& variable) {
  const auto it = info.find(variable);
  return it == info.end() ? nullptr : &it->second;
}

bool rempli(const Info& info, const std::string& variable) {
  const std::string* v = valeur(info, variable);
  return v && !v->empty();
}

// An integer text; the empty text counts as 0.
std::optional<int> entier(const std::string& texte) {
  if (texte.empty()) return 0;
  int n = 0;
  const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), n);
  // The whole text must be a number that fits an int: "12" gives 12, while "12a", " 12" and an
  // overflowing value give none.
  if (erreur != std::errc() || fin != texte.data() + texte.size()) return std::nullopt;
  return n;
}

bool chiffres(const std::string& texte) {
  return !texte.empty() && texte.find_first_not_of("0123456789") == std::string::npos;
}

wxString avec(wxString texte, const char* cle, const std::string& valeur) {
  texte.Replace(wx(cle), wx(valeur));
  return texte;
}

void appliquer_textes(TournamentCreateDialog& d, const Info& info) {
  for (const auto& [nom, variable] : d.textes) {
    const std::string* v = valeur(info, variable);
    // An absent variable leaves the field as it was, but a present and empty one clears it.
    // ChangeValue sets the text without sending a change event.
    if (!v) continue;
    const std::string texte = variable.starts_with("DateRd") ? db::format_date_heure(db::Valeur(*v)) : *v;
    d.ctrl<wxTextCtrl>(nom)->ChangeValue(wx(texte));
  }
}

void appliquer_choix(TournamentCreateDialog& d, const Info& info) {
  for (const auto& entree : CHOIX)
    if (rempli(info, entree.variable))
      select_code(d.ctrl<wxChoice>(entree.controle), *valeur(info, entree.variable));
}

// A value the box cannot take as an integer leaves it alone; a value written is one the save keeps.
void appliquer_spins(TournamentCreateDialog& d, const Info& info) {
  for (const auto& [nom, variable] : SPINS) {
    const std::string* v = valeur(info, variable);
    // Present but empty counts as 0 and is written to the box; absent or unreadable gives none and
    // the box is skipped.
    const auto n = v ? entier(*v) : std::nullopt;
    if (!n) continue;
    d.ctrl<wxSpinCtrl>(nom)->SetValue(*n);
    d.spins_ignores.erase(nom);
  }
}

void appliquer_departages(TournamentCreateDialog& d, const InfoAppliquee& a) {
  // A full list, as read from a tournament file, wins over the three Dep variables and is applied
  // even when it holds only empty values.
  if (a.departages) {
    d._choisir_departages(*a.departages);
    return;
  }
  std::vector<std::string> dade;
  for (const char* variable : {"Dep1", "Dep2", "Dep3"}) {
    const std::string* v = valeur(a.info, variable);
    // A missing variable keeps its place as "", so that a tie-break in Dep3 still lands in the
    // third row.
    dade.push_back(v ? *v : "");
  }
  // With the three of them empty or absent, the tie-breaks already in the form are kept.
  if (rempli(a.info, "Dep1") || rempli(a.info, "Dep2") || rempli(a.info, "Dep3")) d._choisir_departages(dade);
}

void appliquer_pickers(TournamentCreateDialog& d, const Info& info) {
  for (const auto& [nom, variable] : TEXTES_SIMPLES) {
    const auto picker = d.pickers.find(nom);
    if (picker == d.pickers.end() || !valeur(info, variable)) continue;
    // The date is read back from the text field, not from info, so appliquer_textes must have run
    // first. A text that is no date gives the picker an invalid date, meaning none.
    const auto lu = db::parse_date(texte_rogne(d.ctrl<wxTextCtrl>(nom)->GetValue()));
    picker->second->SetValue(lu ? wx_date(date_de(*lu)) : wxDefaultDateTime);
  }
}

// The sheet of `ref`, or none once the failure has been shown.
std::optional<federation::Fiche> lire_fiche(wxWindow* parent, const std::string& ref, const wxString& titre) {
  try {
    // The busy cursor ends with the try block, before a handler opens its message. Failures other
    // than the two caught here go up to the caller.
    wxBusyCursor occupe;
    return federation::fiche_tournoi(ref);
  } catch (const federation::TournoiIntrouvable&) {
    error(parent, avec(_("Aucun tournoi n° {ref} sur le site fédéral."), "{ref}", ref), titre);
  } catch (const common3::web::ErreurEntreeSortie& e) {
    error(parent, avec(_("Site fédéral injoignable :\n{erreur}"), "{erreur}", e.what()), titre);
  }
  return std::nullopt;
}

// Everything the copy takes from the file at `chemin`: its INFO but the variables that identify it,
// its effective pairing and its side settings.
InfoAppliquee lire_tournoi(const std::filesystem::path& chemin) {
  InfoAppliquee a;
  {
    wxBusyCursor occupe;
    a.info = db::lire_info(chemin);
  }
  // The identifying variables go first, so neither the form nor the reads below, which receive
  // this map, see them.
  for (const auto& variable : NON_COPIEES) a.info.erase(variable);
  // Overwrites the raw INFO value with the pairing worked out for that file, which _appliquer then
  // hands to _choisir_type.
  a.info["Pairing"] = db::acceleration::pairing(chemin, a.info);
  const auto deps = db::departages::lire(chemin, a.info);
  a.departages = std::vector<std::string>(deps.begin(), deps.end());
  a.points_exempt = db::exempt::points(chemin);
  a.tables = db::numerotation::reglage(chemin);
  return a;
}

}  // namespace

// The order matters: the text fields are filled before the steps that read them back, such as the
// pickers, and the total is computed last. The optional parts are skipped when the source does not
// supply them, leaving those controls untouched. If a step throws, the controls already set keep
// their new values.
void TournamentCreateDialog::_appliquer(const InfoAppliquee& a) {
  const Info& info = a.info;
  appliquer_textes(*this, info);
  appliquer_choix(*this, info);
  if (a.points_exempt) _choisir_exempt(*a.points_exempt);
  if (a.tables) {
    format_table->ChangeValue(wx(a.tables->first));
    depart_table->SetValue(a.tables->second);
    _maj_apercu_table();
  }
  appliquer_departages(*this, a);
  appliquer_spins(*this, info);
  // Tested for presence and not for content, so an empty round count clears the field.
  if (const std::string* n = valeur(info, "NbrRondes")) rondes->ChangeValue(wx(*n));
  // One of the two is enough to reset the type; when both are empty or absent, the form keeps its
  // current type and system.
  if (rempli(info, "Genre") || rempli(info, "Pairing")) {
    _choisir_type(info);
    _maj_systeme(false);
  }
  _horaires_depuis_textes();
  _afficher_rondes();
  appliquer_pickers(*this, info);
  _date_changee("TextDateDebut");
  _calculer_total();
}

// Every failure is shown and leaves the dialog open, the applying included.
void TournamentCreateDialog::_importer_ffe() {
  const wxString titre = _("Import FFE");
  auto* champ = ctrl<wxTextCtrl>("TextHomologation");
  const std::string ref = texte_rogne(champ->GetValue());
  // Checked before the site is contacted: an empty field, a sign or a letter stops here and puts
  // the focus back on the field to correct.
  if (!chiffres(ref)) {
    error(this, _("Saisir d'abord le numéro d'homologation du tournoi (chiffres seulement)."), titre);
    champ->SetFocus();
    return;
  }
  try {
    const auto fiche = lire_fiche(this, ref, titre);
    // Silent because lire_fiche has already shown the error.
    if (!fiche) return;
    const auto lue = federation::info_tournoi(*fiche);
    InfoAppliquee a;
    // Only info is filled, so the tie-breaks come from Dep1 to Dep3, and the bye points and table
    // numbering stay as they are in the form.
    a.info = Info(lue.variables.begin(), lue.variables.end());
    _appliquer(a);
    // Comes after the applying, so success is not announced when a step has thrown.
    signaler(avec(_("Tournoi n° {ref} : informations reprises du site fédéral."), "{ref}", ref),
             lue.remarques);
  } catch (...) {
    error(this, std::current_exception(), titre);
  }
}

// Every failure is shown and leaves the dialog open, the side-file reads and the applying included.
void TournamentCreateDialog::_copier() {
  const wxString titre = _("Copie d'un tournoi");
  const auto recents = app::config().dossiers_recents();
  common3::ui::DemandeFichier demande;
  demande.titre = utf8(_("Tournoi à copier"));
  // Starts in the first of the recent folders; with none, the request keeps its default folder.
  if (!recents.empty()) demande.dossier = recents.front();
  demande.motifs = utf8(_("Base de tournoi (*.dade)|*.dade"));
  const auto chemin = common3::ui::choix_fichiers().ouvrir(this, demande);
  if (!chemin) return;
  try {
    // The file is read in full before the first control changes, so a read that fails leaves the
    // form as it was.
    _appliquer(lire_tournoi(*chemin));
  } catch (...) {
    error(this, std::current_exception(), titre);
  }
}

}  // namespace qovi::forms::tournament_create
