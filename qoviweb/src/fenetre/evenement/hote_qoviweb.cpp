/*
 * Acts as the companion's side of the shared event page: it reads tournaments, stores passwords,
 * publishes, and loads an event after a save. ouvrir_tournoi(), nb_joueurs() and homologation()
 * read through acces.appeler() and bring back copies. enregistre() reloads the served event at
 * once; for a new one it posts a single offer, which passes through _proposer_chargement() and
 * confirmer_chargement() before loading. The host holds references to its window and to the main
 * window, so both must outlive it.
 */
#include "evenement/hote_qoviweb.h"

#include <wx/image.h>
#include <wx/msgdlg.h>

#include <filesystem>
#include <system_error>

#include "config.h"
#include "constantes.h"
#include "evenement/fenetre_evenement.h"
#include "evenement/page/page_evenement.h"
#include "event_publication/controleur_publication.h"
#include "event_publication/homologation_evenement.h"
#include "event_publication/source_publication.h"
#include "fenetre.h"
#include "fichier/tournoi.h"
#include "journal.h"
#include "possession.h"
#include "publication/parametres/parametres_publication.h"
#include "publish_dialog/controleur_publication.h"
#include "publish_dialog/dialogue_publier.h"
#include "registre/evenements/fiches.h"
#include "texte_ui.h"

namespace qw::fenetre::evenement_ui {

namespace fs = std::filesystem;
namespace ep = qovi::db::event_publication;
using common3::ui::wx;

namespace {

// A tournament read on the access thread: its path and INFO table, copied there; nothing stays open.
class TournoiLuCopie : public common3::ui::TournoiLu {
 public:
  TournoiLuCopie(std::string chemin, std::map<std::string, std::string> info)
      : chemin_(std::move(chemin)), info_(std::move(info)) {}
  std::string path() const override { return chemin_; }
  std::optional<std::string> info(std::string_view cle) const override {
    const auto i = info_.find(std::string(cle));
    // An absent key gives nullopt, which stays distinct from a key whose text is empty.
    return i == info_.end() ? std::nullopt : std::optional(i->second);
  }

 private:
  std::string chemin_;
  std::map<std::string, std::string> info_;
};

// Fits the publication controller to the interface the page knows. The controller is a public
// member so that dialogue_publier() can take it back out.
class PublicationPage : public common3::ui::PublicationEvenement {
 public:
  explicit PublicationPage(std::shared_ptr<ep::Publication> c) : controleur(std::move(c)) {}
  void lancer(std::vector<std::string> tags_site, std::vector<std::string> tags_ffe,
              std::function<void(common3::ui::ResultatsPublication)> fin) override {
    controleur->lancer(ep::ChoixSite(std::move(tags_site)), std::move(tags_ffe),
                       [fin = std::move(fin)](const ep::Resultats& r) {
                         // The callback may be empty, hence the test; the results are copied into
                         // the page's own type.
                         if (fin) fin(common3::ui::ResultatsPublication(r.begin(), r.end()));
                       });
  }
  const std::shared_ptr<ep::Publication> controleur;
};

std::optional<common3::ui::ChoixPublication> dialogue_publier(wxWindow* parent,
                                                              common3::ui::PublicationEvenement& p,
                                                              const std::string& titre) {
  // The cast to a reference throws std::bad_cast for another kind of publication: this dialogue
  // works only with what HoteQoviweb::publication() makes.
  common3::ui::PublicationDe<ep::Publication> controleur(dynamic_cast<PublicationPage&>(p).controleur);
  return common3::ui::choisir_publication(parent, controleur, titre);
}

// Makes two spellings of a path comparable: "/x/./event.xni" becomes "/x/event.xni". The work is
// on the text, so symbolic links are not followed; if no absolute path can be had, the given one
// is used.
std::string normalise(const std::string& chemin) {
  std::error_code erreur;
  const fs::path absolu = fs::absolute(chemin, erreur);
  return (erreur ? fs::path(chemin) : absolu).lexically_normal().string();
}

int question(wxWindow* parent, const std::string& texte, long defaut) {
  return wxMessageBox(wx(texte), wx(std::string(TITRE) + " - Événement"), wxYES_NO | defaut | wxICON_QUESTION,
                      parent);
}

}  // namespace

HoteQoviweb::HoteQoviweb(EventWindow& f) : fenetre(f), principale_(f.principale) {
  titre = TITRE;
  appli = "qoviweb";
  outils_fichier = false;
  // Captures the main window and not the host, so a copy of this function does not depend on the
  // host's life.
  charger = [&p = principale_](const std::string& chemin) { p.charger(chemin); };
  // The registered function keeps nothing of this host, so it can stay registered after the window
  // has closed.
  common3::ui::definir_dialogue_publier(dialogue_publier);
}

std::optional<wxBitmap> icone_png(const std::string& fichier, int taille) {
  wxImage image;
  std::error_code erreur;
  // A missing file is an ordinary case here; testing for it first keeps it from LoadFile(), which
  // reports failures through the wxWidgets log.
  if (!fs::is_regular_file(fichier, erreur) || !image.LoadFile(wx(fichier), wxBITMAP_TYPE_PNG) ||
      !image.IsOk())
    return std::nullopt;
  // Enlarging repeats pixels to keep edges sharp, reducing smooths them: a 16 px image asked at 32
  // takes the first way, at 12 the second.
  if (image.GetWidth() != taille)
    image.Rescale(taille, taille, taille > image.GetWidth() ? wxIMAGE_QUALITY_NEAREST : wxIMAGE_QUALITY_HIGH);
  return wxBitmap(image);
}

wxBitmap HoteQoviweb::icone(const std::string& nom, int taille) {
  // The companion's own picture wins; the shared host's is the fallback.
  if (auto b = icone_png((config::RES / (nom + ".png")).string(), taille)) return *b;
  return Hote::icone(nom, taille);
}

std::vector<std::string> HoteQoviweb::recents() { return config::recents(); }

void HoteQoviweb::ajouter_recent(const std::string& chemin) {
  config::ajouter_recent(chemin);
  principale_.maj_recents();
}

void HoteQoviweb::statut(const std::string& texte) { journal.info(texte); }

std::unique_ptr<common3::ui::TournoiLu> HoteQoviweb::ouvrir_tournoi(const std::string& chemin) {
  // Opened, copied and closed within one call, so no open file outlives it. A failure is not
  // caught here, unlike in the two methods below, and goes to the caller.
  const Json lu = principale_.acces.appeler([chemin] {
    qovi::db::Tournoi t(chemin, true);
    Json r = {{"path", t.path().string()}, {"info", t.info}};
    t.close();
    return r;
  });
  return std::make_unique<TournoiLuCopie>(lu.at("path").get<std::string>(),
                                          lu.at("info").get<std::map<std::string, std::string>>());
}

std::optional<int> HoteQoviweb::nb_joueurs(const std::string& chemin) {
  try {
    return principale_.acces
        .appeler([chemin] { return Json(qovi::db::registre::lire_fiches(chemin)->size()); })
        .get<int>();
  } catch (const std::exception&) {
    // "Unknown" must not look like a tournament of 0 players.
    return std::nullopt;
  }
}

std::optional<std::string> HoteQoviweb::homologation(const std::string& chemin) {
  std::string numero;
  try {
    numero = principale_.acces.appeler([chemin] { return Json(ep::homologation_fichier(chemin)); });
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (numero.empty()) return std::nullopt;
  return numero;
}

std::string HoteQoviweb::mot_de_passe(const common3::ui::TournoiLu& t) {
  return qovi::db::publication::mot_de_passe_tournoi(t.path());
}

// The page sorts the failures to store by their kind: all are system errors.
bool HoteQoviweb::ranger_mot_de_passe(const std::string& chemin, const std::string& mdp) {
  try {
    return qovi::db::publication::ranger_mot_de_passe(chemin, mdp);
  } catch (const std::system_error&) {
    // Passed on with its own error code. This clause must stay ahead of the wider one, which would
    // replace that code with io_error.
    throw;
  } catch (const std::exception& e) {
    throw std::system_error(std::make_error_code(std::errc::io_error), e.what());
  }
}

std::string HoteQoviweb::dossier_tournois() {
  const auto ev = principale_.acces.evenement();
  return ev ? ev->dossier() : std::string();
}

std::shared_ptr<common3::ui::PublicationEvenement> HoteQoviweb::publication(const common3::Evenement& ev) {
  // The source gets its own constant copy of the event, so later edits in the page do not change
  // what is being published.
  auto source = std::make_shared<ep::SourceFichiers>(std::make_shared<const common3::Evenement>(ev),
                                                     "qoviweb " + std::string(NUMERO));
  ep::JournalPublication lignes{[](const std::string& t) { journal.info(t); },
                                [](const std::string& t) { journal.erreur(t); }};
  return std::make_shared<PublicationPage>(
      std::make_shared<ep::Publication>(std::move(source), lignes, "qoviweb"));
}

bool HoteQoviweb::est_charge(const std::string& chemin) {
  const auto ev = principale_.acces.evenement();
  // An event without a file cannot match a path, so it is never taken for the loaded one.
  if (!ev || ev->chemin.empty()) return false;
  return normalise(ev->chemin) == normalise(chemin);
}

bool HoteQoviweb::confirmer_chargement(wxWindow* page) {
  // Without a running server or a served event no device is moved to another event, so there is
  // nothing to confirm.
  if (!principale_.serveur.actif() || !principale_.acces.evenement()) return true;
  return question(
             page,
             "Le serveur est en marche : les appareils vont passer à cet événement (ses tournois, son mot "
             "de passe arbitre, son groupe de qoviweb).\n\nEnregistrer et charger cet événement ?",
             wxNO_DEFAULT) == wxYES;
}

void HoteQoviweb::enregistre(const std::string& chemin) {
  if (est_charge(chemin)) {
    journal.info("Événement enregistré : rechargé");
    principale_.charger(chemin);
  } else if (fenetre.cree) {
    // Cleared before the offer is posted, so that another save does not make a second one.
    fenetre.cree = false;
    // The window may be closed before the posted call runs, and this host goes with it. The weak
    // reference is therefore tested before `this` is used.
    wxWeakRef<wxWindow> fenetre_(&fenetre);
    principale_.CallAfter([this, fenetre_, chemin] {
      if (fenetre_ && !fenetre_->IsBeingDeleted()) _proposer_chargement(chemin);
    });
  }
}

void HoteQoviweb::_proposer_chargement(const std::string& chemin) {
  wxWindow* page = fenetre.page;
  // Checked again because the event may have become the served one between the save and this call.
  if (!page || est_charge(chemin)) return;
  if (question(page, "Charger cet événement dans qoviweb, à la place de l'événement actuel ?",
               wxYES_DEFAULT) != wxYES)
    return;
  // A yes to the first question is not enough while the server is running: the effect on the
  // devices is confirmed separately.
  if (confirmer_chargement(page)) charger(chemin);
}

// The page's own argument: it also calls this while it is being built, before the window knows it.
void HoteQoviweb::titre_change(wxWindow* page) {
  if (auto* p = dynamic_cast<common3::ui::EvenementPage*>(page))
    fenetre.SetTitle(wx(std::string(TITRE) + " - " + p->titre()));
}

// Goes straight to Destroy(), so on_close() does not run and the page is not asked about its
// changes here.
void HoteQoviweb::fermer(wxWindow*) { fenetre.Destroy(); }

}  // namespace qw::fenetre::evenement_ui
