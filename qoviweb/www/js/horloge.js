// Clock: the server group's shared time, so that every screen of the venue shows the same second.
'use strict';

const SYNCHRO_MS = 30000;
let decalage = 0;

// The group clock from /ping, corrected by half the round trip.
async function synchroniser() {
  try {
    const avant = Date.now();
    const r = await fetch('/ping', {cache: 'no-store', credentials: 'same-origin'});
    const d = await r.json();
    const apres = Date.now();
    if (Number.isFinite(d.heure)) decalage = d.heure + (apres - avant) / 2 - apres;
    document.getElementById('evenement').textContent = d.evenement || '';
  } catch (e) {
    // The last offset stays: the clock keeps running on the device's own time.
  }
}

function deux(n) {
  return String(n).padStart(2, '0');
}

function tic() {
  const t = new Date(Date.now() + decalage);
  document.getElementById('heure').textContent =
      `${deux(t.getHours())}:${deux(t.getMinutes())}:${deux(t.getSeconds())}`;
  setTimeout(tic, 1000 - ((Date.now() + decalage) % 1000) + 5);
}

synchroniser().then(tic);
setInterval(synchroniser, SYNCHRO_MS);
qw.demarrer({ecran_pause: false});
