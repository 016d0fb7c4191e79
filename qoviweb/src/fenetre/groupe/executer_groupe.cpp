/*
 * Runs a group operation to its end from the window's side and turns an exception into a warning
 * box. A refusal or a timeout is shown as its bare text, another exception with its type in front.
 */
#include "groupe/executer_groupe.h"

#include <cxxabi.h>
#include <wx/utils.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <typeinfo>

#include "acces/base/erreurs.h"
#include "actions/boites.h"
#include "groupe/groupe.h"

namespace qw::fenetre::groupe_ui {

namespace {

// What the group's wait throws when it runs out.
constexpr const char* PAS_DE_REPONSE = "Pas de réponse à temps.";

std::string nom_de_type(const std::type_info& type) {
  int statut = 0;
  // __cxa_demangle allocates with malloc, so the result must be released with free, not delete.
  std::unique_ptr<char, decltype(&std::free)> lisible(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &statut), &std::free);
  return statut == 0 && lisible ? std::string(lisible.get()) : std::string(type.name());
}

}  // namespace

bool executer(wxWindow* parent, groupe::Groupe& groupe, OperationGroupe coro) {
  std::optional<std::string> message;
  {
    // The inner block ends the busy cursor before the warning box opens.
    wxBusyCursor occupe;
    try {
      groupe.executer(std::move(coro));
    } catch (const Refus& e) {
      message = e.what();
    } catch (const std::exception& e) {
      // For example, std::invalid_argument("boum") is shown as "std::invalid_argument : boum".
      message = std::string(e.what()) == PAS_DE_REPONSE ? std::string(PAS_DE_REPONSE)
                                                        : nom_de_type(typeid(e)) + " : " + e.what();
    }
  }
  if (!message) return true;
  avertir(parent, *message);
  return false;
}

}  // namespace qw::fenetre::groupe_ui
