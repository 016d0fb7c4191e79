// Photo slideshow: the album's list is read again at each pass, so photos added to the folder join
// and removed ones leave.
'use strict';

const album = {
  id: qw.param('id'),
  duree: Math.max(1, Number.parseInt(qw.param('duree'), 10) || 8),
  aleatoire: qw.param('aleatoire') === '1',
  legende: qw.param('legende') === '1',
};

function attendre(ms) {
  return new Promise((r) => setTimeout(r, ms));
}

function melanger(liste) {
  for (let i = liste.length - 1; i > 0; i -= 1) {
    const j = Math.floor(Math.random() * (i + 1));
    [liste[i], liste[j]] = [liste[j], liste[i]];
  }
  return liste;
}

function vide(texte) {
  document.getElementById('photo').hidden = true;
  document.getElementById('legende').hidden = true;
  const v = document.getElementById('vide');
  v.textContent = texte;
  v.hidden = false;
}

// The next photo is loaded before it replaces the current one.
function charger(url) {
  return new Promise((resoudre) => {
    const img = new Image();
    img.onload = () => resoudre(true);
    img.onerror = () => resoudre(false);
    img.src = url;
  });
}

async function montrer(photo) {
  if (typeof photo.url !== 'string' || !photo.url.startsWith('/album/')) return false;
  if (!(await charger(photo.url))) return false;
  const img = document.getElementById('photo');
  img.src = photo.url;
  img.alt = photo.nom;
  img.hidden = false;
  document.getElementById('vide').hidden = true;
  const legende = document.getElementById('legende');
  legende.textContent = photo.nom;
  legende.hidden = !album.legende;
  await attendre(album.duree * 1000);
  return true;
}

async function passe() {
  let d;
  try {
    d = await qw.api(`/api/album/${encodeURIComponent(album.id || '')}`);
  } catch (e) {
    vide(e.message);
    await attendre(10000);
    return;
  }
  document.title = d.nom;
  const photos = album.aleatoire ? melanger(d.photos.slice()) : d.photos;
  let montrees = 0;
  for (const photo of photos)
    if (await montrer(photo)) montrees += 1;
  if (!montrees) {
    vide('Aucune photo. / No photo.');
    await attendre(album.duree * 1000);
  }
}

async function diaporama() {
  for (;;) await passe();
}

if (/^[0-9]+$/.test(album.id || ''))
  diaporama();
else
  vide('Album inconnu. / Unknown album.');
qw.demarrer({ecran_pause: false});
