// Generated from Dade's player form: ne pas modifier à la main.
#include "player_view/formulaires/player_form.h"

#include <wx/textctrl.h>

#include "base/formulaires/formulaires.h"

namespace qovi::forms::PlayerForm {

namespace {

// Each of these names serves twice: as the name of the container a row creates, and as the parent
// given by the rows placed inside it. A container's row therefore has to stand before the rows of
// its contents, since a wxWidgets control is created inside an existing parent. Sharing the
// constant keeps both uses alike.
constexpr const char* ONGLETS = "TabJoueur";
// Positions on a page count from the page's own corner, not the form's. Rows are about 24 pixels
// apart, as with TextNom at 54, TextPrenom at 78 and ComboFederation at 102, so an extra row means
// moving those below it by hand. The last one, ComboLigue, ends at 322 + 21 = 343, which leaves 33
// of the notebook's 376 for the row of tabs and the borders.
constexpr const char* GENERALITES = "TabGeneralites";
// The fields start at 96, just past labels ending at 92, and the widest reach 96 + 226 = 322, the
// same right edge as on the general page, where 84 + 238 gives 322 too.
constexpr const char* INSCRIPTION = "TabInscription";
// Holds a single zone, a plain panel found by the name ZoneTournoi; the table puts nothing inside
// it. The zone ends at 8 + 318 = 326 across, within the notebook's width of 337.
constexpr const char* TOURNOI = "TabTournoi";
// Shared by the three lists that stand beside the Elo, rapid and blitz ratings, so that their help
// cannot drift apart.
constexpr const char* AIDE_TYPE = "E: estimé N: National F: Fide";

// Creation order, which is also the keyboard order within a page; it does not follow the positions.
constexpr Controle CONTROLES[] = {
    onglets(PANNEAU, ONGLETS, {0, 0}, {337, 376}),

    page(ONGLETS, GENERALITES, "Généralités"),
    libelle(GENERALITES, "LabelRef", "Référence :", {8, 7}, {72, 19}),
    libelle(GENERALITES, "LabelNrFFE", "Code FFE :", {8, 31}, {72, 19}),
    libelle(GENERALITES, "LabelNom", "Nom :", {8, 55}, {72, 19}),
    libelle(GENERALITES, "LabelPrenom", "Prénom :", {8, 79}, {72, 19}),
    libelle(GENERALITES, "LabelFederation", "Fédération :", {8, 103}, {72, 19}),
    libelle(GENERALITES, "LabelSexe", "Sexe :", {8, 127}, {72, 19}),
    libelle(GENERALITES, "LabelCat", "Cat :", {8, 151}, {72, 19}),
    libelle(GENERALITES, "LabelFide", "Elo :", {8, 175}, {72, 19}),
    libelle(GENERALITES, "LabelFideCode", "Fide Id :", {183, 152}, {64, 19}),
    libelle(GENERALITES, "LabelFideTitre", "Titre :", {8, 251}, {72, 19}),
    libelle(GENERALITES, "LabelAffType", "Licence :", {8, 275}, {72, 19}),
    libelle(GENERALITES, "LabelClub", "Club :", {8, 299}, {72, 19}),
    libelle(GENERALITES, "LabelLigue", "Ligue :", {8, 323}, {72, 19}),
    texte(GENERALITES, "TextRef", {84, 6}, {52, 20}, wxTE_RIGHT).desactive(),
    libelle(GENERALITES, "LabelRefFFE", "Réf base :", {172, 7}, {56, 19})
        .avec_aide("Ne modifier qu'en cas de nécéssité absolue (Ctrl + R)"),
    texte(GENERALITES, "TextRefFFE", {230, 6}, {92, 20}, wxTE_RIGHT).desactive(),
    texte(GENERALITES, "TextNrFFE", {84, 30}, {52, 20})
        .longueur(6)
        .avec_aide("Code FFE (doit être unique ou vide)"),
    texte(GENERALITES, "TextNom", {84, 54}, {120, 20}).longueur(20).avec_aide("Nom, 20 caractères maxi"),
    texte(GENERALITES, "TextPrenom", {84, 78}, {120, 20}).longueur(20).avec_aide("Prénom 20 caractères maxi"),
    liste(GENERALITES, "ComboFederation", {84, 102}, {238, 21}).avec_aide("Fédération Fide du Joueur"),
    liste(GENERALITES, "ComboSexe", {84, 126}, {86, 21}),
    liste(GENERALITES, "ComboCat", {84, 150}, {86, 21}),
    liste(GENERALITES, "ComboFide", {84, 174}, {86, 21}).avec_aide(AIDE_TYPE),
    nombre(GENERALITES, "NumericElo", {174, 175}, {52, 20}, 0, 3000),
    texte(GENERALITES, "TextFideCode", {254, 150}, {68, 20})
        .longueur(10)
        .avec_aide("Code Fide (doit être unique ou vide)"),
    liste(GENERALITES, "ComboFideTitre", {84, 250}, {132, 21}),
    liste(GENERALITES, "ComboAffType", {84, 274}, {132, 21}),
    texte(GENERALITES, "TextClub", {84, 298}, {238, 20})
        .longueur(80)
        .avec_aide("Utiliser le Formulaire de recherche de Club puis [E] pour écrire le club "),
    liste(GENERALITES, "ComboLigue", {84, 322}, {238, 21}),
    libelle(GENERALITES, "LabelNeLe", "Né le :", {210, 127}, {40, 19}),
    texte(GENERALITES, "TextNeLe", {254, 126}, {68, 20}).longueur(10).avec_aide("Format jj/mm/aaaa"),
    nombre(GENERALITES, "NumericRapide", {174, 200}, {52, 20}, 0, 3000),
    libelle(GENERALITES, "LabelTableFixe", "Table Fixe :", {215, 275}, {66, 19}),
    texte(GENERALITES, "TextTableFixe", {285, 275}, {37, 20}, wxTE_RIGHT),
    zone(GENERALITES, "PictureFlag", {222, 32}, {100, 66}),
    libelle(GENERALITES, "LabelRapideFide", "Rapide :", {2, 199}, {77, 19}),
    liste(GENERALITES, "ComboRapideFide", {84, 199}, {86, 21}).avec_aide(AIDE_TYPE),
    libelle(GENERALITES, "LabelBlitzFide", "Blitz :", {3, 225}, {77, 19}),
    liste(GENERALITES, "ComboBlitzFide", {84, 224}, {86, 21}).avec_aide(AIDE_TYPE),
    nombre(GENERALITES, "NumericBlitz", {173, 225}, {52, 20}, 0, 3000),

    page(ONGLETS, INSCRIPTION, "Inscription"),
    libelle(INSCRIPTION, "LabelInscriptionRegle", "Réglé :", {8, 15}, {84, 19}),
    libelle(INSCRIPTION, "LabelInscriptionDu", "Du :", {8, 39}, {84, 19}),
    libelle(INSCRIPTION, "LabelPointage", "Pointage :", {8, 63}, {84, 19}),
    libelle(INSCRIPTION, "LabelAdresse", "Adresse :", {8, 87}, {84, 19}),
    libelle(INSCRIPTION, "LabelCP", "Code Postal :", {8, 153}, {84, 19}),
    libelle(INSCRIPTION, "LabelTel", "Téléphone :", {8, 177}, {84, 19}),
    libelle(INSCRIPTION, "LabelEMail", "EMail :", {12, 201}, {80, 19}),
    libelle(INSCRIPTION, "LabelCommentaire", "Commentaire :", {12, 225}, {80, 19}),
    texte(INSCRIPTION, "TextInscriptionRegle", {96, 14}, {52, 20}, wxTE_RIGHT).longueur(4),
    texte(INSCRIPTION, "TextInscriptionDu", {96, 38}, {52, 20}, wxTE_RIGHT).longueur(4),
    case_a_cocher(INSCRIPTION, "CheckPointe", "", {96, 60}, {12, 24}),
    // Dade limits the address to 96 characters; GTK takes no maximum length on a multi-line field, so the
    // limit is left to whoever checks the typing.
    texte(INSCRIPTION, "TextAdresse", {96, 86}, {226, 60}, wxTE_MULTILINE),
    texte(INSCRIPTION, "TextCP", {96, 152}, {226, 20}).longueur(36),
    texte(INSCRIPTION, "TextTel", {96, 176}, {92, 20}).longueur(20),
    texte(INSCRIPTION, "TextEMail", {94, 200}, {228, 20}).longueur(50),
    texte(INSCRIPTION, "TextCommentaire", {96, 228}, {226, 60}, wxTE_MULTILINE),

    page(ONGLETS, TOURNOI, "Tournoi"),
    zone(TOURNOI, "ZoneTournoi", {8, 8}, {318, 328}).avec_aide("F ou R pour Forfait ou Rappeler"),

    bouton(PANNEAU, "CmdSave", "Enregistrer", {4, 378}),
    bouton(PANNEAU, "CmdClose", "Fermer", {44, 378}),
};

}  // namespace

// Describes the form without building it, so its rows can be counted or read with no window at
// hand. A `const` at namespace scope is private to its file unless declared `extern` beforehand,
// so the include of player_form.h is what makes this definition visible elsewhere.
const Formulaire FORMULAIRE{"PlayerForm", TITRE, TAILLE, CONTROLES};

// Works from the same table as `FORMULAIRE`, so the description and the built controls agree. Only
// the notebook and the two buttons become direct children of `parent`; the rest goes into the
// pages. Use it once per parent, because controls are looked up by name and a second set would
// carry the same names.
wxWindow* construire(wxWindow* parent) { return construire_controles(parent, CONTROLES); }

}  // namespace qovi::forms::PlayerForm
