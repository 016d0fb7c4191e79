// Home page: the event's tournaments, the other pages and the referee login.
'use strict';

function afficher_tournois() {
  const config = qw.config();
  document.getElementById('evenement').textContent = config.evenement || 'qoviweb';
  document.title = config.evenement || 'qoviweb';
  const liste = qw.vider(document.getElementById('tournois'));
  const tournois = qw.tournois();
  document.getElementById('aucun').hidden = tournois.length > 0;
  for (const t of tournois) {
    const lien = qw.el('a');
    lien.href = qw.adresse('/ronde.html', {t: t.tag, onglet: 'TOUS'});
    if (/^#[0-9a-fA-F]{6}$/.test(t.couleur)) lien.style.borderLeftColor = t.couleur;
    lien.appendChild(qw.el('span', 'qw-nom', t.nom ? `${t.tag} — ${t.nom}` : t.tag));
    if (t.pause) lien.appendChild(qw.el('span', 'qw-badge qw-badge-pause', 'en pause'));
    if (t.indisponible) lien.appendChild(qw.el('span', 'qw-badge', 'injoignable'));
    if (t.illisible) lien.appendChild(qw.el('span', 'qw-badge qw-badge-illisible', 'illisible'));
    if (t.arbitre) lien.appendChild(qw.el('span', 'qw-badge qw-badge-arbitre', 'arbitre'));
    const li = qw.el('li');
    li.appendChild(lien);
    liste.appendChild(li);
  }
  const protege = config.tournois.some((t) => t.protege);
  const arbitre = config.tournois.some((t) => t.arbitre);
  document.getElementById('arbitrage').hidden = !protege && !arbitre;
  document.getElementById('connexion').hidden = arbitre;
  document.getElementById('connecte').hidden = !arbitre;
}

document.getElementById('connexion').addEventListener('submit', async (ev) => {
  ev.preventDefault();
  const champ = document.getElementById('mot_de_passe');
  try {
    await qw.connexion(champ.value);
    champ.value = '';
  } catch (e) {
    qw.echec_lecture(e);
  }
});

document.getElementById('deconnexion').addEventListener('click', async () => {
  try {
    await qw.deconnexion();
  } catch (e) {
    qw.echec_lecture(e);
  }
});

qw.demarrer({rafraichir: async () => afficher_tournois(), concerne: (m) => m.quoi === 'fichier'});
