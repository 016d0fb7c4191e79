/*
 * Shows an available update as a clickable notice in the status bar and runs the check for one on
 * a background thread. `VerificationMaj` starts the thread, which queues its result with
 * CallAfter; on the user-interface thread the result goes to the end callback, whose signature
 * `AvisMaj::maj_trouvee` shares. The thread and the object meet in `Etat`, whose mutex guards the
 * two flags that decide whether an answer is still wanted.
 */
#include "mainframe/cycle/mise_a_jour.h"

#include <wx/app.h>

#include <iostream>
#include <mutex>
#include <thread>

#include "application.h"
#include "bureau.h"
#include "services/journal/journal_app.h"
#include "services/paquet.h"
#include "status_strip/main_status_strip.h"
#include "traduction.h"
#include "web/versions/proposition.h"
#include "web/versions/versions.h"

namespace qovi::app::mainframe {

using common3::ui::utf8;
using common3::ui::wx;

void ouvrir_adresse_version(wxWindow*, const InfoVersion& info) {
  if (const auto adresse = common3::web::program_update::adresse_a_ouvrir(info))
    common3::ui::bureau().ouvrir_adresse(*adresse);
}

// These three services are later called without a test, so they need a default; the two `noter_`
// ones may stay empty and are tested before use.
AvisMaj::AvisMaj(wxWindow* fenetre, MainStatusStrip& status, ServicesMaj services)
    : fenetre_(fenetre), status_(status), services_(std::move(services)) {
  if (!services_.libelle) services_.libelle = common3::web::program_update::libelle;
  if (!services_.proposer) services_.proposer = ouvrir_adresse_version;
  if (!services_.journaliser) services_.journaliser = [](const std::string& texte) { journal().info(texte); };
}

void AvisMaj::signaler_maj(const std::optional<InfoVersion>& info) {
  // Stored first, because the click handler reads this member and not the argument.
  maj_disponible_ = info;
  if (!info) {
    status_.set_maj("");
    return;
  }
  wxString texte = _("{version} disponible");
  texte.Replace(wx("{version}"), wx(services_.libelle(*info)));
  // The version held at the time of the click, which a later notice may have replaced.
  status_.set_maj(utf8(texte), [this] {
    if (maj_disponible_) services_.proposer(fenetre_, *maj_disponible_);
  });
}

// An error wins over `info` and returns early, so a notice already shown stays.
void AvisMaj::maj_trouvee(const std::optional<InfoVersion>& info, const std::optional<std::string>& erreur) {
  if (erreur) {
    std::cout << "Recherche de mise à jour : " << *erreur << std::endl;
    return;
  }
  if (services_.noter_verification) services_.noter_verification(info);
  if (info)
    signaler_maj(info);
  else if (maj_disponible_)
    signaler_maj(std::nullopt);
}

void AvisMaj::nettoyer_logs() {
  // Without the service, with no count or with a count of 0, nothing is logged.
  if (!services_.noter_installation) return;
  const std::optional<int> supprimes = services_.noter_installation();
  if (!supprimes || *supprimes == 0) return;
  services_.journaliser("Nouvelle version " + NUMERO + " : " + std::to_string(*supprimes) +
                        " journal(aux) antérieur(s) à l'installation précédente supprimé(s) "
                        "(%APPDATA%\\brisquel\\logs)");
}

void AvisMaj::informer_barre(const std::string& texte, const common3::ui::Remarques& remarques,
                             common3::ui::Niveau niveau) {
  common3::ui::montrer_dans_barre(&status_, MainStatusStrip::INFO, texte, remarques, niveau);
  services_.journaliser(common3::ui::texte_complet(texte, remarques));
}

// Shared by the checking thread and the object; `proprietaire` is read on the user-interface thread
// only, and only while `abandonnee` is false.
struct VerificationMaj::Etat {
  std::mutex verrou;
  bool abandonnee = false;
  bool finie = false;
  VerificationMaj* proprietaire = nullptr;
  std::thread fil;
};

VerificationMaj::VerificationMaj(wxWindow* fenetre, Verifier verifier, Fin fin)
    : fenetre_(fenetre), fin_(std::move(fin)), etat_(std::make_shared<Etat>()) {
  etat_->proprietaire = this;
  auto remettre = [](const std::shared_ptr<Etat>& etat, std::optional<InfoVersion> info,
                     std::optional<std::string> erreur) {
    VerificationMaj* v = nullptr;
    {
      // The lock ends before the callback runs. The pointer stays good after it only if the object
      // is destroyed on this same thread.
      std::lock_guard verrou(etat->verrou);
      if (etat->abandonnee) return;
      v = etat->proprietaire;
    }
    wxWindow* cible = v->fenetre_.get();
    if (common3::ui::fenetre_fermee(cible)) return;
    common3::ui::proteger([&] { v->fin_(info, erreur); }, cible);
  };
  etat_->fil = std::thread([etat = etat_, verifier = std::move(verifier), remettre] {
    std::optional<InfoVersion> info;
    std::optional<std::string> erreur;
    // An exception leaving a std::thread function would end the program, so it becomes a text.
    try {
      info = verifier();
    } catch (...) {
      erreur = common3::ui::message_exception(std::current_exception());
    }
    // Held until the lambda ends, so the destructor cannot abandon the check between the test and
    // the post.
    std::lock_guard verrou(etat->verrou);
    etat->finie = true;
    // Once abandoned, the application may be going away: nothing is posted.
    if (etat->abandonnee || wxTheApp == nullptr) return;
    wxTheApp->CallAfter([etat, info, erreur, remettre] { remettre(etat, info, erreur); });
  });
}

VerificationMaj::~VerificationMaj() {
  bool finie = false;
  {
    std::lock_guard verrou(etat_->verrou);
    etat_->abandonnee = true;
    finie = etat_->finie;
  }
  // A finished check has only its last instructions left, so joining is short; otherwise the copy
  // of `etat` held by the thread keeps the state alive.
  if (finie)
    etat_->fil.join();
  else
    etat_->fil.detach();
}

std::optional<InfoVersion> verifier_version(const std::string& canal) {
  namespace v = common3::web::versions;
  return v::version_proposee(v::lire_versions("qovi", NUMERO), NUMERO, canal);
}

}  // namespace qovi::app::mainframe
