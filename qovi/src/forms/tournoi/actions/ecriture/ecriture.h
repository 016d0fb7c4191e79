// Every write made from the tab: the wrapper that shows a failure and refreshes the lists, absences through
// the entry module, and the lines the tab's own operations add to the journals.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qovi::forms {

class OngletActions;

// Runs `ecriture`; an error is shown in a box over the tab; the lists are refreshed either way. True when
// the write went through.
bool _action(OngletActions& o, const std::function<void()>& ecriture);
// A write the file's lock found overtaken by another program's (db::FichierModifie): the file is read
// again and the arbiter told to look before doing it again.
void _refus_modifie(OngletActions& o);
// A write that did not go through, shown over the tab: a journal put back beside the file while the tab
// was open (db::FichierVoisinEcarte) is told with the command not recorded, to be redone.
void _echec_ecriture(OngletActions& o, const std::exception& e);
bool _absence(OngletActions& o, int ref, int ronde, std::string_view statut);
// The entry module could not append to the entry journal: said in the status bar, the entry stands.
void _erreur_journal(OngletActions& o, const std::string& texte);
// The record text of the application journal: "<fichier>  R3  T5  <texte>".
std::string texte_journal(std::string_view fichier, std::string_view texte, std::optional<int> ronde,
                          std::optional<int> table);
void journaliser(OngletActions& o, const std::string& texte, std::optional<int> ronde = std::nullopt,
                 std::optional<int> table = std::nullopt, std::string_view niveau = "INFO");

}  // namespace qovi::forms
