// What binds the controls of the generated player form to the JOUEUR columns of a card, and how the card
// rearranges that form. Every loop over these tables follows their order.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "reference/referentiel.h"

namespace qovi::forms::player_form {

struct ChampTexte {
  std::string_view controle;
  std::string_view colonne;  // empty: shows the player's Ref, read back by nobody
};

inline constexpr std::array<ChampTexte, 16> TEXTES = {{
    {"TextRef", ""},
    {"TextRefFFE", "RefFFE"},
    {"TextNrFFE", "NrFFE"},
    {"TextNom", "Nom"},
    {"TextPrenom", "Prenom"},
    {"TextNeLe", "NeLe"},
    {"TextFideCode", "FideCode"},
    {"TextTableFixe", "Fixe"},
    {"TextClub", "Club"},
    {"TextInscriptionRegle", "InscriptionRegle"},
    {"TextInscriptionDu", "InscriptionDu"},
    {"TextAdresse", "Adresse"},
    {"TextCP", "CP"},
    {"TextTel", "Tel"},
    {"TextEMail", "EMail"},
    {"TextCommentaire", "Commentaire"},
}};

struct ChampChoix {
  std::string_view controle;
  std::string_view colonne;
  const db::Table* codes;  // the reference table itself
};

inline constexpr std::array<ChampChoix, 9> CHOIX = {{
    {"ComboFederation", "Federation", &db::FEDERATIONS},
    {"ComboSexe", "Sexe", &db::SEXES},
    {"ComboCat", "Cat", &db::CATEGORIES},
    {"ComboFide", "Fide", &db::ELO_TYPES},
    {"ComboRapideFide", "RapideFide", &db::ELO_TYPES},
    {"ComboBlitzFide", "BlitzFide", &db::ELO_TYPES},
    {"ComboFideTitre", "FideTitre", &db::TITRES},
    {"ComboAffType", "AffType", &db::AFFILIATIONS},
    {"ComboLigue", "Ligue", &db::LIGUES},
}};

struct ChampNombre {
  std::string_view controle;
  std::string_view colonne;
};

// Made by the card in place of Dade's spin controls.
inline constexpr std::array<ChampNombre, 3> NUMERIQUES = {{
    {"TextElo", "Elo"},
    {"TextRapide", "Rapide"},
    {"TextBlitz", "Blitz"},
}};

inline constexpr int ELO_MAX = 3000;

struct Libelle {
  std::string_view controle;
  std::string_view texte;
};

inline constexpr std::array<Libelle, 12> LIBELLES = {{
    {"LabelRef", "Référence :"},
    {"LabelRefFFE", "Réf base :"},
    {"LabelNrFFE", "Code FFE :"},
    {"LabelFideCode", "Fide ID :"},
    {"LabelAffType", "Licence :"},
    {"LabelFederation", "Fédération :"},
    {"LabelFideTitre", "Titre :"},
    {"LabelCat", "Cat :"},
    {"LabelFide", "Elo :"},
    {"LabelRapideFide", "Rapide :"},
    {"LabelBlitzFide", "Blitz :"},
    {"LabelTableFixe", "Table fixe :"},
}};

inline constexpr std::array<std::string_view, 5> MASQUES = {"PictureFlag", "NumericElo", "NumericRapide",
                                                            "NumericBlitz", "LabelPointage"};

// Two chains, one per page: a window moves in the tab order only among its siblings.
inline constexpr std::array<std::string_view, 14> ORDRE_GENERALITES = {
    "TextNrFFE", "TextFideCode", "ComboAffType", "CheckPointe",   "TextNom", "TextPrenom", "ComboFideTitre",
    "ComboSexe", "TextNeLe",     "ComboCat",     "TextTableFixe", "TextElo", "TextRapide", "TextBlitz"};
inline constexpr std::array<std::string_view, 5> ORDRE_REF = {"SaisieFederation", "TextClub", "ComboLigue",
                                                              "TextRef", "TextRefFFE"};
inline constexpr std::array<std::span<const std::string_view>, 2> ORDRE_TAB = {ORDRE_GENERALITES, ORDRE_REF};

inline constexpr std::string_view PAGE_REF = "TabRef";

inline constexpr std::array<std::string_view, 10> SUR_PAGE_REF = {
    "LabelFederation", "ComboFederation", "LabelClub", "TextClub",    "LabelLigue",
    "ComboLigue",      "LabelRef",        "TextRef",   "LabelRefFFE", "TextRefFFE"};

}  // namespace qovi::forms::player_form
