// Documents and albums fetched by the device pages.
#include "album/album.h"
#include "album/image/envoi.h"
#include "serveur/api/application.h"
#include "serveur/documents/documents.h"

namespace qw {
namespace {

// The route lets digits only through; a number no counter can reach is simply not held.
long numero(const Requete& requete) {
  const auto& texte = requete.variables.at("n");
  const auto chiffres = texte.substr(std::min(texte.find_first_not_of('0'), texte.size()));
  if (chiffres.size() > 15) return -1;
  return chiffres.empty() ? 0 : std::stol(chiffres);
}

}  // namespace

Reponse Application::doc(const Requete& requete) const {
  const long n = numero(requete);
  const auto document = documents_ && n >= 0 ? documents_->lire(n) : std::nullopt;
  if (!document)
    return reponse_texte(http::status::not_found,
                         "Page plus disponible (qoviweb redémarré ?) / Page no longer available");
  Reponse r;
  r.corps = document->contenu;
  r.type = document->sorte.starts_with("text/") ? document->sorte + "; charset=utf-8" : document->sorte;
  r.poser("Cache-Control", "no-cache");
  r.poser("X-Qoviweb-Nom", encoder_pourcent(document->nom));
  r.poser("X-Content-Type-Options", "nosniff");
  // Pages and drawings from outside may carry scripts: none runs, so none reaches the devices'
  // cookies. The origin stays ours, so that the document page can scroll them.
  if (document->sorte == "text/html" || document->sorte == "image/svg+xml")
    r.poser("Content-Security-Policy", "sandbox allow-same-origin allow-popups");
  return r;
}

std::shared_ptr<Album> Application::_album(const Requete& requete) const {
  const long n = numero(requete);
  auto album = albums_ && n >= 0 ? albums_->lire(n) : nullptr;
  if (!album)
    throw ErreurHttp(http::status::not_found,
                     "Album plus disponible (qoviweb redémarré ?) / Album no longer available");
  return album;
}

asio::awaitable<Reponse> Application::api_album(Requete& requete) {
  auto album = _album(requete);
  // A name the photo route would refuse (a link leading out of the folder) is not offered.
  auto lister = [album] {
    auto liste = album->lister();
    std::erase_if(liste, [&](const auto& photo) { return !source_photo(album->dossier, photo.first); });
    return liste;
  };
  const auto liste = co_await en_arriere_plan(travailleurs_, lister);
  json photos = json::array();
  for (const auto& [nom, version] : liste)
    photos.push_back(
        {{"nom", nom},
         {"url", "/album/" + requete.variables.at("n") + "/" + encoder_pourcent(nom) + "?v=" + version}});
  co_return _json({{"nom", album->nom}, {"photos", photos}});
}

asio::awaitable<Reponse> Application::photo_album(Requete& requete) {
  auto album = _album(requete);
  const auto nom = decoder_pourcent(requete.variables.at("photo"));
  if (!nom) throw ErreurHttp(http::status::not_found);
  auto apercu = [album, n = *nom] { return album->apercu(n); };
  const auto chemin = co_await en_arriere_plan(travailleurs_, apercu);
  if (!chemin) throw ErreurHttp(http::status::not_found);
  Reponse r;
  r.fichier = *chemin;
  r.type = type_image(*chemin);
  r.poser("Cache-Control", "max-age=604800, immutable");
  co_return r;
}

}  // namespace qw
