// What the publishing dialogs read and change through an event's publication controller. The controller
// lives in each program's data layer; `PublicationDe` adapts one to this interface without linking it here.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace common3::ui {

// One tournament of the event whose file is known.
struct TournoiAPublier {
  std::string tag;
  std::string fichier;   // base name of the tournament file
  bool mdp = false;      // a usable federation password is set in event.xni
  bool modifie = false;  // changed since its last federation send, or never sent
  bool nettoyer = true;  // sent to the federation site without the players' private data
};

// A tournament present on the event site.
struct TournoiSurSite {
  std::string tag;
  std::string nom;
  std::string maj;  // build time of the site's document, "2026-11-03T15:44:59", or empty
  bool dans_evenement = false;
};

// The site's listing; on failure the rows are empty and `erreur` says why.
struct ListeSurSite {
  std::vector<TournoiSurSite> lignes;
  std::optional<std::string> erreur;
};

class ControleurPublication {
 public:
  virtual ~ControleurPublication() = default;
  virtual bool automatique() const = 0;
  virtual int periode() const = 0;  // seconds, 0 for none
  virtual bool brisquel_configure() const = 0;
  virtual std::vector<TournoiAPublier> tournois() const = 0;
  virtual bool departage_manuel(const std::string& tag) const = 0;
  // Empty when both homologation numbers agree, cannot be compared, or the controller does not tell.
  virtual std::string ecart_homologation(const std::string&) const { return {}; }
  virtual std::string adresse_ffe(const std::string& tag) const = 0;
  virtual std::string adresse_brisquel() const = 0;
  virtual void definir_nettoyage(const std::string& tag, bool oui) = 0;
  virtual void definir_departage_manuel(const std::string& tag, bool oui) = 0;
  virtual ListeSurSite tournois_brisquel() = 0;
  virtual ListeSurSite retirer_brisquel(const std::vector<std::string>& tags) = 0;
};

// Any controller with these operations by name; the homologation gap only when it has one.
template <class C>
class PublicationDe : public ControleurPublication {
 public:
  explicit PublicationDe(std::shared_ptr<C> controleur) : c_(std::move(controleur)) {}

  bool automatique() const override { return c_->automatique; }
  int periode() const override { return c_->periode(); }
  bool brisquel_configure() const override { return c_->brisquel_configure(); }
  std::vector<TournoiAPublier> tournois() const override {
    std::vector<TournoiAPublier> tournois;
    for (const auto& t : c_->tournois()) tournois.push_back({t.tag, t.fichier, t.mdp, t.modifie, t.nettoyer});
    return tournois;
  }
  bool departage_manuel(const std::string& tag) const override { return c_->departage_manuel(tag); }
  std::string ecart_homologation(const std::string& tag) const override {
    if constexpr (requires(const C& c) { c.ecart_homologation(tag); })
      return c_->ecart_homologation(tag);
    else
      return {};
  }
  std::string adresse_ffe(const std::string& tag) const override { return c_->adresse_ffe(tag); }
  std::string adresse_brisquel() const override { return c_->adresse_brisquel(); }
  void definir_nettoyage(const std::string& tag, bool oui) override { c_->definir_nettoyage(tag, oui); }
  void definir_departage_manuel(const std::string& tag, bool oui) override {
    c_->definir_departage_manuel(tag, oui);
  }
  ListeSurSite tournois_brisquel() override { return liste(c_->tournois_brisquel()); }
  ListeSurSite retirer_brisquel(const std::vector<std::string>& tags) override {
    return liste(c_->retirer_brisquel(tags));
  }

 private:
  template <class L>
  static ListeSurSite liste(const L& site) {
    ListeSurSite liste{{}, site.message};
    for (const auto& l : site.lignes) liste.lignes.push_back({l.tag, l.nom, l.maj, l.dans_evenement});
    return liste;
  }

  std::shared_ptr<C> c_;
};

}  // namespace common3::ui
