// The words of the settings' questions and journal lines.
#include "libelles_reglages/libelles.h"

#include <gtest/gtest.h>

namespace qovi::db::libelles_reglages {
namespace {

// Checks nom and valeur together on each row, since a question or journal line needs both. The
// "null" rows hold the defaults of absent side-file keys, and "PrixSpecial" shows that an unknown
// key passes through with its value untouched.
TEST(LibellesReglages, NomsEtValeursCommeLeDialogue) {
  struct Cas {
    const char* cle;
    const char* valeur;
    const char* nom;
    const char* montree;
  };
  // In the "departages" row the first empty member stays as "Aucun" because tie-breaks follow it,
  // while the two at the end are dropped.
  for (const Cas& c : {
           Cas{"NbrRondes", "9", "Rondes", "9"},
           Cas{"Lieu", "", "Lieu", "(vide)"},
           Cas{"Dep1", "Solkoff", "Départage 1", "Buchholz (BH)"},
           Cas{"Dep2", "Aucun", "Départage 2", "Aucun"},
           Cas{"Genre", "ToutesRondes", "Type", "Toute Ronde"},
           Cas{"Pairing", "HaleySoft", "Système d'appariement", "Haley Dégressif"},
           Cas{"DateRd3", "12/05/2025 14:00", "Date de la ronde 3", "12/05/2025 14:00"},
           Cas{"points_exempt", "null", "Points de l'exempt", "1 point"},
           Cas{"points_exempt", "0.5", "Points de l'exempt", "½ point"},
           Cas{"points_exempt", "0", "Points de l'exempt", "0 point"},
           Cas{"table_format", "null", "Format des tables", "(vide)"},
           Cas{"table_format", "\"A\"", "Format des tables", "A"},
           Cas{"table_depart", "null", "Première table", "1"},
           Cas{"acceleration", "\"Baku\"", "Système d'appariement", "Accéléré Baku"},
           Cas{"departages", "[\"\",\"Solkoff\",\"Performance\",\"\",\"\"]", "Départages",
               "Aucun, Buchholz (BH), Performance (TPR)"},
           Cas{"PrixSpecial", "x", "PrixSpecial", "x"},
       }) {
    // Adds the key and the value to the message of either check. The std::string comes first
    // because two char pointers cannot be added.
    SCOPED_TRACE(std::string(c.cle) + " " + c.valeur);
    EXPECT_EQ(nom(c.cle), c.nom);
    EXPECT_EQ(valeur(c.cle, c.valeur), c.montree);
  }
}

}  // namespace
}  // namespace qovi::db::libelles_reglages
