/*
 * Sets two companions' records of the same tournaments side by side and turns the differences into
 * JSON, French sentences and a journal that can be replayed. comparer_releves builds the JSON list
 * that inverser, etat_plus_recent and texte_fourche read, while journal_de_l_autre takes a single
 * entry of it. That JSON may come from another PC, so its readers check types before use and skip
 * or refuse what does not fit. releves_de_json and en_json carry the records themselves between
 * PCs.
 */
#include "groupe/releves/fourche.h"

#include <fmt/format.h>

#include <set>

#include "groupe/membre.h"

namespace qw::groupe {

namespace {

constexpr std::size_t RESULTATS_NOMMES = 12;
constexpr std::size_t TOURNOIS_MAX = 100;

// These words are part of the exchanged JSON: inverser, etat_plus_recent and texte_fourche compare
// against them literally, so a change here must be made there too.
const char* nom_rapport(Rapport r) {
  switch (r) {
    case Rapport::meme:
      return "meme";
    case Rapport::en_retard:
      return "en_retard";
    case Rapport::en_avance:
      return "en_avance";
    case Rapport::fourche:
      return "fourche";
  }
  return "fourche";
}

Json cote_releve(const Releve& r, long long depuis, std::optional<long long> depart) {
  // Lines are listed when this side has writes of its own and the parting point is known. Without
  // that point the list stays empty although `depuis` is above 0, which journal_de_l_autre takes
  // as incomplete.
  return {{"n", r.n},
          {"date", r.date},
          {"source", r.source},
          {"depuis", depuis},
          {"lignes", depuis > 0 && depart ? lignes_depuis(r, *depart) : std::vector<std::string>()}};
}

// Absent or non-integer items count as 0, which the callers read as no writes.
long long entier_de(const Json& j, const char* cle) {
  const auto it = j.find(cle);
  return it != j.end() && it->is_number_integer() ? it->get<long long>() : 0;
}

// "N écriture(s) (la dernière le D : r1 ; r2 ; …)" of one side since they parted.
std::string ecritures_depuis(const Json& c) {
  // The count comes from `depuis`, not from the lines, so it stays right when the window holds
  // fewer lines than were written. With no line to show, the text is the bare count, such as "3
  // écritures".
  const auto n = entier_de(c, "depuis");
  std::string liste;
  std::size_t vus = 0;
  if (c.contains("lignes") && c["lignes"].is_array())
    for (const auto& l : c["lignes"]) {
      if (!l.is_string() || ++vus > RESULTATS_NOMMES) break;
      liste += (liste.empty() ? "" : " ; ") + resultat_de_ligne(l.get<std::string>());
    }
  if (static_cast<long long>(vus) < n && !liste.empty()) liste += " ; …";
  return fmt::format("{} écriture{}{}", n, n > 1 ? "s" : "",
                     liste.empty() ? std::string() : fmt::format(" ({})", liste));
}

}  // namespace

Json comparer_releves(const Releves& ici, const Releves& la) {
  Json r = Json::array();
  // The set merges both sides' tags and fixes the output in tag order, whichever side holds them.
  std::set<std::string> tags;
  for (const auto& [tag, _] : ici) tags.insert(tag);
  for (const auto& [tag, _] : la) tags.insert(tag);
  for (const auto& tag : tags) {
    const auto a = ici.find(tag), b = la.find(tag);
    // A tournament only one of them holds is no fork of it.
    if (a == ici.end() || b == la.end()) continue;
    const auto c = comparer(a->second, b->second);
    r.push_back({{"tag", tag},
                 {"rapport", nom_rapport(c.rapport)},
                 {"depart", c.depart ? Json(*c.depart) : Json()},
                 {"ici", cote_releve(a->second, c.depuis_ici, c.depart)},
                 {"la", cote_releve(b->second, c.depuis_la, c.depart)}});
  }
  return r;
}

Json inverser(const Json& tournois) {
  Json r = Json::array();
  if (!tournois.is_array()) return r;
  // Taken by copy because the two sides are swapped in place while the caller's list stays const.
  for (auto t : tournois) {
    if (!t.is_object() || !t.contains("ici") || !t.contains("la")) continue;
    std::swap(t["ici"], t["la"]);
    // Read once before either test, so the first rewrite cannot be undone by the second. "meme"
    // and "fourche" read the same from both sides and stay as they are.
    const auto rapport = texte_de(t, "rapport");
    if (rapport == "en_retard") t["rapport"] = "en_avance";
    if (rapport == "en_avance") t["rapport"] = "en_retard";
    r.push_back(std::move(t));
  }
  return r;
}

std::vector<std::string> etat_plus_recent(const Json& tournois) {
  std::vector<std::string> r;
  if (tournois.is_array())
    for (const auto& t : tournois)
      if (t.is_object() && texte_de(t, "rapport") == "en_avance") r.push_back(texte_de(t, "tag"));
  return r;
}

std::string texte_fourche(const Json& tournois, const std::string& ici, const std::string& la,
                          const std::map<std::string, std::filesystem::path>& chemins) {
  std::string r;
  if (!tournois.is_array()) return r;
  for (const auto& t : tournois) {
    if (!t.is_object() || !t.contains("ici") || !t.contains("la")) continue;
    const auto tag = texte_de(t, "tag"), rapport = texte_de(t, "rapport");
    // `a` is the side named by `ici` and `b` the one named by `la`, whichever is ahead.
    const Json &a = t["ici"], &b = t["la"];
    std::string ligne;
    if (rapport == "meme")
      ligne = fmt::format(
          "Tournoi {} : {} et {} tiennent les mêmes écritures ({}, la dernière le {}) : aucune n'est perdue, "
          "quel que soit celui qui quitte le groupe.",
          tag, ici, la, entier_de(a, "n"), texte_de(a, "date"));
    else if (rapport == "en_avance" || rapport == "en_retard") {
      // Both one-sided cases share one sentence: `qui` is the PC that is ahead and `autre` the one
      // advised to quit. The arguments are positional, so rewording the sentence means reordering
      // them with it.
      const bool avant = rapport == "en_avance";
      const auto& plus = avant ? a : b;
      const auto& qui = avant ? ici : la;
      const auto& autre = avant ? la : ici;
      ligne = fmt::format(
          "Tournoi {} : {} tient l'état le plus récent (sa dernière écriture le {}, par {} ; {} depuis que "
          "les "
          "deux se sont séparés, que {} n'a pas) ; {} n'a rien que {} n'ait pas. « Quitter le groupe » sur "
          "{}, "
          "pas sur {} (ou, pour garder le fichier de {}, y rejouer d'abord le journal de {} : Corrections > "
          "Rejouer le journal des saisies... > Autre fichier...).",
          tag, qui, texte_de(plus, "date"), texte_de(plus, "source"), ecritures_depuis(plus), autre, autre,
          qui, autre, qui, autre, qui);
    } else {
      // A null `depart` means that no common write was found within the windows, so the text gives
      // the window's size in place of a write number.
      const auto depart = t.contains("depart") && t["depart"].is_number_integer()
                              ? fmt::format("après leur {}e écriture commune", t["depart"].get<long long>())
                              : fmt::format("avant les {} dernières écritures de chacun", FENETRE_RELEVE);
      ligne = fmt::format(
          "Tournoi {} : fourche : depuis que les deux se sont séparés ({}), {} a pris {} que {} n'a pas, et "
          "{} "
          "{} que {} n'a pas. Pour les réunir dans le fichier gardé : Corrections > Rejouer le journal des "
          "saisies... > Autre fichier... avec le journal de l'autre, puis « Quitter le groupe » sur l'autre.",
          tag, depart, ici, ecritures_depuis(a), la, la, ecritures_depuis(b), ici);
    }
    if (const auto c = chemins.find(tag); c != chemins.end())
      ligne += fmt::format(" Le journal des écritures de {} est enregistré ici : {}", la, c->second.string());
    else if (entier_de(b, "depuis") > 0)
      ligne += fmt::format(" Le journal de {} : out/…_resultats.log de son dossier (sur une clé).", la);
    r += (r.empty() ? "" : "\n") + ligne;
  }
  return r;
}

std::string journal_de_l_autre(const Json& t) {
  if (!t.is_object() || !t.contains("la")) return {};
  const Json& b = t["la"];
  const auto n = entier_de(b, "depuis");
  // The lines must number exactly `depuis`: with 3 writes and 2 lines, a replay would silently
  // miss one, so nothing is returned. When `la` is level or behind, `depuis` is 0 and the result
  // is empty too.
  if (n <= 0 || n > static_cast<long long>(FENETRE_RELEVE) || !b.contains("lignes") ||
      !b["lignes"].is_array() || static_cast<long long>(b["lignes"].size()) != n)
    return {};
  // A member's word: each one a single entry line, so that none reads as a mark of another tournament.
  for (const auto& l : b["lignes"])
    if (!l.is_string() || l.get<std::string>().empty() || l.get<std::string>().size() > LIGNE_RELEVE_MAX ||
        l.get<std::string>().front() == '#' ||
        l.get<std::string>().find_first_of("\r\n") != std::string::npos)
      return {};
  // The heading starts with "#", so a reader such as prendre_lignes passes over it as a mark and
  // does not count it as a write. The tabs separate the ten columns of a journal line.
  std::string r =
      "# journal des saisies, format 2 : "
      "date\tsource\taction\tronde\ttable\tblanc\tnoir\tavant\tapres\ttexte\n";
  for (const auto& l : b["lignes"])
    if (l.is_string()) r += l.get<std::string>() + "\n";
  return r;
}

Releves releves_de_json(const Json& j) {
  Releves r;
  if (!j.is_object()) return r;
  for (const auto& [tag, v] : j.items()) {
    // Bounds what a reply can make this PC hold: reading stops at 100 records. A record that
    // releve_de_json refuses is passed over and the next one is read.
    if (r.size() >= TOURNOIS_MAX || tag.empty() || tag.size() > 64) break;
    if (auto releve = releve_de_json(v)) r.emplace(tag, std::move(*releve));
  }
  return r;
}

Json en_json(const Releves& r, bool avec_lignes) {
  Json j = Json::object();
  // Without lines the records still carry their digests, which is what comparer works on.
  for (const auto& [tag, releve] : r) j[tag] = en_json(releve, avec_lignes);
  return j;
}

}  // namespace qw::groupe
