#include "ffe/ffe.h"

#include <stdexcept>

namespace qovi::app::ffe {

const std::map<std::string, std::string, std::less<>> LIBELLES = {{"local", "base locale"}, {"net", "serveur FFE"}};

std::shared_ptr<db::BaseFFE> base_ffe() { return nullptr; }
std::string derniere_erreur() { return "base non configurée"; }
std::shared_ptr<db::BaseFFE> ouvrir_base(const std::string&) { throw std::runtime_error("base non configurée"); }
bool est_active(const db::BaseFFE&) { return false; }
void changer_base() {}
void fermer() {}

}  // namespace qovi::app::ffe
