// What the settings dialog calls a tournament's settings and how it shows their values, so that a question
// or a journal line about a setting speaks the arbiter's words, not the file's.
#pragma once

#include <string>
#include <string_view>

namespace qovi::db::libelles_reglages {

// The dialog's name of an INFO variable or a side-file key; the name itself for one it does not show.
std::string nom(std::string_view cle);
// A value of that setting as the dialog shows it. INFO values come as stored, side-file values as JSON
// ("null" for an absent key); "" is "(vide)".
std::string valeur(std::string_view cle, std::string_view valeur);
// Points of a bye: "1 point", "½ point", "0 point"; another number in its shortest form.
std::string points(double points);
// A tie-break code or Dade name by its label in the dialog's lists; "Aucun" for none.
std::string departage(std::string_view code);

}  // namespace qovi::db::libelles_reglages
