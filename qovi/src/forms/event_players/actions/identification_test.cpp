// Identification in the federation base on real files: the values a row was registered with, a row
// identified by hand through the player choice dialog, the automatic passes over the local base (and
// the server question), the registrations updated and the report.
#include <gtest/gtest.h>
#include <wx/progdlg.h>

#include <regex>
#include <sstream>

#include "appariement/configuration/parametres.h"
#include "essai/essai_ui.h"
#include "event_players/actions/essai_fichiers.h"
#include "ffe/ffe.h"
#include "inscriptions/base_essai.h"
#include "inscriptions/dialogues/essai_dialogues.h"
#include "inscriptions/nettoyage.h"
#include "services/reglages/config.h"

namespace qovi::forms::event_players {
namespace {

namespace fs = std::filesystem;
namespace ui_essai = common3::ui::essai;
using common3::ui::Niveau;
using registration_import::essai::presser;

std::shared_ptr<reg::Inscription> inscription(reg::Carte saisie, std::string type_billet,
                                              const db::Fiche& carte) {
  auto ins = std::make_shared<reg::Inscription>();
  ins->prendre_fiche(carte);
  ins->Saisie = std::move(saisie);
  ins->TypeBillet = std::move(type_billet);
  return ins;
}

TEST(Demande, ValeursSaisiesDUneLigne) {
  const db::Fiche carte{{"Nom", "MARTIN"}, {"Prenom", "Paul"}, {"NrFFE", "A11111"}};
  const auto present = std::make_shared<reg::Presence>(reg::Presence{"A", "/a.dade", 1, carte});
  struct Cas {
    std::string quoi;
    Ligne lg;
    reg::Carte saisie;
    std::string code, club, billet;
  } cas[] = {
      {"sans inscription : le nom et le code de la fiche",
       Ligne("A", present, nullptr),
       {{"nom", "MARTIN"}, {"prenom", "Paul"}},
       "A11111",
       "",
       ""},
      {"code saisi vide : celui de la fiche",
       Ligne("A", present, inscription({{"nom", "Martin"}, {"code", ""}, {"club", "Metz"}}, "", carte)),
       {{"nom", "Martin"}, {"code", ""}, {"club", "Metz"}, {"prenom", "Paul"}},
       "A11111",
       "Metz",
       ""},
      {"valeur vide gardée, billet remplacé par le type",
       Ligne("A", present,
             inscription({{"nom", ""}, {"prenom", "Pol"}, {"code", "Z12345 / 0123456"}, {"billet", "x"}},
                         "U12", carte)),
       {{"nom", ""}, {"prenom", "Pol"}, {"code", "Z12345 / 0123456"}, {"billet", "U12"}},
       "Z12345 / 0123456",
       "",
       "U12"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    const reg::Carte avant = c.lg.ins ? c.lg.ins->Saisie : reg::Carte();
    auto [saisie, demande] = VueJoueurs::_demande(c.lg);
    EXPECT_EQ(saisie, c.saisie);
    if (c.lg.ins) {
      EXPECT_EQ(c.lg.ins->Saisie, avant);  // the registration's own map stays
    }
    EXPECT_EQ(demande.numero, 0);
    EXPECT_EQ(demande.get("nom"), saisie["nom"].get<std::string>());
    EXPECT_EQ(demande.get("code"), c.code);
    EXPECT_EQ(demande.get("club"), c.club);
    EXPECT_EQ(demande.get("type_billet"), c.billet);
    const auto [ffe, fide] = db::inscriptions::nettoyer_code(c.code);
    EXPECT_EQ(demande.nr_ffe, ffe);
    EXPECT_EQ(demande.fide, fide);
  }
}

// Base: MARTIN Paul A11111, DUBOIS Léa B22222, PETIT Luc without code, DURAND Marc D44444, LEROY
// Anne twice, ROUX Jean F77777, GARCIA Hugo G88888.
// A: MARTIN Paul (registered, with contact data) and DUBOIS Léa (not registered); B: PETIT Luc;
// waiting: DURAND Marc, GARCIA Hugo, LEROY Anne, NOIR Zoé, BLANC Eve, ROUX Jean typed with
// DUBOIS's code.
class Identification : public essai::ActionsEvenement {
 protected:
  void SetUp() override {
    ancien_xni_ = appariement::app_xni();
    appariement::definir_app_xni(donnees_ / "qovi.xni");
    app::recharger_config();
    db::inscriptions::essai::creer_base_ffe(base_,
                                            {{1, "A11111", "MARTIN", "Paul", "SenM", "", 10},
                                             {2, "B22222", "DUBOIS", "Léa", "SenF"},
                                             {3, "", "PETIT", "Luc"},
                                             {4, "D44444", "DURAND", "Marc"},
                                             {5, "E55555", "LEROY", "Anne", "SenF"},
                                             {6, "E66666", "LEROY", "Anne", "SenF"},
                                             {7, "F77777", "ROUX", "Jean"},
                                             {8, "G88888", "GARCIA", "Hugo"}},
                                            {{10, "Échiquier Messin"}});
    app::config().set("ffe_path", base_.string());
    app::ffe::changer_base();
    essai::ActionsEvenement::SetUp();
  }
  void TearDown() override {
    essai::ActionsEvenement::TearDown();
    app::ffe::fermer();
    appariement::definir_app_xni(ancien_xni_);
  }
  void remplir() override {
    db::Fiche martin = carte("MARTIN", "Paul", "A11111");
    for (const auto& [cle, v] : {std::pair{"Tel", "0601020304"},
                                 {"EMail", "paul@exemple.fr"},
                                 {"Commentaire", "végétarien"},
                                 {"Adresse", "1 rue Haute"},
                                 {"CP", "57000"}})
      martin[cle] = std::string(v);
    ajouter(a, martin);
    inscrire(martin, reg::AFFECTE, "A", [](reg::Inscription& ins) {
      ins.Saisie = {{"nom", "Martin"}, {"prenom", "Paul"}, {"code", "A11111"}, {"club", "Metz"}};
    });
    ajouter(a, carte("DUBOIS", "Léa", "B22222"));
    const auto attendre = [&](const fs::path& f, const db::Fiche& c, std::string_view etat,
                              const std::string& t,
                              const std::function<void(reg::Inscription&)>& retouche = {}) {
      ajouter(f, c);
      inscrire(c, etat, t, retouche);
    };
    // Created by hand: a reference of its own, so that the registration finds its player.
    std::int64_t main = 10'000'000;
    attendre(b, carte("PETIT", "Luc", "", ++main), reg::AFFECTE, "B");
    attendre(attente, carte("DURAND", "Marc", "D44444"), reg::RESERVE, "");
    attendre(attente, carte("GARCIA", "Hugo", "G88888"), reg::RESERVE, "");
    attendre(attente, carte("LEROY", "Anne", "", ++main), reg::RESERVE, "");
    attendre(attente, carte("NOIR", "Zoé", "", ++main), reg::RESERVE, "");
    attendre(attente, carte("BLANC", "Eve", "", ++main), reg::RESERVE, "");
    attendre(attente, carte("ROUX", "Jean", "", ++main), reg::RESERVE, "", [](reg::Inscription& ins) {
      ins.Saisie = {{"code", "B22222"}};
    });
  }

  std::vector<Ligne> lignes(const std::vector<std::string>& noms, const std::string& tournoi = "En attente") {
    std::vector<Ligne> r;
    for (const auto& n : noms) r.push_back(ligne(n, tournoi));
    return r;
  }
  db::Fiche joueur(const std::string& tournoi, const std::string& nom) {
    const db::Tournoi t(tournoi == "A" ? a : tournoi == "B" ? b : attente);
    for (const auto* j : t.liste_joueurs())
      if (db::texte(db::champ(j->fiche, "Nom")) == nom) return j->fiche;
    ADD_FAILURE() << nom << " absent de " << tournoi;
    return {};
  }
  std::optional<reg::Inscription> inscription_de(const std::string& nom) {
    for (auto& ins : inscriptions())
      if (ins.Nom == nom) return ins;
    return std::nullopt;
  }
  // The history's last line: the date and time of now, then the text.
  static void verifier_ligne(const std::string& historique, const std::string& texte) {
    std::string derniere;
    std::istringstream lignes(historique);
    for (std::string l; std::getline(lignes, l);)
      if (!l.empty()) derniere = l;
    const std::string attendu =
        R"(\d\d/\d\d/\d{4} \d\d:\d\d )" + std::regex_replace(texte, std::regex(R"([()])"), R"(\$&)");
    EXPECT_TRUE(std::regex_match(derniere, std::regex(attendu))) << historique;
  }

  // The notice of the last automatic identification.
  const essai::CadreNotices::Avis& avis() {
    EXPECT_FALSE(cadre->avis.empty());
    return cadre->avis.back();
  }

  ui_essai::AppData donnees_;
  fs::path base_ = donnees_ / "Data.sqlite";

 private:
  fs::path ancien_xni_;
};

TEST_F(Identification, ManuelleEcritLeJoueurEtLInscription) {
  struct Cas {
    std::string nom, tournoi;
    std::int64_t ref;
    std::string historique;  // "" without registration
  } cas[] = {
      {"MARTIN", "A", 1, "identifié dans la base : A11111"},  // a sure search still asks
      {"DUBOIS", "A", 2, ""},
      {"PETIT", "B", 3, "identifié dans la base : 3"},  // no licence code: the base's Ref
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    principale->rafraichies.clear();
    principale->registres_a_jour.clear();
    const auto avant = inscriptions();
    reponses.agir([&](wxDialog& d) {
      if (c.nom == "MARTIN") ui_essai::capturer(&d, "qovi", "joueurs_evenement_identifier");
      return presser(d, "Choisir ce joueur");
    });
    vue->identifier(ligne(c.nom, c.tournoi));
    ASSERT_FALSE(reponses.vues.empty());
    EXPECT_EQ(reponses.vues.back().titre, "Qovi - Choisir le joueur");

    const db::Fiche f = joueur(c.tournoi, c.nom);
    EXPECT_EQ(db::champ(f, "RefFFE"), db::Valeur(c.ref));
    EXPECT_EQ(principale->rafraichies, std::vector<wxWindow*>{onglets[c.tournoi]});
    ASSERT_EQ(principale->registres_a_jour.size(), 1u);
    EXPECT_EQ(principale->registres_a_jour[0], c.tournoi == "A" ? a : b);
    EXPECT_EQ(db::champ(ligne(c.nom, c.tournoi).fiche(), "RefFFE"), db::Valeur(c.ref));  // the view refreshed

    if (c.historique.empty()) {
      const auto apres = inscriptions();
      ASSERT_EQ(apres.size(), avant.size());
      for (std::size_t i = 0; i < apres.size(); ++i) EXPECT_EQ(apres[i].Maj, avant[i].Maj);
      continue;
    }
    const auto ins = inscription_de(c.nom);
    ASSERT_TRUE(ins);
    EXPECT_EQ(ins->Confiance, "manuel");
    EXPECT_EQ(ins->RefFFE, c.ref);
    EXPECT_EQ(ins->Fiche.value("RefFFE", std::int64_t{0}), c.ref);
    verifier_ligne(ins->Historique, c.historique);
  }
  // The contact and comment data stay as the file held them; the club comes from the base.
  const db::Fiche martin = joueur("A", "MARTIN");
  for (const auto& [cle, v] : {std::pair{"Tel", "0601020304"},
                               {"EMail", "paul@exemple.fr"},
                               {"Commentaire", "végétarien"},
                               {"Adresse", "1 rue Haute"},
                               {"CP", "57000"}})
    EXPECT_EQ(db::texte(db::champ(martin, cle)), v) << cle;
  EXPECT_EQ(db::texte(db::champ(martin, "Club")), "Échiquier Messin");
}

TEST_F(Identification, ManuelleSansChoixNeChangeRien) {
  for (const std::string bouton : {"Créer à la main", "Annuler"}) {
    SCOPED_TRACE(bouton);
    const auto avant = inscriptions();
    reponses.agir([&](wxDialog& d) {
      EXPECT_EQ(registration_import::essai::bouton(&d, "Ignorer cette ligne"), nullptr);
      return presser(d, bouton);
    });
    vue->identifier(ligne("MARTIN", "A"));
    EXPECT_TRUE(db::est_nul(db::champ(joueur("A", "MARTIN"), "RefFFE")));
    EXPECT_EQ(inscriptions().at(0).Historique, avant.at(0).Historique);
    EXPECT_EQ(inscriptions().at(0).Confiance, "aucun");
    EXPECT_TRUE(principale->rafraichies.empty());
    EXPECT_TRUE(principale->registres_a_jour.empty());
  }
}

TEST_F(Identification, ManuelleEchecs) {
  // The player left his file since the view was built: the writing fails, nothing is refreshed.
  const Ligne durand = ligne("DURAND", "En attente");
  tournois.at("En attente")->supprimer_joueur(durand.presence->ref);
  reponses.agir([](wxDialog& d) { return presser(d, "Choisir ce joueur"); });
  reponses.repondre(wxID_OK);
  vue->identifier(durand);
  ASSERT_EQ(reponses.vues.size(), 2u);
  EXPECT_EQ(reponses.vues[1].classe, "message");
  EXPECT_FALSE(reponses.vues[1].message.empty());
  EXPECT_TRUE(principale->rafraichies.empty());
  EXPECT_EQ(inscription_de("DURAND")->Confiance, "aucun");

  // No base: the box says why, and no dialog opens.
  app::config().set("ffe_path", "");
  app::ffe::changer_base();
  reponses.repondre(wxID_OK);
  vue->identifier(ligne("MARTIN", "A"));
  ASSERT_EQ(reponses.vues.size(), 3u);
  EXPECT_EQ(reponses.vues[2].message, "Base FFE indisponible : " + app::ffe::derniere_erreur());
  EXPECT_NE(app::ffe::derniere_erreur(), "");
}

TEST_F(Identification, AutomatiqueEcritLesSursEtLaisseLesAutres) {
  reponses.repondre(wxID_NO);  // the server is not searched
  auto choisies = lignes({"DURAND", "GARCIA", "LEROY", "NOIR", "BLANC", "ROUX"});
  choisies.push_back(ligne("PETIT", "B"));
  vue->identifier_auto(choisies);

  // The local base's sure matches are written, each file refreshed and reconciled once.
  EXPECT_EQ(db::champ(joueur("En attente", "DURAND"), "RefFFE"), db::Valeur(std::int64_t{4}));
  EXPECT_EQ(db::champ(joueur("En attente", "GARCIA"), "RefFFE"), db::Valeur(std::int64_t{8}));
  EXPECT_EQ(db::champ(joueur("B", "PETIT"), "RefFFE"), db::Valeur(std::int64_t{3}));
  EXPECT_EQ(principale->rafraichies, (std::vector<wxWindow*>{onglets["B"], onglets["En attente"]}));
  EXPECT_EQ(principale->registres_a_jour, (std::vector<fs::path>{b, attente}));
  for (const auto& [nom, fin] : {std::pair{"DURAND", "D44444"}, {"GARCIA", "G88888"}, {"PETIT", "3"}}) {
    const auto ins = inscription_de(nom);
    EXPECT_EQ(ins->Confiance, "sur") << nom;
    verifier_ligne(ins->Historique, std::string("identifié automatiquement (Base Locale) : ") + fin);
  }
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
    ui_essai::Reponses r;
    for (int id : c.reponses) r.repondre(id);
    vue->identifier_auto(lignes(c.noms));
    std::vector<std::string> messages;
    for (const auto& v : r.vues) messages.push_back(v.message);
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(avis().texte, c.texte);
    EXPECT_EQ(avis().remarques, c.remarques);
    EXPECT_EQ(avis().niveau, c.niveau);
  }
}

TEST_F(Identification, AutomatiqueInterrompueOuEnErreur) {
  // The arbiter stops the pass while the 2nd of 5 rows is written (two page look-ups a row).
  int vues = 0;
  principale->avant_ecriture = [&] {
    if (++vues != 3) return;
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
  EXPECT_TRUE(reponses.vues.empty());  // no server question
  EXPECT_EQ(inscription_de("GARCIA")->Confiance, "sur");
  principale->avant_ecriture = nullptr;

  // A row whose player left his file: its result is the error, the pass goes on.
  const Ligne marc = ligne("DURAND", "En attente");
  vue->rafraichir();
  const Ligne zoe = ligne("NOIR", "En attente");
  tournois.at("En attente")->supprimer_joueur(marc.presence->ref);
  ui_essai::Reponses r;
  r.repondre(wxID_NO);
  vue->identifier_auto({marc, zoe});
  ASSERT_EQ(avis().remarques.size(), 2u);
  EXPECT_EQ(avis().remarques[0], "identifiés : Base Locale : 0");
  EXPECT_TRUE(avis().remarques[1].starts_with("restent : 1 aucun, 1 erreur : ")) << avis().remarques[1];
}

}  // namespace
}  // namespace qovi::forms::event_players
