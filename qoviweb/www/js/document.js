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

// Slow scrolling of a framed page, back to the top after a stop at the bottom.
function defiler(cadre) {
  const fenetre = cadre.contentWindow;
  let reste = 0;
  let avant = performance.now();
  let arret = avant + 3000;
  const pas = (t) => {
    const dt = (t - avant) / 1000;
    avant = t;
    const doc = fenetre && fenetre.document && fenetre.document.scrollingElement;
    if (doc && t >= arret) {
      reste += qw.reglages.vitesse() * 24 * dt;
      const px = Math.floor(reste);
      reste -= px;
      if (px) doc.scrollTop += px;
      if (doc.scrollTop + fenetre.innerHeight >= doc.scrollHeight - 2) {
        arret = t + 6000;
        setTimeout(() => (doc.scrollTop = 0), 3000);
      }
    }
    requestAnimationFrame(pas);
  };
  requestAnimationFrame(pas);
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
    cadre.addEventListener('load', () => defiler(cadre), {once: true});
}

montrer();
qw.demarrer({ecran_pause: false});
