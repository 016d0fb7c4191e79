// The one-line bar of a dialog with settings templates: "Modèle :", the choice of templates and the
// buttons to save, save as, delete, export and import them. The bar never looks inside a template
// beyond its "nom"; the host gives it the template of its controls and shows the ones it picks.
#pragma once

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/ordered_map.hpp>

#include "possession.h"
#include "texte_ui.h"

namespace qovi::forms::template_bar {

// Name -> template, in list order.
template <class M>
using Modeles = nlohmann::ordered_map<std::string, M>;

// A store of templates; `xni` is the program's settings file, through which it finds the data folder.
template <class M>
struct Magasin {
  const Modeles<M>& (*PREDEFINIS)();
  Modeles<M> (*lire)(const std::filesystem::path& xni);
  Modeles<M> (*lire_fichier)(const std::filesystem::path& chemin);
  void (*enregistrer)(const std::filesystem::path& xni, const M& modele);
  void (*supprimer)(const std::filesystem::path& xni, std::string_view nom);
  void (*exporter)(const M& modele, const std::filesystem::path& chemin);
  bool (*nom_valide)(std::string_view nom);
  std::filesystem::path (*chemin_fichier)(const std::filesystem::path& xni);
};

template <class M>
struct Special {
  std::string libelle;
  M modele;
};
template <class M>
using Speciaux = nlohmann::ordered_map<std::string, Special<M>>;

inline constexpr std::string_view NOM_INVALIDE =
    "Nom invalide : il ne doit pas être vide, ni contenir de crochet, ni être celui d'un modèle prédéfini.";

// What the bar needs of the program, outside the template type.
namespace detail {
std::filesystem::path app_xni();
void statut(wxWindow* frame, const std::string& texte);
void erreur(wxWindow* parent, const std::string& message, const std::string& titre);
std::optional<std::filesystem::path> assurer(wxWindow* parent);
std::optional<std::filesystem::path> fichier_export(wxWindow* parent, const std::string& nom,
                                                    const std::string& motifs);
std::optional<std::filesystem::path> fichier_import(wxWindow* parent, const std::string& motifs);
std::optional<std::string> saisir_nom(wxWindow* parent, const std::string& titre, const std::string& propose);
bool oui(wxWindow* parent, const std::string& texte, const std::string& titre, bool non_par_defaut = false);
}  // namespace detail

template <class M>
class BarreModeles {
 public:
  using LireEcran = std::function<M(const std::string& nom)>;
  using Afficher = std::function<void(const std::string& nom, const M& m)>;
  using Slug = std::function<std::string(std::string_view nom)>;

  BarreModeles(wxWindow* parent, wxWindow* frame, Magasin<M> magasin, std::string titre,
               std::string_view aide_choix, std::string libelle_fichier, std::string extension, Slug slug,
               LireEcran lire_ecran, Afficher afficher, Speciaux<M> speciaux = {})
      : parent(parent),
        frame(frame),
        magasin(magasin),
        titre(std::move(titre)),
        libelle_fichier(std::move(libelle_fichier)),
        extension(std::move(extension)),
        slug(std::move(slug)),
        lire_ecran(std::move(lire_ecran)),
        afficher(std::move(afficher)),
        speciaux(std::move(speciaux)) {
    charger();
    construire(aide_choix);
  }

  void charger() {
    modeles.clear();
    for (const auto& [cle, s] : speciaux) modeles[cle] = M(s.modele);
    for (const auto& [nom, m] : magasin.PREDEFINIS()) modeles[nom] = M(m);
    try {
      for (auto& [nom, m] : magasin.lire(detail::app_xni()))
        if (magasin.nom_valide(nom)) modeles[nom] = M(m);
    } catch (const std::exception& e) {
      detail::erreur(
          frame,
          "Modèles illisibles (" + magasin.chemin_fichier(detail::app_xni()).string() + ") :\n" + e.what(),
          titre);
      modeles.clear();
      for (const auto& [cle, s] : speciaux) modeles[cle] = M(s.modele);
      for (const auto& [nom, m] : magasin.PREDEFINIS()) modeles[nom] = M(m);
    }
  }

  bool fixe(const std::string& nom) const {
    return speciaux.find(nom) != speciaux.end() || magasin.PREDEFINIS().count(nom) > 0;
  }

  std::string _libelle(const std::string& nom) const {
    if (const auto it = speciaux.find(nom); it != speciaux.end()) return it->second.libelle;
    if (magasin.PREDEFINIS().count(nom)) return nom + " (prédéfini)";
    return nom;
  }

  void remplir(std::optional<std::string_view> nom = std::nullopt) {
    choix->Clear();
    int choisi = 0, i = 0;
    for (const auto& [n, m] : modeles) {
      choix->Append(common3::ui::wx(_libelle(n)));
      if (nom && n == *nom) choisi = i;
      ++i;
    }
    choix->SetSelection(choisi);
    _montrer();
  }

  std::string nom_choisi() const {
    const int i = choix->GetSelection();
    const auto n = static_cast<int>(modeles.size());
    return (modeles.begin() + (i >= 0 && i < n ? i : 0))->first;
  }

  void _montrer() {
    const std::string nom = nom_choisi();
    b_enr->Enable(!fixe(nom));
    b_suppr->Enable(!fixe(nom));
    afficher(nom, modeles.at(nom));
  }

  bool ecrire(const M& m) {
    if (!detail::assurer(parent)) return false;
    try {
      magasin.enregistrer(detail::app_xni(), m);
    } catch (const std::exception& e) {
      detail::erreur(parent, e.what(), titre);
      return false;
    }
    modeles[m.nom] = M(m);
    remplir(m.nom);
    detail::statut(frame, "Modèle enregistré : " + m.nom);
    return true;
  }

  void enregistrer() {
    const std::string nom = nom_choisi();
    if (fixe(nom)) return enregistrer_sous();
    ecrire(lire_ecran(nom));
  }

  void enregistrer_sous() {
    const std::string courant = nom_choisi();
    const std::string propose = speciaux.find(courant) != speciaux.end() ? ""
                                : magasin.PREDEFINIS().count(courant)    ? courant + " (copie)"
                                                                         : courant;
    const auto saisi = detail::saisir_nom(parent, titre, propose);
    if (!saisi) return;
    const std::string nom = *saisi;
    if (!magasin.nom_valide(nom)) return detail::erreur(parent, std::string(NOM_INVALIDE), titre);
    if (modeles.find(nom) != modeles.end() &&
        !detail::oui(parent, "Remplacer le modèle « " + nom + " » ?", titre))
      return;
    ecrire(lire_ecran(nom));
  }

  void supprimer() {
    const std::string nom = nom_choisi();
    if (fixe(nom)) return;
    if (!detail::oui(parent, "Supprimer le modèle « " + nom + " » ?", titre, true)) return;
    try {
      magasin.supprimer(detail::app_xni(), nom);
    } catch (const std::exception& e) {
      return detail::erreur(parent, e.what(), titre);
    }
    modeles.erase(nom);
    remplir(modeles.begin()->first);
  }

  void exporter() {
    const std::string nom = nom_choisi();
    M m = lire_ecran(nom);
    m.nom = speciaux.find(nom) != speciaux.end() ? "Modèle" : nom;
    const auto chemin = detail::fichier_export(parent, slug(m.nom) + extension, motifs());
    if (!chemin) return;
    try {
      magasin.exporter(m, *chemin);
    } catch (const std::exception& e) {
      return detail::erreur(parent, e.what(), titre);
    }
    detail::statut(frame, "Modèle exporté : " + chemin->filename().string());
  }

  void importer() {
    const auto chemin = detail::fichier_import(parent, motifs());
    if (!chemin) return;
    Modeles<M> lus;
    try {
      lus = magasin.lire_fichier(*chemin);
    } catch (const std::exception& e) {
      return detail::erreur(parent, "Fichier illisible :\n" + chemin->string() + "\n\n" + e.what(), titre);
    }
    std::vector<M> gardes;
    for (const auto& [nom, m] : lus)
      if (magasin.nom_valide(nom)) gardes.push_back(m);
    if (gardes.empty())
      return detail::erreur(parent, "Aucun modèle dans ce fichier :\n" + chemin->string(), titre);
    std::string presents;
    for (const M& m : gardes)
      if (modeles.find(m.nom) != modeles.end()) presents += "\n" + m.nom;
    if (!presents.empty() && !detail::oui(parent, "Remplacer ces modèles existants ?\n" + presents, titre))
      std::erase_if(gardes, [this](const M& m) { return modeles.find(m.nom) != modeles.end(); });
    for (const M& m : gardes)
      if (!ecrire(m)) return;
  }

  wxWindow* parent;
  wxWindow* frame;
  Magasin<M> magasin;
  std::string titre;
  std::string libelle_fichier;
  std::string extension;
  Slug slug;
  LireEcran lire_ecran;
  Afficher afficher;
  Speciaux<M> speciaux;
  Modeles<M> modeles;
  wxChoice* choix = nullptr;
  wxBoxSizer* sizer = nullptr;
  std::vector<wxButton*> boutons;
  wxButton* b_enr = nullptr;
  wxButton* b_suppr = nullptr;

 private:
  std::string motifs() const { return libelle_fichier + " (*.xni)|*.xni;*.XNI"; }

  void construire(std::string_view aide_choix) {
    using common3::ui::cree;
    using common3::ui::wx;
    choix = cree<wxChoice>(parent, wxID_ANY, wxDefaultPosition, wxSize(300, -1));
    choix->SetToolTip(wx(aide_choix));
    choix->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { _montrer(); });
    sizer = cree<wxBoxSizer>(wxHORIZONTAL);
    sizer->Add(cree<wxStaticText>(parent, wxID_ANY, wx("Modèle :")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    sizer->Add(choix, 1, wxALIGN_CENTER_VERTICAL);
    const std::pair<const char*, const char*> textes[] = {
        {"&Enregistrer", "Enregistrer les réglages dans ce modèle"},
        {"Enregistrer &sous...", "Enregistrer les réglages sous un nouveau nom"},
        {"Supprimer", "Supprimer ce modèle (pas les prédéfinis)"},
        {"E&xporter...", "Enregistrer ce modèle dans un fichier, pour un autre arbitre ou un autre poste"},
        {"&Importer...", "Ajouter les modèles d'un fichier exporté"},
    };
    const std::function<void()> commandes[] = {[this] { enregistrer(); }, [this] { enregistrer_sous(); },
                                               [this] { supprimer(); }, [this] { exporter(); },
                                               [this] { importer(); }};
    for (std::size_t i = 0; i < std::size(textes); ++i) {
      auto* b = cree<wxButton>(parent, wxID_ANY, wx(textes[i].first));
      b->SetToolTip(wx(textes[i].second));
      b->Bind(wxEVT_BUTTON, [commande = commandes[i]](wxCommandEvent&) { commande(); });
      sizer->Add(b, 0, wxLEFT, 6);
      boutons.push_back(b);
    }
    b_enr = boutons[0];
    b_suppr = boutons[2];
  }
};

}  // namespace qovi::forms::template_bar
