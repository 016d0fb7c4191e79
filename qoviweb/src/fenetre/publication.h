// The companion's publication: the event's public page on the event site, and the sending the publish
// dialog asks for. The automatic publication is not wired to the access object yet: it never runs,
// so it never stops by itself either.
#pragma once

#include <string>
#include <vector>

namespace qw {
class Acces;
}

namespace qw::fenetre {

class Publication {
 public:
  explicit Publication(Acces& acces) : acces_(acces) {}
  // "" when the event has no identifier on the event site, or when no event is loaded.
  std::string adresse_brisquel() const;
  void lancer(const std::vector<std::string>& brisquel, const std::vector<std::string>& federation);
  bool arretee() const { return false; }
  void relancer() {}
  void arreter() {}

 private:
  Acces& acces_;
};

}  // namespace qw::fenetre
