/*
 * Fills the form's constant tables during static initialisation, pairing a stored code with the
 * label shown for it, or a control name with its INFO variable. CHOIX points at the choice tables
 * instead of copying them, so several lists can share one. Codes are compared as exact text in
 * types.cpp, where libelle_code looks in TYPES before GENRES and PAIRINGS, and variable_texte
 * looks in TEXTES_SIMPLES before its name patterns. Control names must match the form's own, which
 * tables_test.cpp checks.
 */
#include "tournament_create/tables/tables.h"

#include "traduction.h"

namespace qovi::forms::tournament_create {

namespace {

// Labels are UTF-8 literals; wxString would read them in the locale's encoding.
Choix c(const char* code, const char* libelle) { return {code, wxString::FromUTF8(libelle)}; }
// For choices whose stored code is also the label, accents included: rewording such a label
// changes the code too.
Choix c(const char* code) { return c(code, code); }

}  // namespace

const std::vector<Choix> GENRES = {c("Suisse"), c("ToutesRondes", "Toute Ronde")};

// "Perso" has no row here, so a label joined from this table would show that code as it stands.
const std::vector<Choix> PAIRINGS = {
    c("Standard"),
    c("Haley"),
    c("HaleySoft", "Haley Dégressif"),
    c("SAD", "S.A.D."),
    c("Nicois", "Accéléré Niçois"),
    c("Baku", "Accéléré Baku"),
    c("Berger"),
};

// libelle_code matches the whole pair, so these labels win over those it would join from GENRES
// and PAIRINGS. "Simple" and "AR" are the codes code_type gives a cup.
const std::vector<TypeTournoi> TYPES = {
    {{"Suisse", "Standard"}, "Suisse - Standard"},
    {{"Suisse", "Haley"}, "Suisse - Haley"},
    {{"Suisse", "HaleySoft"}, "Suisse - Haley Dégressif"},
    {{"Suisse", "SAD"}, "Suisse - S.A.D"},
    {{"Suisse", "Nicois"}, "Suisse - Accéléré Niçois"},
    {{"Suisse", "Baku"}, "Suisse - Accéléré Baku"},
    {{"Suisse", "Perso"}, "Suisse - Système de l'arbitre"},
    {{"ToutesRondes", "Berger"}, "Toute Ronde - Berger"},
    {{"Coupe", "Simple"}, "Coupe - aller simple"},
    {{"Coupe", "AR"}, "Coupe - aller-retour"},
};

const std::vector<Choix> FORMATS = {c("International"), c("National")};
const std::vector<Choix> CLASS_ELO = {c("Elo"), c("Rapide"), c("Blitz")};
const std::vector<Choix> PROTECTIONS = {
    c("Aucune"),        c("Club Absolue"),       c("Club Faible"),       c("Ligue Absolue"),
    c("Ligue Faible"),  c("Fédération Absolue"), c("Fédération Faible"), c("Equipe Absolue"),
    c("Equipe Faible"),
};
const std::vector<Choix> PARTAGES = {c("Partagé"), c("Hort"), c("A la Place")};
const std::vector<Choix> CUMULS = {c("Non Cumulables"), c("Cumulables")};
const std::vector<Choix> METHODES = {
    c("SommeDesPoints", "Somme des Points"),
    c("MoyenneDesPoints", "Moyenne des Points"),
    c("ALaPlace", "A la Place"),
    c("xPremiers", "Dans les x Premiers"),
};
const std::vector<Choix> OUI_NON = {c("NON", "Non"), c("OUI", "Oui")};

// A null table must be tested for before it is followed. The tests read rows 2, 11 and the last by
// position, so inserting a row shifts what they check.
const std::vector<EntreeChoix> CHOIX = {
    {"ComboFormatSaisie", "FormatSaisie", &FORMATS},
    {"ComboEloType", "ClassElo", &CLASS_ELO},
    {"ComboProtection", "Protection", &PROTECTIONS},
    {"ComboPrixPartage", "PrixAttribution", &PARTAGES},
    {"ComboPrixCumul", "PrixSpeciauxCumul", &CUMULS},
    {"ComboPrixCatCumul", "PrixCatCumul", &CUMULS},
    {"ComboPrixEloCumul", "PrixEloCumul", &CUMULS},
    {"ComboPrixCatInferieur", "PrixCatInferieur", &OUI_NON},
    {"ComboClubMethode", "ClassementClubMethode", &METHODES},
    {"ComboLigueMethode", "ClassementLigueMethode", &METHODES},
    {"ComboDecomptePoints", "DecomptePoints", &OUI_NON},
    {"ComboPrixClub", "PrixClubChoisi", nullptr},
    {"ComboPrixLigue", "PrixLigueChoisie", nullptr},
};

const std::vector<EntreeVariable> SPINS = {
    {"UpDownClubNbrJoueurs", "ClassementClubNbrMini"},
    {"UpDownClubPlaceMaxi", "ClassementClubPlaceMaxi"},
    {"UpDownLigueNbrJoueurs", "ClassementLigueNbrMini"},
    {"UpDownLiguePlaceMaxi", "ClassementLiguePlaceMaxi"},
};

// Dropping "Text" is not enough to find the variable: "TextNom" gives "Nom", but "TextUser" gives
// "UserRef".
const std::vector<EntreeVariable> TEXTES_SIMPLES = {
    {"TextNom", "Nom"},         {"TextLieu", "Lieu"},
    {"TextArbitre", "Arbitre"}, {"TextDateDebut", "DateDebut"},
    {"TextDateFin", "DateFin"}, {"TextVersion", "Version"},
    {"TextUser", "UserRef"},    {"TextHomologation", "Homologation"},
    {"TextCadence", "Cadence"},
};

// Values are codes, not labels: Genre and Pairing together select the first row of TYPES.
const Info DEFAUTS_NOUVEAU = {
    {"NbrRondes", "7"},      {"Version", std::string(VERSION_DATA)},
    {"Genre", "Suisse"},     {"Pairing", "Standard"},
    {"Dep1", "Brésilien"},   {"Dep2", "Solkoff"},
    {"Dep3", "Performance"}, {"FormatSaisie", "International"},
    {"ClassElo", "Elo"},     {"Protection", "Aucune"},
};

const std::set<std::string> NON_COPIEES = {"Homologation", "Version", "UserRef"};

const std::vector<std::string> ONGLETS_VISIBLES = {"TabGeneralites", "TabDepartages", "TabHoraires"};

// ComboFormatSaisie and ComboProtection are hidden but keep their rows in CHOIX, so both must stay
// in the form.
const std::vector<std::string> MASQUES = {"Label2",         "ComboPairingType",  "UpDownNbrRondes",
                                          "Label8",         "ComboFormatSaisie", "Label10",
                                          "ComboProtection"};

// The index agrees with tm_wday of the C library, 0 for Sunday to 6 for Saturday.
const std::array<const char*, 7> JOURS = {N_("dimanche"), N_("lundi"),    N_("mardi"), N_("mercredi"),
                                          N_("jeudi"),    N_("vendredi"), N_("samedi")};

}  // namespace qovi::forms::tournament_create
