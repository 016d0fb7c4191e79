#include "groupe/groupe.h"

#include <algorithm>

namespace qw::groupe {

std::optional<Membre> Groupe::proprietaire(const std::string&) const { return std::nullopt; }

Json Groupe::tournois(const Json& locaux, const EnsembleTags&, bool) const {
  Json liste = locaux.is_array() ? locaux : Json::array();
  const auto ordre = [](const Json& t) {
    const auto it = t.find("ordre");
    return it != t.end() && it->is_number() ? std::optional<double>(it->get<double>()) : std::nullopt;
  };
  std::stable_sort(liste.begin(), liste.end(), [&](const Json& a, const Json& b) {
    const auto oa = ordre(a);
    const auto ob = ordre(b);
    if (oa && ob) return *oa < *ob;
    return oa.has_value() && !ob.has_value();
  });
  return liste;
}

void Groupe::resumes_locaux(Acces::Fin fin) const {
  acces_.executer([this] { return acces_._infos_groupe(); }, std::move(fin));
}

}  // namespace qw::groupe
