// The checks made while typing: each field's cases, the duplicate finder, the colours and the message
// line, and the displays that follow the typing (age, international category, header, badges).
#include <gtest/gtest.h>
#include <wx/datetime.h>

#include <fmt/format.h>

#include "base/dialogues/dialogue.h"
#include "essai/essai_ui.h"
#include "player_form/fiche/essai_fiche.h"

namespace qovi::forms {
namespace {

using namespace common3::ui;
using namespace common3::ui::essai;
using forms::essai::Carte;
namespace cw = card_widgets;

// dd/mm/yyyy of today moved by `ans` years and `jours` days.
std::string jour(int ans, int jours = 0) {
  // Days are moved before years, so that a birthday falling tomorrow stays tomorrow's date in
  // another year: on 10/06/2025, jour(-26, 1) gives 11/06/1999, someone still 25. GetMonth counts
  // from 0, hence the + 1.
  wxDateTime d = wxDateTime::Today();
  d.Add(wxDateSpan::Days(jours));
  d.Add(wxDateSpan::Years(ans));
  return fmt::format("{:02}/{:02}/{:04}", d.GetDay(), static_cast<int>(d.GetMonth()) + 1, d.GetYear());
}

// A blank card whose duplicate finder is played by the test: it notes each question in demandes as
// "column=value" and answers with reponse, which is none until a test sets it.
class Validation : public Carte {
 protected:
  void SetUp() override {
    Carte::SetUp();
    construire({.doublon = [this](const std::string& champ, const std::string& valeur) {
      demandes.push_back(champ + "=" + valeur);
      return reponse;
    }});
    fiche->clear();
    // Building and clearing the card may already have asked; only the questions of the test itself
    // must count.
    demandes.clear();
  }
  // The message of `nom` in the error map, empty when it has none.
  std::string message(std::string_view nom) {
    // The first match is enough, as erreurs adds at most one message for a control.
    for (const auto& [controle, m] : fiche->erreurs())
      if (controle == nom) return m;
    return {};
  }
  std::string ligne() { return utf8(fiche->erreur->GetLabelText()); }

  struct Cas {
    std::string tape;
    std::string message;  // empty: valid
  };
  // Puts each text in the field and compares the message it gets. ChangeValue sends no text event,
  // so the checks run once for each case, in message, and demandes can be compared exactly.
  void verifier(std::string_view nom, const std::vector<Cas>& cas) {
    for (const Cas& k : cas) {
      c<wxTextCtrl>(nom)->ChangeValue(wx(k.tape));
      EXPECT_EQ(message(nom), k.message) << nom << " « " << k.tape << " »";
    }
    // Left in place, the last text would still be checked during the cases of the next field.
    c<wxTextCtrl>(nom)->ChangeValue(wxString());
  }

  std::vector<std::string> demandes;
  std::optional<std::string> reponse;
};

TEST_F(Validation, ChampParChamp) {
  const std::string code = "Code FFE : une lettre et 5 chiffres (ex. Z62107)";
  // Blanks around the code and small letters are accepted: the second and third cases both become
  // Z62107, which is why that question appears twice in demandes below.
  verifier(
      "TextNrFFE",
      {{"", ""}, {"z62107", ""}, {" Z62107 ", ""}, {"Z6210", code}, {"ZZ62107", code}, {"Z621070", code}});
  verifier("TextFideCode", {{"", ""},
                            {" 20612345 ", ""},
                            {"206-12345", "Fide ID : chiffres seulement"},
                            {"2061234a", "Fide ID : chiffres seulement"}});
  const std::string date = "Date de naissance : jj/mm/aaaa (pas dans le futur)";
  // Today is accepted and tomorrow refused. The day and month need two digits and the year four,
  // so 15/3/00 fails, and so does a day that does not exist, 31/02.
  verifier("TextNeLe", {{"", ""},
                        {jour(0), ""},
                        {jour(0, 1), date},
                        {"31/02/2000", date},
                        {"2000-03-15", date},
                        {"15/3/00", date},
                        {"15/03/2000", ""}});
  // Only the blanks around a rating are dropped: 15 00 is refused, not read as 1500. Both ends of
  // the range, 0 and 3000, are valid.
  verifier("TextRapide", {{"", ""},
                          {"0", ""},
                          {"3000", ""},
                          {"3001", "Classement Rapide : de 0 à 3000"},
                          {"-5", "Classement Rapide : de 0 à 3000"},
                          {"15 00", "Classement Rapide : de 0 à 3000"},
                          {"1500.5", "Classement Rapide : de 0 à 3000"}});
  // Two different refusals: 1005 is read as a number but lies 5 beyond the last table, 1000, while
  // A1005 and 15x are rejected by the reading itself, whose own message is shown.
  verifier("TextTableFixe", {{"", ""},
                             {"0", ""},
                             {"150", ""},
                             {"A150", ""},
                             {"T-12", ""},
                             {"1005", "Pas une table : pour Dade, départage manuel 5"},
                             {"A1005", "Table fixe invalide : A1005 (numéro de 1 à 1000)"},
                             {"15x", "Table fixe invalide : 15x (exemples : 150, A150, T-12)"}});
  EXPECT_EQ(demandes, (std::vector<std::string>{"NrFFE=Z62107", "NrFFE=Z62107", "FideCode=20612345"}))
      << "codes mal formés et vides jamais cherchés";
}

// The same answer serves both questions, so each code gets its own message with the same name.
TEST_F(Validation, Doublons) {
  reponse = "DUPONT Jean";
  c<wxTextCtrl>("TextNrFFE")->ChangeValue(wx("z62107"));
  c<wxTextCtrl>("TextFideCode")->ChangeValue(wx("20612345"));
  EXPECT_EQ(message("TextNrFFE"), "Code FFE déjà utilisé par DUPONT Jean");
  EXPECT_EQ(message("TextFideCode"), "Fide ID déjà utilisé par DUPONT Jean");
  reponse = "";
  EXPECT_TRUE(fiche->erreurs().empty()) << "un nom vide n'est pas un doublon";

  // An empty std::function would throw if called; erreurs tests it first.
  fiche->doublon = nullptr;
  reponse = "DUPONT Jean";
  EXPECT_TRUE(fiche->erreurs().empty()) << "sans chercheur, jamais de doublon";
}

TEST_F(Validation, CouleursEtLigneDeMessage) {
  // Taken before anything is typed, to compare with the colour of a corrected field.
  const wxColour normale = couleur_saisie();
  taper("TextFideCode", "12-3");
  taper("TextElo", "3500");
  EXPECT_EQ(c("TextFideCode")->GetBackgroundColour(), cw::COULEUR_ERREUR);
  EXPECT_EQ(c("TextElo")->GetBackgroundColour(), cw::COULEUR_ERREUR);
  // Two fields are wrong but one message shows: the first in the order of the checks, where the
  // FIDE id comes before the ratings.
  EXPECT_EQ(ligne(), "Fide ID : chiffres seulement");
  const auto e = fiche->erreurs();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].first, "TextFideCode") << "dans l'ordre des vérifications";

  // Correcting the first field uncovers the message of the next one.
  taper("TextFideCode", "123");
  EXPECT_EQ(c("TextFideCode")->GetBackgroundColour(), normale);
  EXPECT_EQ(ligne(), "Classement Elo : de 0 à 3000");
  taper("TextElo", "1500");
  EXPECT_EQ(ligne(), "");
  for (const char* nom :
       {"TextNrFFE", "TextFideCode", "TextNeLe", "TextTableFixe", "TextElo", "TextRapide", "TextBlitz"})
    EXPECT_EQ(c(nom)->GetBackgroundColour(), normale) << nom;

  // A long message wraps within the page.
  reponse = "DE LA TOUR DU PIN-CHAMBLY Marie-Christine";
  // The name found makes the message longer than the line, so Wrap puts at least one line break in
  // the label.
  taper("TextNrFFE", "Z62107");
  EXPECT_GT(fiche->erreur->GetLabel().Freq('\n'), 0) << utf8(fiche->erreur->GetLabel());
  EXPECT_LE(fiche->erreur->GetRect().GetRight(), c("TabGeneralites")->GetClientSize().x);
  capturer(cadre, "qovi", "fiche_joueur_message");
}

TEST_F(Validation, ChampsObligatoires) {
  fiche->obligatoires = {"TextNom", "TextNeLe"};
  taper("TextNeLe", "15/03/2000");
  EXPECT_EQ(c("TextNeLe")->GetBackgroundColour(), couleur_obligatoire());
  // The error colour wins over the mandatory one while the date is incomplete.
  taper("TextNeLe", "15/03");
  EXPECT_EQ(c("TextNeLe")->GetBackgroundColour(), cw::COULEUR_ERREUR);
  // Emptying the set repaints nothing by itself; the next typing does.
  fiche->obligatoires.clear();
  taper("TextNeLe", "15/03/2000");
  EXPECT_EQ(c("TextNeLe")->GetBackgroundColour(), couleur_saisie());
}

TEST_F(Validation, AgeCategorieEnTete) {
  // The limits of the displayed age: 0 and 119 show, 120 and a birth date of tomorrow leave the
  // label empty, as does a text that is not a dd/mm/yyyy date.
  const std::pair<std::string, std::string> ages[] = {
      {jour(-26), "(26 ans)"}, {jour(-26, 1), "(25 ans)"}, {jour(0), "(0 ans)"}, {jour(-119), "(119 ans)"},
      {jour(-120), ""},        {jour(0, 1), ""},           {"2000-03-15", ""},   {"", ""},
  };
  for (const auto& [date, montre] : ages) {
    taper("TextNeLe", date);
    EXPECT_EQ(libelle(fiche->age), montre) << date;
  }

  const std::pair<std::optional<std::string>, std::string> categories[] = {
      {"Sen", "S20"}, {"Jun", "U20"}, {"Ppo", "U08"}, {std::nullopt, ""}};
  for (const auto& [cat, u] : categories) {
    select_code(c<wxChoice>("ComboCat"), cat);
    // The choice event is sent by hand, as a click in the list would send it, so that the card
    // updates its displays.
    wxCommandEvent evt(wxEVT_CHOICE, c("ComboCat")->GetId());
    c("ComboCat")->ProcessWindowEvent(evt);
    EXPECT_EQ(libelle(fiche->cat_u), u);
  }
  // A stored category with a further letter still gets its international one: SenM shows S20, like
  // Sen.
  fiche->load({{"Nom", std::string("X")}, {"Cat", std::string("SenM")}});
  EXPECT_EQ(libelle(fiche->cat_u), "S20");

  fiche->clear();
  taper("TextNom", "dupont");
  taper("TextPrenom", "Jean");
  taper("TextNrFFE", " z62107 ");
  taper("TextClub", " Metz Echecs ");
  choisir("ComboCat", "Cad");
  choisir("ComboFederation", "BEL");
  EXPECT_EQ(utf8(fiche->entete->nom->GetLabel()), "DUPONT Jean");
  // The header shows the code trimmed but with its small z: capitals are put only on the copy that
  // erreurs checks.
  EXPECT_EQ(utf8(fiche->entete->resume->GetLabel()), "z62107  ·  BEL  ·  Cad  ·  Metz Echecs");
  EXPECT_EQ(utf8(fiche->federation->GetValue()), "BEL - Belgique");

  select_code(c<wxChoice>("ComboBlitzFide"), "F");
  // Called directly, since no event is sent here; the badge then follows the code of its list.
  fiche->actualiser();
  EXPECT_EQ(utf8(fiche->pastilles[2]->GetToolTipText()), "Type : F - Fide (cliquer pour le changer)");
}

}  // namespace
}  // namespace qovi::forms
