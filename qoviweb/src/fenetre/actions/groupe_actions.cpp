// Creating, joining, changing and leaving a server group, run in the server's loop.
#include <unistd.h>
#include <wx/choicdlg.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include <random>

#include "environs/adresses.h"
#include "actions/boites.h"
#include "constantes.h"
#include "fenetre.h"
#include "groupe/executer_groupe.h"
#include "textes.h"
#include "texte_ui.h"

namespace qw::fenetre {

using common3::ui::utf8;
using common3::ui::wx;
using groupe_ui::executer;

namespace {

// Draws six characters independently. The bounds of the distribution are inclusive, hence size() -
// 1, which also requires CARACTERES_CODE not to be empty.
std::string code_au_hasard() {
  std::random_device source;  // the system's secure source
  std::uniform_int_distribution<std::size_t> tirage(0, CARACTERES_CODE.size() - 1);
  std::string code;
  for (int i = 0; i < 6; ++i) code += CARACTERES_CODE[tirage(source)];
  return code;
}

std::string nom_hote() {
  // The buffer is zeroed and its last byte withheld from gethostname, so even a truncated name
  // ends with a null character. A failure gives an empty name, which the dialog lets the user fill
  // in.
  char nom[256] = {};
  return ::gethostname(nom, sizeof nom - 1) == 0 ? std::string(nom) : std::string();
}

std::string adresse_normalisee(std::string a) {
  if (a.starts_with("http://")) a.erase(0, 7);
  while (!a.empty() && a.back() == '/') a.pop_back();
  if (a.find(':') == std::string::npos) a += ":80";
  return a;
}

}  // namespace

namespace {

// Common precondition for creating and joining a group. It warns the user itself, so callers just
// return on false.
bool groupe_possible(Fenetre& f) {
  if (!f.serveur.actif()) {
    avertir(&f, "Démarrer d'abord le serveur : les autres membres doivent pouvoir le joindre.");
    return false;
  }
  if (!f.acces.evenement()) {
    avertir(&f, "Charger d'abord l'événement : le groupe appartient à l'événement.");
    return false;
  }
  return true;
}

}  // namespace

// The dialog comes back with the values already typed for as long as the creation fails; the loop
// ends on success or when the user cancels. infos_groupe and rejoindre_groupe follow the same
// pattern.
void Fenetre::creer_groupe() {
  if (!groupe_possible(*this)) return;
  ValeursGroupe v{acces.evenement()->nom, code_au_hasard(), nom_hote(), adresses_locales().front()};
  while (const auto saisies = greffons().dialogue_groupe(*this, v, false)) {
    v = *saisies;
    // The user gives only the host; the port is the one the server is using. "pc-salle" with the
    // server on 8080 is announced to the group as "pc-salle:8080".
    const std::string adresse_ = v.adresse + ":" + std::to_string(serveur.port().value_or(0));
    if (executer(this, groupe, [this, v, adresse_]() -> boost::asio::awaitable<Json> {
          co_await groupe.creer(v.nom, v.code, v.membre, adresse_);
          co_return Json();
        })) {
      maj_etat();
      afficher_groupe();
      return;
    }
  }
}

void Fenetre::rejoindre_groupe() {
  if (!groupe_possible(*this)) return;
  // Only this PC's name is filled in beforehand: the code and the address have to come from a
  // member of the group.
  ValeursGroupe v{{}, {}, nom_hote(), {}};
  while (const auto saisies = greffons().dialogue_groupe(*this, v, true)) {
    v = *saisies;
    // The address is normalised only for the call. v keeps it as typed, so a dialog shown again
    // after a failure does not surprise the user with another text.
    if (executer(this, groupe, [this, v]() -> boost::asio::awaitable<Json> {
          co_await groupe.rejoindre(adresse_normalisee(v.adresse), v.code, v.membre);
          co_return Json();
        })) {
      maj_etat();
      afficher_groupe();
      return;
    }
  }
}

void Fenetre::infos_groupe() {
  if (!groupe.actif()) return;
  // One snapshot serves both to fill the dialog and to detect changes, so the values typed are
  // compared with what the user was shown, not with a state that moved in the meantime.
  const auto g = groupe.instantane();
  ValeursGroupe v{g.value("nom", ""), g.value("code", ""), g["moi"].value("nom", ""), {}};
  while (const auto saisies = greffons().dialogue_groupe(*this, v, false)) {
    v = *saisies;
    // Accepting the dialog with nothing changed contacts no member.
    if (v.nom == g.value("nom", "") && v.code == g.value("code", "") && v.membre == g["moi"].value("nom", ""))
      return;
    // The coroutine fills this list and the code below reads it. Shared ownership means that
    // copies of the lambda write to the same vector, and that it lives as long as either side
    // needs it.
    auto manques = std::make_shared<std::vector<std::string>>();
    if (executer(this, groupe, [this, v, manques]() -> boost::asio::awaitable<Json> {
          *manques = co_await groupe.modifier(v.nom, v.code, v.membre);
          co_return Json();
        })) {
      // Members that could not be reached do not make the change fail: it is applied, and the user
      // is told who has yet to receive it.
      if (!manques->empty())
        avertir(this,
                "Modification non reçue par : " + joindre(*manques, ", ") +
                    ".\nIls restent en contact : l'ancien code reste accepté, même après un redémarrage, "
                    "jusqu'à ce qu'ils aient reçu le nouveau.");
      maj_etat();
      afficher_groupe();
      return;
    }
  }
}

void Fenetre::quitter_groupe() {
  if (!groupe.actif()) return;
  const std::string nom = groupe.instantane().value("nom", "");
  if (!confirmer(this, "Quitter le groupe « " + nom +
                           " » ?\nLes tournois des autres membres disparaîtront des "
                           "pages de ce serveur, et les siens de leurs pages."))
    return;
  // With the server running, the departure goes through its loop, like the other group operations.
  // With it stopped there is no loop to run a coroutine, so the offline form is called directly
  // and its refusal is caught here.
  if (serveur.actif())
    executer(this, groupe, [this]() -> boost::asio::awaitable<Json> {
      co_await groupe.quitter();
      co_return Json();
    });
  else
    try {
      groupe.quitter_hors_ligne();
    } catch (const Refus& e) {
      // This PC holds the later state of a tournament served twice: the tab says on which one to act.
      avertir(this, e.what());
    }
  maj_etat();
}

void Fenetre::servir_copie() {
  // An empty notice means this folder is not held to be a copy, and there is nothing to detach.
  // The rest takes the same two routes as quitter_groupe, depending on whether the server runs.
  if (groupe.avis_copie().empty()) return;
  if (!confirmer(this,
                 "Servir ce dossier comme un événement à part ?\nIl n'est plus la copie d'un membre du "
                 "groupe : les résultats saisis ici n'iront que dans ses fichiers, jamais dans ceux du "
                 "PC copié."))
    return;
  if (serveur.actif())
    executer(this, groupe, [this]() -> boost::asio::awaitable<Json> {
      co_await groupe.servir_copie();
      co_return Json();
    });
  else
    try {
      groupe.servir_copie_hors_ligne();
    } catch (const Refus& e) {
      avertir(this, e.what());
    }
  maj_etat();
}

void Fenetre::retirer_membre() {
  if (!groupe.actif()) return;
  const auto g = groupe.instantane();
  // Every identity listed, by id: a PC that joined twice under one name is removed whole, at once.
  wxArrayString lignes;
  // Both lists are filled in step with the lines of the dialog, so one index designates the same
  // member in all three. Nothing may be added to one alone.
  std::vector<std::string> ids, noms;
  for (const auto& m : g["membres"]) {
    lignes.Add(wx(m.value("nom", "") + " (" + m.value("adresse", "") + ")"));
    ids.push_back(m.value("id", ""));
    noms.push_back(m.value("nom", ""));
  }
  if (ids.empty()) return;
  wxMultiChoiceDialog choix(this,
                            wx("Membres à retirer du groupe (leurs PC ne recevront plus rien du groupe) :"),
                            wx("Retirer des membres"), lignes);
  if (choix.ShowModal() != wxID_OK) return;
  std::vector<std::string> retires, retires_noms;
  for (const int choisi : choix.GetSelections())
    if (choisi >= 0 && static_cast<std::size_t>(choisi) < ids.size()) {
      retires.push_back(ids[static_cast<std::size_t>(choisi)]);
      retires_noms.push_back(noms[static_cast<std::size_t>(choisi)]);
    }
  // Accepting the dialog with nothing ticked removes nobody.
  if (retires.empty()) return;
  const auto nom = joindre(retires_noms, ", ");
  // The removed members know the current code, so removal goes with a new one, proposed at random
  // and open to editing. Cancelling here leaves the group untouched, as nothing has been sent yet.
  wxTextEntryDialog saisie(this,
                           wx("Nouveau code du groupe : les autres membres le reçoivent, " + nom +
                              (retires.size() > 1 ? " ne le reçoivent pas." : " ne le reçoit pas.")),
                           wx("Retirer " + nom), wx(code_au_hasard()));
  if (saisie.ShowModal() != wxID_OK) return;
  const auto code = utf8(saisie.GetValue());
  auto manques = std::make_shared<std::vector<std::string>>();
  if (!executer(this, groupe, [this, retires, code, manques]() -> boost::asio::awaitable<Json> {
        *manques = co_await groupe.retirer(retires, code);
        co_return Json();
      }))
    return;
  // As in infos_groupe, an unreached member does not undo the operation; the user only learns who
  // still relies on the old code.
  if (!manques->empty())
    avertir(this, "Nouveau code non reçu par : " + joindre(*manques, ", ") +
                      ".\nL'ancien code leur reste accepté jusqu'à ce qu'ils aient reçu le nouveau.");
  maj_etat();
  afficher_groupe();
}

void Fenetre::admettre_membre() {
  if (!groupe.actif()) return;
  const auto g = groupe.instantane();
  wxArrayString lignes;
  // Holds one fingerprint for each waiting PC, in the order of the lines. The extra line added
  // below has no entry here, and that difference is how it is recognised.
  std::vector<std::string> empreintes;
  for (const auto& a : g["attentes"]) {
    lignes.Add(
        wx(a.value("nom", "") + " (" + a.value("adresse", "") + ")  empreinte " + a.value("empreinte", "")));
    empreintes.push_back(a.value("empreinte", ""));
  }
  // A PC that cannot get into the waiting list (full, or its address locked) is admitted by the
  // fingerprint its screen shows: its next join is let in.
  const std::string autre = "Un autre PC, par l'empreinte de son écran...";
  lignes.Add(wx(autre));
  std::string empreinte;
  // With nobody waiting, the list would offer a single line, so the method goes straight to typing
  // the fingerprint.
  if (!empreintes.empty()) {
    wxSingleChoiceDialog choix(
        this,
        wx("PC à admettre dans le groupe : son écran doit montrer la même empreinte, et celle de ce PC : " +
           g["moi"].value("empreinte", "") + "."),
        wx("Admettre un PC"), lignes);
    if (choix.ShowModal() != wxID_OK) return;
    const int choisi = choix.GetSelection();
    // An index equal to the size is valid: it is the extra line. With two PCs waiting, 0 and 1
    // pick a fingerprint, 2 leaves it empty and leads to the text entry, and 3 would be rejected.
    if (choisi < 0 || static_cast<std::size_t>(choisi) > empreintes.size()) return;
    if (static_cast<std::size_t>(choisi) < empreintes.size())
      empreinte = empreintes[static_cast<std::size_t>(choisi)];
  }
  if (empreinte.empty()) {
    wxTextEntryDialog saisie(
        this,
        wx("Empreinte du PC à admettre, lue sur son onglet Groupe (« Empreinte de ce PC ») ; "
           "celle de ce PC, à comparer sur son écran ensuite : " +
           g["moi"].value("empreinte", "") + "."),
        wx("Admettre un PC par son empreinte"));
    if (saisie.ShowModal() != wxID_OK) return;
    empreinte = utf8(saisie.GetValue());
    if (empreinte.empty()) return;
  }
  // admettre is an ordinary call, not a coroutine, but it is still wrapped in one so that it runs
  // where the other group operations do.
  if (!executer(this, groupe, [this, empreinte]() -> boost::asio::awaitable<Json> {
        co_return Json(groupe.admettre(empreinte));
      }))
    return;
  maj_etat();
  afficher_groupe();
}

// Shows this PC's group fingerprint and asks for the one read on another member's screen. The
// typed text is handed to groupe.confirmer_groupe as it is; this method does no comparison itself,
// and refreshes the display only if the operation succeeds.
void Fenetre::confirmer_groupe() {
  if (!groupe.actif()) return;
  const auto g = groupe.instantane();
  wxTextEntryDialog saisie(
      this,
      wx("Empreinte du groupe de ce PC : " + g.value("empreinte_groupe", "") +
         ".\nTaper celle que montre l'onglet Groupe d'un PC sûr du groupe (celui où il a été créé, par "
         "exemple) : tant qu'elles diffèrent, ce PC ne relaie aucun résultat."),
      wx("Confirmer le groupe"));
  if (saisie.ShowModal() != wxID_OK) return;
  const auto empreinte = utf8(saisie.GetValue());
  if (!executer(this, groupe, [this, empreinte]() -> boost::asio::awaitable<Json> {
        groupe.confirmer_groupe(empreinte);
        co_return Json();
      }))
    return;
  maj_etat();
  afficher_groupe();
}

}  // namespace qw::fenetre
