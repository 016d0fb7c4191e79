#include "tournoi/listes_vue/liste_joueurs.h"

#include <fmt/format.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/wupdlock.h>

#include <cmath>

#include "coupe/coupe.h"
#include "fichier/formats.h"
#include "texte_ui.h"
#include "tournoi/listes/attributs.h"
#include "tournoi/pages/progression.h"

namespace qovi::forms {

namespace {

// Zone 2 takes the players left unpaired in the active round, except those out of it ("F").
std::vector<const db::Joueur*> candidats(const db::Tournoi& t, bool ins) {
  if (ins) return t.liste_joueurs();
  const int r = t.ronde_active();
  std::vector<const db::Joueur*> res;
  for (const auto* j : t.non_apparies(r)) {
    const bool absent = r >= 0 && static_cast<std::size_t>(r) < j->parties.size() && j->parties[r].cl == "F";
    if (!absent) res.push_back(j);
  }
  return res;
}

std::string nombre(double v) {
  return std::floor(v) == v ? fmt::format("{}", static_cast<long long>(v)) : fmt::format("{}", v);
}

}  // namespace

ListeJoueurs::ListeJoueurs(wxListCtrl* lst, bool ins, std::function<void()> rafraichir)
    : lst_(lst),
      ins_(ins),
      rafraichir_(std::move(rafraichir)),
      colonnes_(lst, COLS_JOUEURS, CENTRE_JOUEURS),
      remplissage_(lst) {
  lst->Bind(wxEVT_LIST_COL_CLICK, &ListeJoueurs::_clic_entete, this);
}

ListeJoueurs::~ListeJoueurs() {
  if (lst_) lst_->Unbind(wxEVT_LIST_COL_CLICK, &ListeJoueurs::_clic_entete, this);
}

void ListeJoueurs::_clic_entete(wxListEvent& e) {
  auto nouveau = clic_entete_joueurs(tri_, colonnes_.logique(e.GetColumn()));
  if (!nouveau) return;
  tri_ = nouveau;
  if (rafraichir_) rafraichir_();
}

void ListeJoueurs::_remplir_joueurs(const db::Tournoi& t, const Filtres& f, const Fictifs& fictifs,
                                    const std::set<int>& pending) {
  const int n = pts_ronde(t, ins_);
  std::vector<const db::Joueur*> gardes;
  for (const auto* j : candidats(t, ins_))
    if (filtre(t, *j, f, ins_)) gardes.push_back(j);
  rows_ = ordonner_joueurs(t, std::move(gardes), tri_, ins_, fictifs);
  colonnes_.montrer_fleche(tri_);

  const auto tirages =
      colonnes_.plan().position(C_TIRAGE) ? db::coupe::numeros_tirage(t) : std::map<int, int>{};
  struct Ligne {
    std::vector<Cellule> cellules;
    bool gris = false;
    bool gras = false;
  };
  std::vector<Ligne> lignes;
  lignes.reserve(rows_.size());
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const db::Joueur& j = *t.joueur(rows_[i]);
    Ligne l{_cellules(t, j, static_cast<long>(i), n, fictifs)};
    auto tirage = tirages.find(j.ref);
    l.cellules.push_back({C_TIRAGE, tirage != tirages.end() ? std::to_string(tirage->second) : ""});
    l.gris = ins_ && j.forfait_general(t.nbr_rondes());
    l.gras = pending.count(j.ref) > 0;
    lignes.push_back(std::move(l));
  }
  const wxColour gris = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  const wxFont gras = lst_->GetFont().Bold();
  const std::size_t n_lignes = lignes.size();  // before the rows move into their writer
  remplissage_.lancer(
      n_lignes,
      [this, lignes = std::move(lignes), gris, gras](long i) {
        const Ligne& l = lignes[static_cast<std::size_t>(i)];
        for (const Cellule& c : l.cellules) colonnes_.set(i, c.colonne, c.texte, c.image);
        if (l.gris) lst_->SetItemTextColour(i, gris);
        if (l.gras) lst_->SetItemFont(i, gras);
      },
      [this] {
        if (apres_remplissage) apres_remplissage();
      });
  const std::string compte = _nb(static_cast<long long>(rows_.size()), "joueur");
  for (wxStatusBar* b : barres) b->SetStatusText(common3::ui::wx(compte), 0);
}

std::vector<Cellule> ListeJoueurs::_cellules(const db::Tournoi& t, const db::Joueur& j, long i, int n,
                                             const Fictifs& fictifs) const {
  const db::Fiche& f = j.fiche;
  auto champ = [&f](std::string_view nom) { return db::texte(db::champ(f, nom)); };
  return {
      {C_NUM, std::to_string(i + 1)},
      {C_REF, std::to_string(j.ref)},
      {C_PTS, pts(t, j, n, fictifs)},
      {C_NOM, champ("Nom")},
      {C_PRENOM, champ("Prenom")},
      {C_ELO, nombre(rating(t, j))},
      {C_TYPE, type_classement(t, j)},
      {C_FED, "", images.drapeau ? images.drapeau(champ("Federation")) : -1},
      {C_NELE, db::format_date(db::champ(f, "NeLe"))},
      {C_CAT, categorie(f)},
      {C_SEXE, sexe(f)},
      {C_OK, "", images.coche[db::vrai(db::champ(f, "Pointe")) ? 1 : 0]},
      {C_PAYE, champ("InscriptionRegle")},
      {C_COMM, champ("Commentaire")},
      {C_CLUB, champ("Club")},
      {C_LIGUE, champ("Ligue")},
      {C_FEDERATION, champ("Federation")},
  };
}

}  // namespace qovi::forms
