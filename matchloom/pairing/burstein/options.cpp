#include "pairing/burstein/options.h"

namespace matchloom::burstein {

Options Options::WithDefaults() const {
  Options o = *this;
  if (!o.Acceleration) o.Acceleration = "none";
  if (!o.TopSeedColor) o.TopSeedColor = "auto";
  return o;
}

Options ParseOptions(const matchloom::Options& m) {
  Options o;
  if (!m) return o;
  o.Acceleration = GetString(*m, "acceleration");
  o.TopSeedColor = GetString(*m, "topSeedColor");
  o.TotalRounds = GetInt(*m, "totalRounds");
  if (auto it = m->find("forbiddenPairs"); it != m->end()) {
    if (const auto* list = it->second.get<OptionList>()) {
      for (const auto& elem : *list) {
        const auto* pair = elem.get<OptionList>();
        if (!pair || pair->size() != 2) continue;
        const auto* a = (*pair)[0].get<std::string>();
        const auto* b = (*pair)[1].get<std::string>();
        if (a && b) o.ForbiddenPairs.emplace_back(*a, *b);
      }
    }
  }
  return o;
}

}  // namespace matchloom::burstein
