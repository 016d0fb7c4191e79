// The group tab in the real window under the virtual X server: a member that has not taken every change
// of the group is shown "pas à jour", a tournament two PCs claim is given to one of them in one click, and
// a clock days off is named.
#include <wx/button.h>
#include <wx/treelist.h>

#include "essai_fenetre.h"
#include "essai/essai_ui.h"
#include "groupe/executer_groupe.h"
#include "groupe/panneau_groupe.h"

namespace qw::fenetre::groupe_ui {
namespace {

std::vector<std::vector<std::string>> lignes_de(wxTreeListCtrl* liste) {
  std::vector<std::vector<std::string>> lignes;
  for (auto i = liste->GetFirstItem(); i.IsOk(); i = liste->GetNextItem(i)) {
    std::vector<std::string> l;
    for (unsigned c = 0; c < liste->GetColumnCount(); ++c) l.push_back(utf8(liste->GetItemText(i, c)));
    lignes.push_back(std::move(l));
  }
  return lignes;
}

TEST_F(FenetreEssai, PasAJourEtConflitTrancheEnUnClic) {
  ASSERT_TRUE(charger());
  ASSERT_TRUE(demarrer_serveur()) << messages();
  auto& g = fenetre->groupe;
  ASSERT_TRUE(executer(fenetre.get(), g, [&g]() -> asio::awaitable<Json> {
    co_await g.creer("Open", "code", "PC-A", "127.0.0.1:1");
    co_return Json();
  })) << messages();
  auto* onglet = dynamic_cast<PanneauGroupe*>(fenetre->panneau_groupe);
  ASSERT_NE(onglet, nullptr);
  fenetre->afficher_groupe();
  onglet->maj();
  EXPECT_FALSE(onglet->litiges->IsShown());

  // Two members known from a state file, never polled (no address): C published tournament C first and
  // has not taken our last change of the group; D listed C's tag later.
  const auto cle_arbitre = g._cle_arbitre();
  {
    std::lock_guard verrou(g._verrou);
    groupe::Membre c("cccccccccccc", "PC-C"), d("dddddddddddd", "PC-D");
    c.publier(Json::array({{{"tag", "C"}, {"nom", "Tournoi C"}}}), 10.0);
    d.publier(Json::array({{{"tag", "C"}, {"nom", "Faux C"}}}), 20.0);
    c.etat = d.etat = std::string(groupe::EN_LIGNE);
    g.membres = {c, d};
    ASSERT_FALSE(g._nouvel_acte("code", {{"nom", "Open"}, {"codes", Json::object()}}, cle_arbitre).is_null());
    g.vus_membres_["cccccccccccc"] = {};
    g.vus_membres_["dddddddddddd"] = {{g.moi.id, 1}};
  }
  onglet->maj();
  std::map<std::string, std::string> etats;
  for (const auto& l : lignes_de(onglet->liste))
    if (!l[2].empty()) etats[l[0]] = l[2];
  EXPECT_EQ(etats["PC-C"], "●  en ligne, pas à jour");
  EXPECT_EQ(etats["PC-D"], "●  en ligne");
  EXPECT_EQ(etats["PC-A (moi)"], "●  en ligne");

  ASSERT_TRUE(onglet->litiges->IsShownOnScreen());
  EXPECT_EQ(lignes_de(onglet->litiges),
            (std::vector<std::vector<std::string>>{{"C", "PC-C", "servi d'ici"}, {"C", "PC-D", ""}}));
  EXPECT_FALSE(onglet->bouton_attribuer->IsEnabled());
  const auto ligne_c = onglet->litiges->GetFirstItem();
  onglet->litiges->Select(ligne_c);
  onglet->maj();
  ASSERT_TRUE(onglet->bouton_attribuer->IsEnabled());
  wxCommandEvent clic(wxEVT_BUTTON, onglet->bouton_attribuer->GetId());
  clic.SetEventObject(onglet->bouton_attribuer);
  onglet->bouton_attribuer->GetEventHandler()->ProcessEvent(clic);

  // Settled here at once (and in the group's list, for the others): D's claim holds up no result.
  EXPECT_EQ(g._porteurs("C"), std::vector<std::string>{"PC-C"});
  EXPECT_EQ(lignes_de(onglet->litiges), (std::vector<std::vector<std::string>>{
                                            {"C", "PC-C", "décision de l'arbitre"}, {"C", "PC-D", ""}}));
  EXPECT_TRUE(attendre_message("le tournoi C est celui de PC-C (décision de l'arbitre)")) << messages();

  // This PC handed an entry out of turn names the member holding it; one that can make no entry says so.
  {
    std::lock_guard verrou(g._verrou);
    g.en_avance_["dddddddddddd"] = {3, "dddddddddddd"};
    g.ordre_actes_ = groupe::NUMERO_MAX;
    EXPECT_TRUE(g._nouvel_acte("tournoi", {{"tag", "C"}, {"membre", "cccccccccccc"}}, cle_arbitre).is_null());
  }
  onglet->maj();
  etats.clear();
  for (const auto& l : lignes_de(onglet->liste))
    if (!l[2].empty()) etats[l[0]] = l[2];
  EXPECT_EQ(etats["PC-A (moi)"], "●  en ligne, pas à jour (changement tenu par PC-D)");
  EXPECT_NE(onglet->texte_ligne.find(
                "⚠ Ce PC ne peut plus inscrire de changement du groupe (numéros des changements épuisés)"),
            std::string::npos)
      << onglet->texte_ligne;
  capturer(fenetre.get(), "qoviweb", "groupe_pas_a_jour_numeros_epuises");

  // Restarted and waiting for the list, the tab says so and for whom.
  g._attendre_la_liste(true);
  onglet->maj();
  const auto attente = onglet->texte_ligne;
  EXPECT_NE(attente.find("◷ Ce PC attend la liste des changements du groupe"), std::string::npos) << attente;
  EXPECT_NE(attente.find("manque : "), std::string::npos) << attente;
  capturer(fenetre.get(), "qoviweb", "groupe_attend_la_liste");

  // Every member measured two days behind: this PC's clock is the one off, and the tab says so.
  {
    std::lock_guard verrou(g._verrou);
    for (auto& m : g.membres) m.ecart = -2 * 86400.0;
  }
  onglet->maj();
  const auto horloge = onglet->texte_ligne;
  EXPECT_NE(horloge.find("⚠ L'horloge de ce PC a 2 jours d'avance sur celles des autres PC"),
            std::string::npos)
      << horloge;
}

}  // namespace
}  // namespace qw::fenetre::groupe_ui
