// Automatic identification on real files: the passes over the local base (and the server question),
// the registrations updated, the report, and a pass interrupted or failing.
#include <gtest/gtest.h>
#include <wx/progdlg.h>

#include "essai/essai_ui.h"
#include "event_players/actions/essai_identification.h"

namespace qovi::forms::event_players {
namespace {

namespace fs = std::filesystem;
namespace ui_essai = common3::ui::essai;
using common3::ui::Niveau;
using essai::Identification;

// Seven rows over two files: three are sure matches and four stay. NOIR and BLANC are not in the
// base ("aucun"), LEROY Anne is there twice ("plusieurs"), and ROUX was typed with another
// player's code ("probable").
TEST_F(Identification, AutomatiqueEcritLesSursEtLaisseLesAutres) {
  reponses.repondre(wxID_NO);  // the server is not searched
  auto choisies = lignes({"DURAND", "GARCIA", "LEROY", "NOIR", "BLANC", "ROUX"});
  choisies.push_back(ligne("PETIT", "B"));
  vue->identifier_auto(choisies);

  // The local base's sure matches are written, each file refreshed and reconciled once.
  EXPECT_EQ(db::champ(joueur("En attente", "DURAND"), "RefFFE"), db::Valeur(std::int64_t{4}));
  // The expected reference is the number the fixture gave the player in the base.
  EXPECT_EQ(db::champ(joueur("En attente", "GARCIA"), "RefFFE"), db::Valeur(std::int64_t{8}));
  EXPECT_EQ(db::champ(joueur("B", "PETIT"), "RefFFE"), db::Valeur(std::int64_t{3}));
  // B comes first although its row was passed last, because the changed pages are kept in path
  // order.
  EXPECT_EQ(principale->rafraichies, (std::vector<wxWindow*>{onglets["B"], onglets["En attente"]}));
  EXPECT_EQ(principale->registres_a_jour, (std::vector<fs::path>{b, attente}));
  // PETIT has no code in the base, so his line ends with his reference, 3.
  for (const auto& [nom, fin] : {std::pair{"DURAND", "D44444"}, {"GARCIA", "G88888"}, {"PETIT", "3"}}) {
    const auto ins = inscription_de(nom);
    EXPECT_EQ(ins->Confiance, "sur") << nom;
    verifier_ligne(ins->Historique, std::string("identifié automatiquement (Base Locale) : ") + fin);
  }
  // "aucun" is here the confidence the fixture wrote at registration: LEROY and ROUX keep it too,
  // though their search results differ.
  for (const auto* nom : {"LEROY", "NOIR", "BLANC", "ROUX"}) {
    EXPECT_EQ(inscription_de(nom)->Confiance, "aucun") << nom;
    EXPECT_TRUE(inscription_de(nom)->Historique.empty()) << nom;
  }

  ASSERT_EQ(reponses.vues.size(), 1u);
  EXPECT_EQ(reponses.vues[0].titre, "Qovi - Identification");
  EXPECT_EQ(
      reponses.vues[0].message,
      "4 joueurs non reconnus dans la Base Locale.\n\nLes chercher sur le serveur FFE (licenciés récents) ?");
  EXPECT_EQ(avis().texte, "3 joueurs identifiés dans la base FFE, 4 à identifier un par un");
  EXPECT_EQ(avis().remarques, (common3::ui::Remarques{"identifiés : Base Locale : 3",
                                                      "restent : 2 aucun, 1 plusieurs, 1 probable"}));
  EXPECT_EQ(avis().niveau, Niveau::ATTENTION);
}

// The cases run in turn on the same files and configuration. DURAND, identified by the first, is
// simply identified again by the second. The empty base path of the third stays set, so a case
// added after it would have no local base.
TEST_F(Identification, AutomatiqueRapports) {
  struct Cas {
    std::string quoi;
    std::vector<std::string> noms;
    std::string ffe_path;       // "-" keeps the test base
    std::vector<int> reponses;  // the server question, then the error box
    std::vector<std::string> messages;
    std::string texte;
    common3::ui::Remarques remarques;
    Niveau niveau;
  } cas[] = {
      {"tous identifiés : pas de question",
       {"DURAND", "GARCIA"},
       "-",
       {},
       {},
       "2 joueurs identifiés dans la base FFE",
       {"identifiés : Base Locale : 2"},
       Niveau::REUSSI},
      {"serveur accepté mais non configuré",
       {"DURAND", "NOIR"},
       "-",
       {wxID_YES, wxID_OK},
       {"1 joueur non reconnu dans la Base Locale.\n\nLes chercher sur le serveur FFE (licenciés récents) ?",
        "Serveur FFE indisponible : Serveur FFE non configuré"},
       "1 joueur identifié dans la base FFE, 1 à identifier un par un",
       {"identifiés : Base Locale : 1", "restent : 1 aucun"},
       Niveau::ATTENTION},
      {"base locale introuvable",
       {"DURAND", "NOIR"},
       "",
       {wxID_OK},
       {"Base Locale indisponible : Aucune Base Locale choisie : indiquez son fichier dans Options > "
        "Données."},
       "0 joueur identifié dans la base FFE, 2 à identifier un par un",
       {"restent : 2 "},
       Niveau::ATTENTION},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    if (c.ffe_path != "-") app::config().set("ffe_path", c.ffe_path);
    // Fresh answers for each case, hiding the fixture's, so that `vues` holds only the boxes of
    // this case.
    ui_essai::Reponses r;
    for (int id : c.reponses) r.repondre(id);
    vue->identifier_auto(lignes(c.noms));
    std::vector<std::string> messages;
    for (const auto& v : r.vues) messages.push_back(v.message);
    EXPECT_EQ(messages, c.messages);
    // The frame keeps the notices of all the cases; `avis` reads the latest.
    EXPECT_EQ(avis().texte, c.texte);
    EXPECT_EQ(avis().remarques, c.remarques);
    EXPECT_EQ(avis().niveau, c.niveau);
  }
}

// Two parts on the same files: a pass the user stops, then a row whose write fails.
TEST_F(Identification, AutomatiqueInterrompueOuEnErreur) {
  // The arbiter stops the pass while the 2nd of 5 rows is written (two page look-ups a row).
  int vues = 0;
  // DURAND takes look-ups 1 and 2, so the 3rd is GARCIA's first. The cancel arrives while his row
  // is under way: he is still written, and the three rows after him are not searched.
  principale->avant_ecriture = [&] {
    if (++vues != 3) return;
    // The progress dialog is a local of the running pass, so it is found through the list of
    // top-level windows.
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* progression = dynamic_cast<wxGenericProgressDialog*>(w)) {
        EXPECT_EQ(common3::ui::utf8(progression->GetTitle()), "Qovi - Identification");
        ui_essai::capturer(progression, "qovi", "joueurs_evenement_identification_auto");
        wxCommandEvent clic(wxEVT_BUTTON, wxID_CANCEL);
        progression->ProcessWindowEvent(clic);
      }
  };
  vue->identifier_auto(lignes({"DURAND", "GARCIA", "NOIR", "BLANC", "LEROY"}));
  EXPECT_EQ(avis().texte, "2 joueurs identifiés dans la base FFE, 3 à identifier un par un");
  EXPECT_EQ(avis().remarques,
            (common3::ui::Remarques{"identifiés : Base Locale : 2", "restent : 3 non cherché"}));
  // An interrupted pass ends the whole search, even with rows left for the server.
  EXPECT_TRUE(reponses.vues.empty());  // no server question
  EXPECT_EQ(inscription_de("GARCIA")->Confiance, "sur");
  // The hook refers to the local `vues` and must not outlive the test's body.
  principale->avant_ecriture = nullptr;

  // A row whose player left his file: its result is the error, the pass goes on.
  const Ligne marc = ligne("DURAND", "En attente");
  // `marc` is a copy taken before this rebuild, and is used after it as a row gone stale.
  vue->rafraichir();
  const Ligne zoe = ligne("NOIR", "En attente");
  // DURAND is still a sure match in the base, so his write is attempted and fails on the missing
  // player.
  tournois.at("En attente")->supprimer_joueur(marc.presence->ref);
  ui_essai::Reponses r;
  // Both rows are left after the local pass, so the server question comes up.
  r.repondre(wxID_NO);
  vue->identifier_auto({marc, zoe});
  ASSERT_EQ(avis().remarques.size(), 2u);
  // A pass that ran without writing anyone is still reported, with 0.
  EXPECT_EQ(avis().remarques[0], "identifiés : Base Locale : 0");
  // Only the start is compared, since the rest is the exception's own message. "aucun" comes
  // before "erreur" in text order.
  EXPECT_TRUE(avis().remarques[1].starts_with("restent : 1 aucun, 1 erreur : ")) << avis().remarques[1];
}

}  // namespace
}  // namespace qovi::forms::event_players
