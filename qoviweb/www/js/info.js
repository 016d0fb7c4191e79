// Information page: this device's name and local display settings, its id and the servers.
'use strict';

const NOMBRES = {
  'reglage-tables_par_onglet': Number.parseInt,
  'reglage-rafraichissement': Number.parseInt,
  'defilement-vitesse': Number.parseFloat
};
const CHOIX = ['libelles-onglets', 'defilement-vertical'];

function remplir_formulaire() {
  document.getElementById('nom-appareil').value = qw.reglages.nom_appareil();
  for (const cle of Object.keys(NOMBRES)) {
    const v = qw.lire_local(cle);
    document.getElementById(cle).value = typeof v === 'number' ? v : '';
  }
  for (const cle of CHOIX) {
    const v = qw.lire_local(cle);
    document.getElementById(cle).value = typeof v === 'boolean' ? String(v) : '';
  }
}

function afficher() {
  const config = qw.config();
  document.getElementById('evenement').textContent = config.evenement;
  document.getElementById('client').textContent = config.client;
  document.getElementById('version').textContent = config.params.prg;
  const masques = new Set(qw.reglages.tournois_masques());
  const zone = qw.vider(document.getElementById('tournois'));
  for (const t of config.tournois) {
    const label = qw.el('label', 'qw-ligne-formulaire');
    const c = qw.el('input');
    c.type = 'checkbox';
    c.value = t.tag;
    c.checked = !masques.has(t.tag);
    label.appendChild(c);
    label.appendChild(qw.el('span', '', t.nom ? `${t.tag} — ${t.nom}` : t.tag));
    zone.appendChild(label);
  }
  const membres = qw.vider(document.getElementById('membres'));
  for (const m of config.membres || []) {
    const a = qw.el('a');
    if (/^https?:\/\//.test(m.adresse)) a.href = m.adresse;
    a.appendChild(qw.el('span', 'qw-nom', `${m.nom} — ${m.adresse}`));
    const li = qw.el('li');
    li.appendChild(a);
    membres.appendChild(li);
  }
}

function enregistrer() {
  const nom = document.getElementById('nom-appareil').value.trim();
  qw.ecrire_local('nom-appareil', nom || null);
  for (const [cle, lire] of Object.entries(NOMBRES)) {
    const v = lire(document.getElementById(cle).value);
    qw.ecrire_local(cle, Number.isFinite(v) ? v : null);
  }
  for (const cle of CHOIX) {
    const v = document.getElementById(cle).value;
    qw.ecrire_local(cle, v === '' ? null : v === 'true');
  }
  const masques =
      [...document.querySelectorAll('#tournois input')].filter((c) => !c.checked).map((c) => c.value);
  qw.ecrire_local('tournois-masques', masques.length ? masques : null);
  location.reload();
}

document.getElementById('enregistrer').addEventListener('click', enregistrer);
remplir_formulaire();
qw.demarrer({rafraichir: async () => afficher()});
