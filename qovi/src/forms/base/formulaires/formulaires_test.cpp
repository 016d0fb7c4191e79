// Every registered form: its table holds together, and built by its name it yields one window per row, of
// the row's kind, where the row puts it, with its texts translated (numeric labels excepted).
#include "base/formulaires/formulaires.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/translation.h>
#include <wx/window.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/formulaires/controles.h"
#include "base/formulaires/exemple.h"
#include "essai/essai_ui.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms {
namespace {

using namespace common3::ui;
using namespace common3::ui::essai;

bool est_conteneur(Sorte s) { return s == Sorte::onglets || s == Sorte::page || s == Sorte::zone; }

TEST(Tables, ChaqueFormulaireTientEnsemble) {
  std::set<std::string> noms_formulaires;
  for (const Formulaire* f : formulaires()) {
    SCOPED_TRACE(f->nom);
    EXPECT_TRUE(noms_formulaires.insert(f->nom).second) << "formulaire en double";
    EXPECT_GT(f->taille.largeur, 0);
    EXPECT_GT(f->taille.hauteur, 0);
    std::map<std::string, Sorte> vus;
    for (const Controle& c : f->controles) {
      SCOPED_TRACE(c.nom);
      ASSERT_TRUE(c.nom && *c.nom);
      EXPECT_TRUE(vus.emplace(c.nom, c.sorte).second) << "nom en double";
      if (*c.parent) {
        const auto parent = vus.find(c.parent);
        ASSERT_NE(parent, vus.end()) << "parent créé après lui";
        EXPECT_TRUE(est_conteneur(parent->second));
        EXPECT_EQ(c.sorte == Sorte::page, parent->second == Sorte::onglets)
            << "une page, et elle seule, sur des onglets";
      } else {
        EXPECT_NE(c.sorte, Sorte::page);
      }
      EXPECT_TRUE(c.choix.empty() || c.sorte == Sorte::liste);
      EXPECT_TRUE(c.longueur_max == 0 || c.sorte == Sorte::texte);
      if (c.sorte == Sorte::nombre) {
        EXPECT_LE(c.minimum, c.valeur);
        EXPECT_LE(c.valeur, c.maximum);
      }
    }
  }
}

bool de_la_sorte(wxWindow* w, Sorte s) {
  switch (s) {
    case Sorte::onglets:
      return dynamic_cast<wxNotebook*>(w);
    case Sorte::page:
      return dynamic_cast<wxPanel*>(w) && dynamic_cast<wxNotebook*>(w->GetParent());
    case Sorte::libelle:
      return dynamic_cast<wxStaticText*>(w);
    case Sorte::texte:
      return dynamic_cast<wxTextCtrl*>(w);
    case Sorte::liste:
      return dynamic_cast<wxChoice*>(w);
    case Sorte::nombre:
      return dynamic_cast<wxSpinCtrl*>(w);
    case Sorte::cadre:
      return dynamic_cast<wxStaticBox*>(w);
    case Sorte::bouton:
      return dynamic_cast<wxButton*>(w);
    case Sorte::case_a_cocher:
      return dynamic_cast<wxCheckBox*>(w);
    case Sorte::zone:
      return dynamic_cast<wxPanel*>(w) && !dynamic_cast<wxNotebook*>(w->GetParent());
  }
  return false;
}

int compter(wxWindow* racine, const wxString& nom) {
  int n = 0;
  for (wxWindow* enfant : racine->GetChildren()) n += (enfant->GetName() == nom) + compter(enfant, nom);
  return n;
}

struct Fenetre : ::testing::Test {
  wxFrame* cadre = nullptr;
  wxPanel* panneau = nullptr;
  void SetUp() override {
    demarrer();
    cadre = cree<wxFrame>(nullptr, wxID_ANY, wx("Formulaire"));
    panneau = cree<wxPanel>(cadre);
  }
  void TearDown() override { cadre->Destroy(); }
};

TEST_F(Fenetre, ChaqueFormulaireConstruitParSonNom) {
  for (const Formulaire* f : formulaires()) {
    SCOPED_TRACE(f->nom);
    auto* p = cree<wxPanel>(cadre);
    EXPECT_EQ(construire_formulaire(p, f->nom), p);
    EXPECT_EQ(p->GetSize(), wxSize(f->taille));
    for (const Controle& c : f->controles) {
      SCOPED_TRACE(c.nom);
      EXPECT_EQ(compter(p, wx(c.nom)), 1);
      wxWindow* w = chercher_controle(p, c.nom);
      ASSERT_NE(w, nullptr);
      EXPECT_TRUE(de_la_sorte(w, c.sorte));
      EXPECT_EQ(utf8(w->GetParent()->GetName()), *c.parent ? std::string(c.parent) : utf8(p->GetName()));
      if (c.sorte != Sorte::page && c.pos.x >= 0) {
        EXPECT_EQ(w->GetPosition(), wxPoint(c.pos));
      }
      if (c.taille.largeur >= 0) {
        EXPECT_EQ(w->GetSize().x, c.taille.largeur);
      }
      EXPECT_EQ(w->IsEnabled(), !(c.options & DESACTIVE));
    }
    p->Destroy();
  }
}

TEST_F(Fenetre, ExempleReglagesDesLignes) {
  construire_formulaire(panneau, "Exemple");
  auto* onglets = dynamic_cast<wxNotebook*>(chercher_controle(panneau, "TabExemple"));
  ASSERT_NE(onglets, nullptr);
  EXPECT_EQ(onglets->GetPageCount(), 2u);
  EXPECT_EQ(onglets->GetSelection(), 0);
  EXPECT_EQ(utf8(onglets->GetPageText(1)), "Prix");

  auto* nom = dynamic_cast<wxTextCtrl*>(chercher_controle(panneau, "TextNom"));
  ASSERT_NE(nom, nullptr);
  EXPECT_EQ(utf8(nom->GetToolTipText()), "Nom, 20 caractères maxi");
  // The length limits typing only: a longer stored value is shown whole, typing adds nothing to it.
  nom->ChangeValue(wx(std::string(25, 'N')));
  EXPECT_EQ(nom->GetValue().length(), 25u) << "valeur enregistrée gardée entière";
  cadre->Show();
  pomper(std::chrono::milliseconds(50));
  ASSERT_TRUE(donner_focus(nom));
  nom->SetInsertionPointEnd();
  wxUIActionSimulator().Text("U");
  pomper(std::chrono::milliseconds(100));
  EXPECT_EQ(nom->GetValue().length(), 25u) << "longueur maximale à la frappe";

  auto* cadence = dynamic_cast<wxChoice*>(chercher_controle(panneau, "ComboCadence"));
  ASSERT_NE(cadence, nullptr);
  EXPECT_EQ(cadence->GetCount(), 3u);
  EXPECT_EQ(cadence->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(dynamic_cast<wxChoice*>(chercher_controle(panneau, "ComboSexe"))->GetCount(), 0u);
  auto* elo = dynamic_cast<wxSpinCtrl*>(chercher_controle(panneau, "NumericElo"));
  EXPECT_EQ(elo->GetMax(), 3000);
  EXPECT_EQ(elo->GetValue(), 0);
  EXPECT_EQ(utf8(chercher_controle(panneau, "ZoneNotes")->GetToolTipText()), "Notes de l'arbitre");
  EXPECT_EQ(utf8(chercher_controle(panneau, "LabelRef")->GetLabel()), "Référence :");
}

TEST_F(Fenetre, FormulaireInconnuOuTableIncoherente) {
  try {
    construire_formulaire(panneau, "PlayerFrom");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Formulaire inconnu : « PlayerFrom »");
  }
  const Controle orphelin[] = {texte("TabAbsente", "TextNom", {0, 0}, {10, 10})};
  EXPECT_THROW(construire_controles(panneau, orphelin), std::logic_error);
  const Controle page_hors_onglets[] = {page(PANNEAU, "TabSeule", "Seule")};
  EXPECT_THROW(construire_controles(panneau, page_hors_onglets), std::logic_error);
}

// A panel of the program with its form's controls by name.
struct PanneauFormulaire : wxPanel, ControlesMixin {
  explicit PanneauFormulaire(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
    SetName(wx("PanneauEssai"));
    construire_formulaire(this, "Exemple");
  }
};

TEST_F(Fenetre, CtrlTrouveOuNommeCeQuiManque) {
  auto* p = cree<PanneauFormulaire>(cadre);
  EXPECT_EQ(p->ctrl("TextPrix02"), chercher_controle(p, "TextPrix02"));
  EXPECT_NE(p->ctrl<wxChoice>("ComboSexe"), nullptr);
  // A window named after the form was built is found too.
  cree<wxTextCtrl>(p->ctrl("TabJoueur"), wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                   wxDefaultValidator, wx("TextElo"));
  EXPECT_TRUE(p->has_ctrl("TextElo"));
  EXPECT_FALSE(p->has_ctrl("TextAbsent"));
  try {
    p->ctrl("TextAbsent");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Le contrôle « TextAbsent » est introuvable dans « PanneauEssai »");
  }
  try {
    p->ctrl<wxTextCtrl>("ComboSexe");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Le contrôle « ComboSexe » de « PanneauEssai » n'est pas de la sorte attendue");
  }
}

// A message catalogue made in memory, in the .mo layout.
std::string catalogue_mo(const std::map<std::string, std::string>& entrees) {
  std::map<std::string, std::string> tout = entrees;
  tout[""] = "Content-Type: text/plain; charset=UTF-8\n";
  const std::uint32_t n = static_cast<std::uint32_t>(tout.size());
  std::vector<std::uint32_t> tete = {0x950412de, 0, n, 28, 28 + 8 * n, 0, 28 + 16 * n};
  std::string chaines;
  std::vector<std::uint32_t> originaux, traductions;
  const std::uint32_t debut = 28 + 16 * n;
  for (const auto& [cle, valeur] : tout) {
    originaux.insert(originaux.end(), {static_cast<std::uint32_t>(cle.size()),
                                       debut + static_cast<std::uint32_t>(chaines.size())});
    chaines += cle + '\0';
  }
  for (const auto& [cle, valeur] : tout) {
    traductions.insert(traductions.end(), {static_cast<std::uint32_t>(valeur.size()),
                                           debut + static_cast<std::uint32_t>(chaines.size())});
    chaines += valeur + '\0';
  }
  std::string octets;
  for (const auto* table : {&tete, &originaux, &traductions})
    octets.append(reinterpret_cast<const char*>(table->data()), table->size() * 4);
  octets += chaines;
  return octets;
}

class Chargeur : public wxTranslationsLoader {
 public:
  explicit Chargeur(std::map<std::string, std::string> e) : entrees_(std::move(e)) {}
  wxMsgCatalog* LoadCatalog(const wxString& domaine, const wxString&) override {
    const std::string octets = catalogue_mo(entrees_);  // read while the catalogue is made
    return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateNonOwned(octets.data(), octets.size()),
                                        domaine);
  }
  wxArrayString GetAvailableTranslations(const wxString&) const override {
    wxArrayString langues;
    langues.Add(wx("en"));
    return langues;
  }

 private:
  std::map<std::string, std::string> entrees_;
};

TEST_F(Fenetre, TextesTraduitsALaConstructionSaufLesNumeros) {
  auto traductions = std::make_unique<wxTranslations>();
  traductions->SetLoader(
      cree<Chargeur>(std::map<std::string, std::string>{{"Nom :", "Name:"},
                                                        {"Prix", "Prizes"},
                                                        {"Rapide", "Rapid"},
                                                        {"Fermer", "Close"},
                                                        {"Notes de l'arbitre", "Arbiter's notes"},
                                                        {"1.", "un."}}));
  traductions->SetLanguage(wx("en"));
  traductions->AddCatalog(wx("qovi"), wxLANGUAGE_FRENCH);
  wxTranslations::Set(traductions.release());

  construire_formulaire(panneau, "Exemple");
  wxTranslations::Set(nullptr);

  EXPECT_EQ(utf8(chercher_controle(panneau, "LabelNom")->GetLabel()), "Name:");
  EXPECT_EQ(utf8(dynamic_cast<wxNotebook*>(chercher_controle(panneau, "TabExemple"))->GetPageText(1)),
            "Prizes");
  EXPECT_EQ(utf8(dynamic_cast<wxChoice*>(chercher_controle(panneau, "ComboCadence"))->GetString(1)), "Rapid");
  EXPECT_EQ(utf8(chercher_controle(panneau, "CmdClose")->GetLabel()), "Close");
  EXPECT_EQ(utf8(chercher_controle(panneau, "ZoneNotes")->GetToolTipText()), "Arbiter's notes");
  EXPECT_EQ(utf8(chercher_controle(panneau, "Label1")->GetLabel()), "1.") << "numéro jamais traduit";
  EXPECT_EQ(utf8(chercher_controle(panneau, "LabelSexe")->GetLabel()), "Sexe :")
      << "sans traduction : le texte";
}

}  // namespace
}  // namespace qovi::forms
