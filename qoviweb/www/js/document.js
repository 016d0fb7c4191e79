// A file or typed text sent from the companion, full screen; the page keeps listening for the next
// order. Pages and texts are framed without their scripts, and scroll slowly when asked to.
'use strict';

const id = qw.param('id');
const defilement = qw.param('defilement') === '1';

function message(texte) {
  const zone = qw.vider(document.getElementById('document'));
  const bloc = qw.el('div', 'qw-pause');
  bloc.appendChild(qw.el('div', 'qw-message', texte));
  zone.appendChild(bloc);
}

// The framed page's own scrolling element, once it has one.
function zone_cadre(cadre) {
  const fenetre = cadre.contentWindow;
  const element = fenetre && fenetre.document && fenetre.document.scrollingElement;
  return element ? {element, hauteur: fenetre.innerHeight} : null;
}

async function montrer() {
  if (!id || !/^[0-9]+$/.test(id)) {
    message('Document inconnu. / Unknown document.');
    return;
  }
  const adresse = `/doc/${id}`;
  let reponse;
  try {
    reponse = await fetch(adresse, {credentials: 'same-origin', cache: 'no-cache'});
  } catch (e) {
    message('Serveur injoignable. / Server unreachable.');
    setTimeout(montrer, 10000);
    return;
  }
  if (!reponse.ok) {
    message((await reponse.text()).trim() || `Erreur ${reponse.status}`);
    return;
  }
  const type = reponse.headers.get('Content-Type') || '';
  let nom = '';
  try {
    nom = decodeURIComponent(reponse.headers.get('X-Qoviweb-Nom') || '');
  } catch (e) {
    nom = '';
  }
  if (nom) document.title = nom;
  const zone = qw.vider(document.getElementById('document'));
  if (type.startsWith('image/')) {
    const img = qw.el('img', 'qw-photo');
    img.alt = nom;
    img.src = adresse;
    const fond = qw.el('div', 'qw-album');
    fond.appendChild(img);
    zone.appendChild(fond);
    return;
  }
  const cadre = qw.el('iframe', 'qw-document');
  cadre.title = nom || 'Document';
  // A PDF needs the browser's viewer, which a sandbox blocks; other documents run no script.
  if (!type.startsWith('application/pdf')) cadre.setAttribute('sandbox', 'allow-same-origin');
  cadre.src = adresse;
  zone.appendChild(cadre);
  if (defilement && !type.startsWith('application/pdf'))
    cadre.addEventListener('load', () => qw.defiler(() => zone_cadre(cadre), 24), {once: true});
}

montrer();
qw.demarrer({ecran_pause: false});
