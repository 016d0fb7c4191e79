#include "coupe.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include <fmt/format.h>

#include "berger/berger.h"
#include "coupe/entiers.h"
#include "cup_tiebreak/cup_tiebreak.h"
#include "reference/complement.h"

namespace qovi::db::coupe {

const std::string AIDE_COULEURS =
    "Le petit numéro change de couleur : à chaque tour, le plus petit numéro du match prend l'inverse de sa "
    "couleur précédente.\n"
    "Rééquilibrer : les Blancs au joueur qui en a eu le moins, puis à celui qui avait les Noirs à la "
    "dernière partie où leurs couleurs diffèrent ; mêmes couleurs : le petit numéro change de couleur.\n"
    "1er tour : couleur choisie à l'appariement de la ronde 1, donnée au numéro impair.";

namespace {

Objet record_ou_vide(CheminTournoi t) { return reglages(t).value_or(Objet::object()); }

const Objet& cle_ou_nul(const Objet& record, const char* cle) {
  static const Objet nul;
  auto it = record.find(cle);
  return it == record.end() ? nul : *it;
}

}  // namespace

std::optional<Objet> reglages(CheminTournoi t) {
  auto fichier = complement::lire(t.path);
  auto it = fichier.find(CLE);
  if (it == fichier.end() || !it->is_object()) return std::nullopt;
  return *it;
}

bool est_coupe(CheminTournoi t) { return reglages(t).has_value(); }

bool aller_retour(CheminTournoi t) {
  const Objet record = record_ou_vide(t);
  const Objet& v = cle_ou_nul(record, "aller_retour");
  return v.is_boolean() ? v.get<bool>() : (v.is_number() ? v.get<double>() != 0 : false);
}

void definir(CheminTournoi t, bool actif, bool aller_retour) {
  if (!actif) {
    complement::retirer(t.path, std::string(CLE));
    return;
  }
  Objet record = record_ou_vide(t);
  record["aller_retour"] = aller_retour;
  complement::ecrire(t.path, {{std::string(CLE), record}});
}

void _ecrire_reglage(CheminTournoi t, const Objet& valeurs) {
  Objet record = record_ou_vide(t);
  for (const auto& [cle, valeur] : valeurs.items()) record[cle] = valeur;
  complement::ecrire(t.path, {{std::string(CLE), record}});
}

bool est_journalisee(std::string_view cle) {
  return std::any_of(CLES_JOURNALISEES.begin(), CLES_JOURNALISEES.end(),
                     [&](const CleJournalisee& c) { return c.cle == cle; });
}

std::string valeur_journal(const Objet& valeur) {
  // Sorted members: the same value reads the same whatever order a program wrote it in.
  return nlohmann::json::parse(valeur.dump()).dump(-1, ' ', true);
}

std::string valeur_journal(CheminTournoi t, std::string_view cle) {
  return valeur_journal(cle_ou_nul(record_ou_vide(t), std::string(cle).c_str()));
}

void regler(Tournoi& t, const Objet& valeurs, const saisies::Origine& origine) {
  std::vector<std::pair<std::string, std::string>> avant;
  for (const auto& [cle, valeur] : valeurs.items())
    if (est_journalisee(cle)) avant.emplace_back(cle, valeur_journal(t, cle));
  _ecrire_reglage(t, valeurs);
  // Named, not bound: clang 14 takes no structured binding into a lambda.
  for (const auto& entree : avant) {
    const std::string& cle = entree.first;
    const std::string& ancienne = entree.second;
    const std::string nouvelle = valeur_journal(t, cle);
    if (nouvelle == ancienne) continue;
    const auto c = std::find_if(CLES_JOURNALISEES.begin(), CLES_JOURNALISEES.end(),
                                [&](const CleJournalisee& k) { return k.cle == cle; });
    saisies::_noter(t,
                    {.action = std::string(ACTION_COUPE),
                     .texte = "Coupe : " + std::string(c->libelle),
                     .avant = cle + "=" + ancienne,
                     .apres = cle + "=" + nouvelle},
                    origine);
  }
}

std::string_view regle_couleurs(CheminTournoi t) {
  const Objet record = record_ou_vide(t);
  const Objet& v = cle_ou_nul(record, "couleurs");
  if (v.is_string())
    for (const auto& r : REGLES_COULEURS)
      if (v.get_ref<const std::string&>() == r.code) return r.code;
  return EQUILIBRER;
}

void ecrire_reglages(Tournoi& t, std::optional<std::string> couleurs, std::optional<bool> petite) {
  Objet valeurs = Objet::object();
  if (couleurs)
    for (const auto& r : REGLES_COULEURS)
      if (*couleurs == r.code) valeurs["couleurs"] = *couleurs;
  if (petite) valeurs["petite_finale"] = *petite;
  if (!valeurs.empty()) regler(t, valeurs);
}

std::string resume(CheminTournoi t) {
  Objet record = record_ou_vide(t);
  std::vector<std::string> morceaux = {aller_retour(t) ? "aller-retour" : "aller simple"};
  const Objet& petite = cle_ou_nul(record, "petite_finale");
  if (petite.is_boolean() && petite.get<bool>()) morceaux.emplace_back("petite finale");
  std::string libelle;
  for (const auto& r : REGLES_COULEURS)
    if (r.code == regle_couleurs(t)) libelle = r.libelle;
  if (!libelle.empty()) libelle[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(libelle[0])));
  morceaux.push_back("couleurs : " + libelle);
  morceaux.push_back("départage : " + cup_tiebreak::decrire(regle_departage(t)));
  std::string texte;
  for (const auto& m : morceaux) texte += (texte.empty() ? "" : " ; ") + m;
  return texte;
}

std::map<int, int> lire_numeros(const Tournoi& t) {
  return numeros_des_joueurs(t, cle_ou_nul(record_ou_vide(t), "numeros"));
}

std::optional<std::map<int, int>> numeros_valides(const Tournoi& t) {
  auto numeros = lire_numeros(t);
  std::size_t n = t.liste_joueurs().size();
  if (numeros.size() != n) return std::nullopt;
  std::vector<int> tries;
  for (const auto& [ref, numero] : numeros) tries.push_back(numero);
  std::sort(tries.begin(), tries.end());
  for (std::size_t i = 0; i < tries.size(); ++i)
    if (tries[i] != static_cast<int>(i) + 1) return std::nullopt;
  return numeros;
}

namespace {

Objet carte_numeros(const std::map<int, int>& numeros) {
  std::vector<std::pair<int, int>> entrees(numeros.begin(), numeros.end());
  std::stable_sort(entrees.begin(), entrees.end(), [](auto& x, auto& y) { return x.second < y.second; });
  Objet carte = Objet::object();
  for (const auto& [ref, numero] : entrees) carte[std::to_string(ref)] = numero;
  return Objet{{"numeros", carte}};
}

}  // namespace

void ecrire_numeros(Tournoi& t, const std::map<int, int>& numeros) { regler(t, carte_numeros(numeros)); }

void ecrire_numeros(const std::filesystem::path& tournoi, const std::map<int, int>& numeros) {
  _ecrire_reglage(tournoi, carte_numeros(numeros));
}

std::map<int, int> numeros_tirage(const Tournoi& t) {
  if (est_coupe(t)) return lire_numeros(t);
  if (berger::est_toutes_rondes(t)) return berger::lire_numeros(t);
  return {};
}

bool round_one_appariee(const Tournoi& t) { return t.nbr_rondes() >= 1 && !t.appariements(1).empty(); }

Objet regle_departage(CheminTournoi t) {
  return cup_tiebreak::normaliser(cle_ou_nul(record_ou_vide(t), "departage"));
}

void ecrire_regle_departage(Tournoi& t, const Objet& regle) {
  regler(t, Objet{{"departage", cup_tiebreak::normaliser(regle)}});
}

std::string _cle_match(int tour, int a, int b) {
  return fmt::format("{}:{}-{}", tour, std::min(a, b), std::max(a, b));
}

std::optional<Objet> departage(CheminTournoi t, int tour, int a, int b) {
  const Objet record = record_ou_vide(t);
  const Objet& tous = cle_ou_nul(record, "departages");
  if (!tous.is_object()) return std::nullopt;
  auto it = tous.find(_cle_match(tour, a, b));
  if (it == tous.end() || !it->is_object()) return std::nullopt;
  return *it;
}

void ecrire_departage(Tournoi& t, int tour, int a, int b, const std::optional<Objet>& depart) {
  Objet record = record_ou_vide(t);
  Objet tous = cle_ou_nul(record, "departages");
  if (!tous.is_object()) tous = Objet::object();
  std::string cle = _cle_match(tour, a, b);
  if (!depart) {
    tous.erase(cle);
  } else {
    Objet copie = *depart;
    const Objet& propre = depart->is_object() ? cle_ou_nul(*depart, "regle") : Objet();
    bool a_sa_regle = !propre.is_null() && !(propre.is_string() && propre.get<std::string>().empty()) &&
                      !(propre.is_object() && propre.empty());
    copie["regle"] = cup_tiebreak::normaliser(a_sa_regle ? propre : regle_departage(t));
    tous[cle] = copie;
  }
  regler(t, Objet{{"departages", tous}});
}

std::map<int, int> elimines(CheminTournoi t) {
  return entiers_json(cle_ou_nul(record_ou_vide(t), "elimines"));
}

}  // namespace qovi::db::coupe
