// Two companions on loopback, each with its own access, sessions, group and server, in one test process:
// a group created in one window, joined from the other through the dialog, both members online in the
// group tab, a result entered on the second written into the owner's file, then the second leaves.
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/choicdlg.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/treelist.h>

#include "environs/adresses.h"
#include "essai_fenetre.h"
#include "essai/essai_ui.h"
#include "evenement/controles/champ_mot_de_passe.h"
#include "groupe/dialogue_groupe.h"
#include "groupe/panneau_groupe.h"

namespace qw::fenetre::groupe_ui {
namespace {

using common3::ui::wx;

// One companion serving the event file `nom` of tournament `tag`, in the folder shared by both.
struct Compagnon {
  Compagnon(essai::EvenementEssai& ev_, const std::string& tag, const std::string& nom,
            const std::string& mot_de_passe = "arbitre")
      : ev(ev_) {
    auto& t = ev.ajouter(tag, 5, {essai::carte("Alpha", 2000), essai::carte("Beta", 1900)});
    t.apparier(1, ev.ref(tag, 0), ev.ref(tag, 1));
    ev.fermer_modeles();
    chemin = ev.dossier / nom;
    common3::Evenement e = common3::nouveau(chemin.string());
    e.nom = "Open d'essai";
    e.groupe_mot_de_passe = mot_de_passe;
    e.tournois = {ev.lignes.back()};
    e.enregistrer(chemin.string());
    fenetre = std::make_unique<Fenetre>(reglages_essai());
    fenetre->xni = ev.dossier / ("qoviweb_" + tag + ".xni");
    ecrire_port(fenetre->xni, port);
    fenetre->groupe.periode = 1;
    fenetre->Show();
  }
  ~Compagnon() {
    fenetre->serveur.arreter();
    fenetre.reset();
  }
  bool servir() {
    fenetre->charger(chemin);
    if (!attendre_que([&] { return !fenetre->_chargement && fenetre->acces.evenement(); }, 10s)) return false;
    return demarrer_sur_port_libre(*fenetre, [&](int libre) { ecrire_port(fenetre->xni, port = libre); });
  }
  // The other member is known and answers.
  bool voit_l_autre_en_ligne() const {
    const Json g = fenetre->groupe.instantane();
    return g["membres"].size() == 1 && g["membres"][0].value("etat", "") == "en ligne";
  }
  // The log is the process's: both windows show every line.
  std::string messages() const { return common3::ui::utf8(fenetre->texte->GetValue()); }

  essai::EvenementEssai& ev;
  fs::path chemin;
  int port = port_libre();
  std::unique_ptr<Fenetre> fenetre;
};

void saisir(wxDialog& d, const std::string& cle, const std::string& texte) {
  for (const auto& [k, champ] : dynamic_cast<DialogueGroupe&>(d).champs) {
    if (k != cle) continue;
    if (auto* m = dynamic_cast<common3::ui::ChampMotDePasse*>(champ))
      m->ChangeValue(wx(texte));
    else if (auto* liste = dynamic_cast<wxComboBox*>(champ))
      liste->SetValue(wx(texte));
    else
      static_cast<wxTextCtrl*>(champ)->ChangeValue(wx(texte));
  }
}

// The labels and list entries under `w`, as the arbiter reads them, one a line.
std::string textes_de(wxWindow& w) {
  std::string t;
  for (auto* enfant : w.GetChildren()) {
    if (auto* s = dynamic_cast<wxStaticText*>(enfant)) t += utf8(s->GetLabel()) + "\n";
    if (auto* l = dynamic_cast<wxListBox*>(enfant))
      for (unsigned k = 0; k < l->GetCount(); ++k) t += utf8(l->GetString(k)) + "\n";
    t += textes_de(*enfant);
  }
  return t;
}

std::vector<std::vector<std::string>> lignes_de(wxTreeListCtrl* liste) {
  std::vector<std::vector<std::string>> lignes;
  for (auto i = liste->GetFirstItem(); i.IsOk(); i = liste->GetNextItem(i)) {
    std::vector<std::string> l;
    for (unsigned c = 0; c < liste->GetColumnCount(); ++c) l.push_back(utf8(liste->GetItemText(i, c)));
    lignes.push_back(std::move(l));
  }
  return lignes;
}

// The titles of the dialogs shown since the `depuis`-th, without the group's notice of a member's other
// referee password, which its watch gives whenever its round comes.
std::vector<std::string> titres_depuis(const Reponses& reponses, std::size_t depuis) {
  std::vector<std::string> titres;
  for (auto k = depuis; k < reponses.vues.size(); ++k)
    if (reponses.vues[k].message.find("Mot de passe arbitre différent") == std::string::npos)
      titres.push_back(reponses.vues[k].titre);
  return titres;
}

// `autre` asks to join the group of `un` through its dialog, as member `nom`.
void rejoindre(Compagnon& un, Compagnon& autre, Reponses& reponses, const std::string& nom) {
  const std::string code = un.fenetre->groupe.instantane()["code"];
  reponses.agir([&, code](wxDialog& d) {
    saisir(d, "adresse", "http://127.0.0.1:" + std::to_string(un.port) + "/");
    saisir(d, "code", code);
    saisir(d, "membre", nom);
    return wxID_OK;
  });
  autre.fenetre->rejoindre_groupe();
}

// The first creates the group in its window, the second joins it through its dialog; both see the
// other online.
void former(Compagnon& un, Compagnon& deux, Reponses& reponses) {
  reponses.agir([](wxDialog& d) {
    EXPECT_EQ(dynamic_cast<DialogueGroupe&>(d).valeur("nom"), "Open d'essai");
    saisir(d, "membre", "Arbitre principal");
    return wxID_OK;
  });
  un.fenetre->creer_groupe();
  ASSERT_TRUE(un.fenetre->groupe.actif());

  rejoindre(un, deux, reponses, "Salle 2");
  ASSERT_EQ(reponses.vues.size(), 2u);
  EXPECT_EQ(reponses.vues[1].titre, "Rejoindre un groupe");
  ASSERT_TRUE(deux.fenetre->groupe.actif()) << deux.messages();
  ASSERT_TRUE(attendre_que([&] { return un.voit_l_autre_en_ligne() && deux.voit_l_autre_en_ligne(); }, 20s));
}

TEST(DeuxCompagnons, CreerRejoindreRelayerQuitter) {
  demarrer();
  BureauRemplace bureau;
  essai::EvenementEssai ev;
  Compagnon un(ev, "A", "event.xni");
  Compagnon deux(ev, "B", "salle2.xni");
  ASSERT_TRUE(un.servir()) << un.messages();
  ASSERT_TRUE(deux.servir()) << deux.messages();
  Reponses reponses;
  former(un, deux, reponses);
  if (HasFatalFailure()) return;

  auto* onglet = dynamic_cast<PanneauGroupe*>(deux.fenetre->panneau_groupe);
  ASSERT_NE(onglet, nullptr);
  ASSERT_TRUE(attendre_que([&] { return lignes_de(onglet->liste).size() == 4; }, 5s));
  EXPECT_EQ(utf8(onglet->titre->GetLabel()),
            "Groupe : Open d'essai\nempreinte de ce PC : " +
                deux.fenetre->groupe.instantane()["moi"].value("empreinte", ""));
  // Whole at the window's default width.
  EXPECT_EQ(deux.fenetre->GetSize().x, 900);
  EXPECT_TRUE(entete_entier(*onglet));
  EXPECT_EQ(onglet->_libelle, "Groupe (2)");
  // Joined, the second PC shows the group's fingerprint still to confirm, and relays no write meanwhile.
  const std::string empreinte_groupe = un.fenetre->groupe.instantane()["empreinte_groupe"];
  ASSERT_TRUE(attendre_que([&] { return deux.fenetre->groupe.empreinte_groupe() == empreinte_groupe; }, 10s));
  onglet->maj();
  const std::string ligne_empreinte = onglet->texte_ligne;
  EXPECT_EQ(ligne_empreinte.rfind("Empreinte du groupe : " + empreinte_groupe + "    ⚠ à confirmer", 0), 0u)
      << ligne_empreinte;
  EXPECT_TRUE(onglet->ligne_empreinte->IsShownOnScreen());
  EXPECT_TRUE(onglet->boutons.at("confirmer")->IsEnabled());
  const auto lignes = lignes_de(onglet->liste);
  EXPECT_EQ(lignes[0][0], "Arbitre principal");  // entered first
  EXPECT_EQ(lignes[0][2], "●  en ligne");
  EXPECT_EQ(lignes[1][0].rfind("A  Tournoi A", 0), 0u) << lignes[1][0];
  EXPECT_EQ(lignes[2][0], "Salle 2 (moi)");
  EXPECT_EQ(lignes[2][1], deux.fenetre->groupe.instantane()["moi"]["adresse"]);
  EXPECT_EQ(lignes[2][2], "●  en ligne");
  EXPECT_EQ(lignes[2][3], "—");
  EXPECT_EQ(lignes[3][0].rfind("B  Tournoi B", 0), 0u) << lignes[3][0];
  EXPECT_TRUE(onglet->boutons.at("infos")->IsEnabled());
  EXPECT_TRUE(onglet->boutons.at("quitter")->IsEnabled());
  EXPECT_FALSE(onglet->boutons.at("creer")->IsEnabled());
  EXPECT_EQ(
      utf8(deux.fenetre->onglets->GetPageText(static_cast<size_t>(deux.fenetre->onglets->FindPage(onglet))))
          .rfind("Groupe (2)", 0),
      0u);
  deux.fenetre->afficher_groupe();
  capturer(deux.fenetre.get(), "qoviweb", "onglet_groupe");

  // A device on the second PC enters a result of the first one's tournament: refused until the arbiter
  // typed there the first PC's group fingerprint (a wrong one is refused, naming both).
  const auto saisie = [&] {
    return essai::requete_http(deux.port, essai::http::verb::post, "/api/resultat",
                               nlohmann::json{{"tag", "A"},
                                              {"ronde", 1},
                                              {"table", 1},
                                              {"blanc", ev.ref("A", 0)},
                                              {"noir", ev.ref("A", 1)},
                                              {"res", "1-0"}}
                                   .dump());
  };
  const auto refusee = saisie();
  EXPECT_EQ(refusee.statut, 409) << refusee.corps;
  EXPECT_NE(refusee.corps.find("Groupe non confirmé sur ce PC"), std::string::npos) << refusee.corps;
  for (const std::string& tape : {std::string("0000 1111 2222 3333 4444 5555 6666 7777"), empreinte_groupe}) {
    std::string montre;
    reponses.agir([&, tape](wxDialog& d) {
      montre = textes_de(d);
      dynamic_cast<wxTextEntryDialog&>(d).SetValue(wx(tape));
      return wxID_OK;
    });
    const auto avant = reponses.vues.size();
    deux.fenetre->confirmer_groupe();
    EXPECT_EQ(reponses.vues.at(avant).titre, "Confirmer le groupe");
    EXPECT_NE(montre.find(empreinte_groupe), std::string::npos) << montre;
    const bool faux = tape != empreinte_groupe;
    EXPECT_EQ(reponses.vues.size(), avant + (faux ? 2 : 1));
    if (faux) {
      EXPECT_NE(reponses.vues.back().message.find("Empreinte du groupe différente"), std::string::npos);
    }
    EXPECT_EQ(deux.fenetre->groupe.instantane()["groupe_confirme"], !faux);
  }
  onglet->maj();
  EXPECT_EQ(onglet->texte_ligne, "Empreinte du groupe : " + empreinte_groupe);
  EXPECT_FALSE(onglet->boutons.at("confirmer")->IsEnabled());
  const auto reponse = saisie();
  ASSERT_EQ(reponse.statut, 200) << reponse.corps;
  ASSERT_TRUE(attendre_que([&] { return un.messages().find("1-0") != std::string::npos; }, 5s))
      << un.messages();
  const auto ronde = essai::requete_http(un.port, essai::http::verb::get, "/api/ronde/A");
  EXPECT_NE(ronde.corps.find("1-0"), std::string::npos) << ronde.corps;

  // In the group, the dialog shows its information, with the event's referee password.
  reponses.agir([](wxDialog& d) {
    auto& g = dynamic_cast<DialogueGroupe&>(d);
    EXPECT_EQ(g.valeur("membre"), "Salle 2");
    EXPECT_NE(g.mdp_arbitre, nullptr);
    if (g.mdp_arbitre) {
      EXPECT_EQ(utf8(g.mdp_arbitre->GetValue()), "arbitre");
    }
    return wxID_CANCEL;
  });
  deux.fenetre->infos_groupe();
  EXPECT_EQ(reponses.vues.back().titre, "Infos du groupe");

  reponses.repondre(wxID_YES);
  deux.fenetre->quitter_groupe();
  EXPECT_FALSE(deux.fenetre->groupe.actif());
  EXPECT_TRUE(attendre_que([&] { return un.fenetre->groupe.instantane()["membres"].empty(); }, 10s));
  onglet->maj();
  EXPECT_EQ(utf8(onglet->titre->GetLabel()), "Aucun groupe");
  EXPECT_EQ(onglet->_libelle, "Groupe");
}

TEST(DeuxCompagnons, RetirerDesMembresEnUneFois) {
  demarrer();
  BureauRemplace bureau;
  essai::EvenementEssai ev;
  Compagnon un(ev, "A", "event.xni");
  Compagnon deux(ev, "B", "salle2.xni");
  Compagnon trois(ev, "C", "salle3.xni");
  ASSERT_TRUE(un.servir()) << un.messages();
  ASSERT_TRUE(deux.servir()) << deux.messages();
  ASSERT_TRUE(trois.servir()) << trois.messages();
  Reponses reponses;
  former(un, deux, reponses);
  if (HasFatalFailure()) return;
  rejoindre(un, trois, reponses, "Salle 3");
  ASSERT_TRUE(trois.fenetre->groupe.actif()) << trois.messages();
  ASSERT_TRUE(attendre_que([&] { return un.fenetre->groupe.instantane()["membres"].size() == 2; }, 20s));
  auto* onglet = dynamic_cast<PanneauGroupe*>(un.fenetre->panneau_groupe);
  ASSERT_NE(onglet, nullptr);
  onglet->maj();
  EXPECT_TRUE(onglet->boutons.at("retirer")->IsEnabled());

  // Both ticked in the list of every identity, the new code typed once: both gone from the first PC's
  // group at once, and neither is answered by it any more.
  std::string proposes;
  reponses.agir([&](wxDialog& d) {
    auto& choix = dynamic_cast<wxMultiChoiceDialog&>(d);
    proposes = textes_de(choix);
    wxArrayInt tous;
    tous.Add(0);
    tous.Add(1);
    choix.SetSelections(tous);
    choix.TransferDataFromWindow();  // as its OK button does
    return wxID_OK;
  });
  reponses.agir([](wxDialog& d) {
    auto& saisie = dynamic_cast<wxTextEntryDialog&>(d);
    EXPECT_NE(utf8(saisie.GetTitle()).find("Salle 2, Salle 3"), std::string::npos) << utf8(saisie.GetTitle());
    saisie.SetValue(wx("code sans les salles"));
    return wxID_OK;
  });
  un.fenetre->retirer_membre();
  EXPECT_EQ(reponses.vues.at(reponses.vues.size() - 2).titre, "Retirer des membres");
  for (const auto* nom : {"Salle 2 (127.0.0.1:", "Salle 3 (127.0.0.1:"})
    EXPECT_NE(proposes.find(nom), std::string::npos) << proposes;
  const Json g = un.fenetre->groupe.instantane();
  EXPECT_TRUE(g["membres"].empty()) << g.dump();
  EXPECT_EQ(g["code"], "code sans les salles");
  EXPECT_TRUE(attendre_que(
      [&] {
        return un.messages().find("Salle 2, Salle 3 retirés, nouveau code envoyé") != std::string::npos;
      },
      5s))
      << un.messages();
  // Told "retiré" by the first PC from then on, both removed PCs forget it and stop polling it (the log is
  // the process's: one line each).
  const auto fois = [&] {
    const std::string ligne = "Arbitre principal nous a retirés du groupe";
    const auto journal = un.messages();
    int n = 0;
    for (auto i = journal.find(ligne); i != std::string::npos; i = journal.find(ligne, i + 1)) ++n;
    return n;
  };
  EXPECT_TRUE(attendre_que([&] { return fois() == 2; }, 40s)) << un.messages();
  onglet->maj();
  EXPECT_FALSE(onglet->boutons.at("retirer")->IsEnabled());
}

TEST(DeuxCompagnons, AdmettreUnPcAuxEmpreintesComparees) {
  demarrer();
  BureauRemplace bureau;
  essai::EvenementEssai ev;
  Compagnon un(ev, "A", "event.xni");
  Compagnon deux(ev, "B", "salle2.xni", "un autre mot de passe");
  ASSERT_TRUE(un.servir()) << un.messages();
  ASSERT_TRUE(deux.servir()) << deux.messages();
  Reponses reponses;
  reponses.agir([](wxDialog& d) {
    saisir(d, "membre", "Arbitre principal");
    return wxID_OK;
  });
  un.fenetre->creer_groupe();
  ASSERT_TRUE(un.fenetre->groupe.actif());
  const std::string empreinte_un = un.fenetre->groupe.instantane()["moi"]["empreinte"];
  ASSERT_FALSE(empreinte_un.empty());

  // Without the first PC's referee password, the join is held: the second PC's screen names both
  // fingerprints, and the first PC's group tab shows its own to compare.
  rejoindre(un, deux, reponses, "Salle 2");
  EXPECT_FALSE(deux.fenetre->groupe.actif());
  std::string refus;
  for (const auto& v : reponses.vues) refus += v.titre + " | " + v.message + "\n";
  EXPECT_NE(refus.find("Entrée en attente"), std::string::npos) << refus;
  EXPECT_NE(refus.find(empreinte_un), std::string::npos) << refus;
  auto* onglet = dynamic_cast<PanneauGroupe*>(un.fenetre->panneau_groupe);
  ASSERT_NE(onglet, nullptr);
  onglet->maj();
  EXPECT_NE(utf8(onglet->titre->GetLabel()).find(empreinte_un), std::string::npos)
      << utf8(onglet->titre->GetLabel());
  EXPECT_TRUE(onglet->boutons.at("admettre")->IsEnabled());
  const Json attentes = un.fenetre->groupe.instantane()["attentes"];
  ASSERT_EQ(attentes.size(), 1u) << attentes.dump();
  const std::string empreinte_deux = attentes[0]["empreinte"];
  EXPECT_NE(refus.find(empreinte_deux), std::string::npos) << refus;

  // The waiting list shows it by name, address and fingerprint; "Écarter" drops the selected entry, and
  // the list goes once empty. Its next join is held again.
  onglet->maj();
  ASSERT_TRUE(onglet->attentes->IsShown());
  EXPECT_FALSE(onglet->bouton_ecarter->IsEnabled());
  const auto ligne = onglet->attentes->GetFirstItem();
  ASSERT_TRUE(ligne.IsOk());
  EXPECT_EQ(utf8(onglet->attentes->GetItemText(ligne, 0)), "Salle 2");
  EXPECT_EQ(utf8(onglet->attentes->GetItemText(ligne, 2)), empreinte_deux);
  onglet->attentes->Select(ligne);
  onglet->maj();
  ASSERT_TRUE(onglet->bouton_ecarter->IsEnabled());
  un.fenetre->afficher_groupe();
  capturer(un.fenetre.get(), "qoviweb", "groupe_pc_en_attente");
  wxCommandEvent clic(wxEVT_BUTTON, onglet->bouton_ecarter->GetId());
  clic.SetEventObject(onglet->bouton_ecarter);
  onglet->bouton_ecarter->ProcessWindowEvent(clic);
  EXPECT_TRUE(un.fenetre->groupe.instantane()["attentes"].empty());
  EXPECT_FALSE(onglet->attentes->IsShown());
  EXPECT_TRUE(onglet->boutons.at("admettre")->IsEnabled());  // by a typed fingerprint
  rejoindre(un, deux, reponses, "Salle 2");
  ASSERT_EQ(un.fenetre->groupe.instantane()["attentes"].size(), 1u);

  // The first PC's dialog lists the waiting PC by its fingerprint, beside its own; admitted there, the
  // second PC's next join is answered.
  std::string montre;
  reponses.agir([&](wxDialog& d) {
    auto& choix = dynamic_cast<wxSingleChoiceDialog&>(d);
    montre = textes_de(choix);
    choix.SetSelection(0);
    return wxID_OK;
  });
  auto avant = reponses.vues.size();
  un.fenetre->admettre_membre();
  EXPECT_EQ(titres_depuis(reponses, avant), std::vector<std::string>{"Admettre un PC"});
  EXPECT_NE(montre.find("Salle 2 (127.0.0.1:"), std::string::npos) << montre;
  for (const auto& e : {empreinte_un, empreinte_deux}) EXPECT_NE(montre.find(e), std::string::npos) << montre;
  EXPECT_TRUE(un.fenetre->groupe.instantane()["attentes"].empty());
  rejoindre(un, deux, reponses, "Salle 2");
  ASSERT_TRUE(deux.fenetre->groupe.actif()) << deux.messages();
  EXPECT_TRUE(attendre_que([&] { return un.voit_l_autre_en_ligne() && deux.voit_l_autre_en_ligne(); }, 20s));

  // A PC kept out of the waiting list (full, or its address locked) is admitted by the fingerprint its
  // group tab shows outside a group, typed on the first PC: its join is then let in at once.
  Compagnon trois(ev, "C", "salle3.xni", "encore un autre");
  ASSERT_TRUE(trois.servir()) << trois.messages();
  auto* onglet_trois = dynamic_cast<PanneauGroupe*>(trois.fenetre->panneau_groupe);
  ASSERT_NE(onglet_trois, nullptr);
  onglet_trois->maj();
  const std::string empreinte_trois = trois.fenetre->groupe.instantane()["moi"]["empreinte"];
  EXPECT_EQ(onglet_trois->texte_ligne, "Empreinte de ce PC : " + empreinte_trois);
  reponses.agir([&](wxDialog& d) {
    auto& saisie = dynamic_cast<wxTextEntryDialog&>(d);
    EXPECT_NE(textes_de(saisie).find(empreinte_un), std::string::npos) << textes_de(saisie);
    saisie.SetValue(wx(empreinte_trois));
    return wxID_OK;
  });
  avant = reponses.vues.size();
  un.fenetre->admettre_membre();
  EXPECT_EQ(titres_depuis(reponses, avant), std::vector<std::string>{"Admettre un PC par son empreinte"});
  // Its own screen then shows the first PC's key fingerprint to compare, and the next join enters.
  const auto vues_avant = reponses.vues.size();
  rejoindre(un, trois, reponses, "Salle 3");
  EXPECT_FALSE(trois.fenetre->groupe.actif());
  std::string dit;
  for (auto k = vues_avant; k < reponses.vues.size(); ++k) dit += reponses.vues[k].message + "\n";
  EXPECT_NE(dit.find(empreinte_un), std::string::npos) << dit;
  rejoindre(un, trois, reponses, "Salle 3");
  ASSERT_TRUE(trois.fenetre->groupe.actif()) << trois.messages();
}

// A PC with two networks: the arbiter creating the group picks the address the members poll (or
// types one). It is this PC's own address in the group, kept in the group's state file, shown on its tab
// and given to the phones; a member joins at that address and polls it there.
TEST(DeuxCompagnons, AdresseDuPcChoisieALaCreation) {
  demarrer();
  BureauRemplace bureau;
  essai::EvenementEssai ev;
  Compagnon un(ev, "A", "event.xni");
  Compagnon deux(ev, "B", "salle2.xni");
  ASSERT_TRUE(un.servir()) << un.messages();
  ASSERT_TRUE(deux.servir()) << deux.messages();
  Reponses reponses;
  std::string proposee;
  std::vector<std::string> choix;
  reponses.agir([&](wxDialog& d) {
    auto& g = dynamic_cast<DialogueGroupe&>(d);
    proposee = g.valeur("adresse");
    for (const auto& [cle, champ] : g.champs)
      if (auto* liste = dynamic_cast<wxComboBox*>(champ); liste && cle == "adresse")
        for (unsigned k = 0; k < liste->GetCount(); ++k) choix.push_back(utf8(liste->GetString(k)));
    saisir(d, "membre", "Arbitre principal");
    saisir(d, "adresse", "127.0.0.2");
    return wxID_OK;
  });
  un.fenetre->creer_groupe();
  ASSERT_TRUE(un.fenetre->groupe.actif()) << un.messages();
  EXPECT_EQ(proposee, adresses_locales().front());
  EXPECT_EQ(choix, adresses_locales());

  const std::string choisie = "127.0.0.2:" + std::to_string(un.port);
  EXPECT_EQ(un.fenetre->groupe.instantane()["moi"]["adresse"], choisie);
  std::ifstream etat(un.fenetre->groupe.fichier);
  const std::string contenu((std::istreambuf_iterator<char>(etat)), std::istreambuf_iterator<char>());
  EXPECT_NE(contenu.find(choisie), std::string::npos) << contenu;
  auto* onglet = dynamic_cast<PanneauGroupe*>(un.fenetre->panneau_groupe);
  ASSERT_NE(onglet, nullptr);
  onglet->maj(true);
  const auto lignes = lignes_de(onglet->liste);
  ASSERT_FALSE(lignes.empty());
  EXPECT_EQ(lignes[0][0], "Arbitre principal (moi)");
  EXPECT_EQ(lignes[0][1], choisie);

  const std::string code = un.fenetre->groupe.instantane()["code"];
  reponses.agir([&](wxDialog& d) {
    saisir(d, "adresse", choisie);
    saisir(d, "code", code);
    saisir(d, "membre", "Salle 2");
    return wxID_OK;
  });
  deux.fenetre->rejoindre_groupe();
  ASSERT_TRUE(deux.fenetre->groupe.actif()) << deux.messages();
  ASSERT_TRUE(attendre_que([&] { return deux.voit_l_autre_en_ligne(); }, 20s)) << deux.messages();
  // The phones' list of the group's servers gives this PC under the chosen address.
  const Json serveurs = un.fenetre->groupe.adresses();
  ASSERT_FALSE(serveurs.empty());
  EXPECT_EQ(serveurs[0].value("adresse", ""), choisie);
}

}  // namespace
}  // namespace qw::fenetre::groupe_ui
