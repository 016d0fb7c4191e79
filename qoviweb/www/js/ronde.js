// Rounds page: the pairings of one round, by tabs, with result entry on the current round and the
// hall-screen modes (groups of tables in turn, slow vertical scrolling).
'use strict';

const POUR_TOUS = [
  ['1-0', '1-0'],
  ['X-X', '½-½'],
  ['0-1', '0-1'],
];
const FORFAITS = [
  ['1-F', '1-F'],
  ['F-1', 'F-1'],
  ['F-F', 'F-F'],
];
const AFFICHAGE = {
  'X-X': '½-½'
};
const TOUR_SALLE_MS = 12000;

const etat = {
  tag: qw.param('t'),
  onglet: qw.param('onglet') || 'TOUS',
  voulue: Number.parseInt(qw.param('ronde'), 10) || null,
  vertical: qw.param('defilement') === '1' || qw.reglages.defilement_vertical(),
  donnees: null,
  groupe_salle: 0,
};

function texte_resultat(res) {
  return res ? AFFICHAGE[res] || res : '–';
}

function maj_adresse() {
  const q = {t: etat.tag, onglet: etat.onglet, ronde: etat.voulue};
  if (qw.param('defilement') === '1') q.defilement = '1';
  history.replaceState(null, '', qw.adresse('/ronde.html', q));
}

// Groups of tables_par_onglet games; a group's code is its first and last board ("1-20").
function groupes(parties) {
  const taille = qw.reglages.tables_par_onglet();
  const liste = [];
  for (let i = 0; i < parties.length; i += taille) {
    const g = parties.slice(i, i + taille);
    liste.push({code: `${g[0].table}-${g[g.length - 1].table}`, parties: g});
  }
  return liste;
}

function parties_de_l_onglet(parties) {
  switch (etat.onglet) {
    case 'TOUS':
      return parties;
    case 'NO':
      return parties.filter((p) => !p.res && p.noir);
    case 'OK':
      return parties.filter((p) => p.res);
    case 'DEFIL': {
      const g = groupes(parties);
      return g.length ? g[etat.groupe_salle % g.length].parties : [];
    }
    default: {
      const g = groupes(parties).find((x) => x.code === etat.onglet);
      return g ? g.parties : parties;
    }
  }
}

function afficher_onglets(parties) {
  const liste = [
    {code: 'DEFIL', icone: '▤', libelle: 'Défil'},
    {code: 'TOUS', icone: '☰', libelle: 'Tous'},
    {code: 'NO', icone: '✎', libelle: 'À saisir'},
    {code: 'OK', icone: '✓', libelle: 'Saisis'},
  ];
  const g = groupes(parties);
  if (g.length > 1)
    for (const x of g) liste.push({code: x.code, icone: '▦', libelle: `Tables ${x.code}`});
  qw.onglets(document.getElementById('onglets'), liste, etat.onglet, (code) => {
    etat.onglet = code;
    etat.groupe_salle = 0;
    maj_adresse();
    afficher();
  });
}

function joueur(j, tag) {
  const bloc = qw.arbitre(tag) ? qw.el('button', 'qw-joueur') : qw.el('span', 'qw-joueur');
  if (!j) {
    bloc.appendChild(qw.el('span', 'qw-nom-joueur', 'EXEMPT'));
    return bloc;
  }
  bloc.appendChild(qw.el('span', 'qw-nom-joueur', j.nom));
  const details = [j.classement, `${j.pts} pt`].filter(Boolean).join(' · ');
  bloc.appendChild(qw.el('span', 'qw-detail', details));
  if (bloc.tagName === 'BUTTON') {
    bloc.type = 'button';
    bloc.onclick = () => qw_fiche.ouvrir(tag, j.ref);
  }
  return bloc;
}

function cle_resultat(info, p) {
  return `res:${info.tag}:${info.ronde}:${p.blanc.ref}:${p.noir.ref}`;
}

function saisir_resultat(info, p, res) {
  const corps = {tag: info.tag, ronde: info.ronde, table: p.table, blanc: p.blanc.ref, noir: p.noir.ref, res};
  qw.saisir('/api/resultat', corps, cle_resultat(info, p));
}

function permuter(info, p) {
  if (!confirm(`Permuter les couleurs de la table ${p.table_txt} ? / Swap colours?`)) return;
  const corps = {tag: info.tag, ronde: info.ronde, table: p.table, blanc: p.blanc.ref, noir: p.noir.ref};
  qw.saisir('/api/permuter', corps, `perm:${info.tag}:${info.ronde}:${p.blanc.ref}:${p.noir.ref}`, false);
}

function rangee(boutons, classe) {
  const r = qw.el('div', `qw-boutons ${classe || ''}`);
  for (const [texte, action] of boutons) {
    const b = qw.el('button', '', texte);
    b.type = 'button';
    b.onclick = action;
    r.appendChild(b);
  }
  return r;
}

function carte(info, p, saisie_ouverte) {
  const li = qw.el('li', 'qw-partie');
  li.dataset.table = p.table_txt;
  const tete = qw.el('div', 'qw-partie-tete');
  tete.appendChild(qw.el('span', 'qw-table', p.table_txt || p.table));
  const joueurs = qw.el('div');
  joueurs.appendChild(joueur(p.blanc, info.tag));
  joueurs.appendChild(joueur(p.noir, info.tag));
  tete.appendChild(joueurs);
  const attente = p.blanc && p.noir ? qw.en_attente(cle_resultat(info, p)) : null;
  const resultat = qw.el('span', 'qw-resultat', texte_resultat(attente ? attente.corps.res : p.res));
  if (attente) {
    resultat.classList.add('qw-attente');
    resultat.appendChild(qw.el('span', 'qw-attente-note', 'en attente / pending'));
  }
  tete.appendChild(resultat);
  li.appendChild(tete);
  if (!saisie_ouverte || !p.blanc || !p.noir) return li;
  const arbitre = qw.arbitre(info.tag);
  if (!arbitre && (p.res || attente)) return li;
  li.appendChild(rangee(POUR_TOUS.map(([res, texte]) => [texte, () => saisir_resultat(info, p, res)])));
  if (arbitre) {
    const autres = FORFAITS.map(([res, texte]) => [texte, () => saisir_resultat(info, p, res)]);
    li.appendChild(rangee(autres, 'qw-boutons-arbitre'));
    const effacer = () => {
      if (confirm(`Effacer le résultat de la table ${p.table_txt} ? / Clear the result?`))
        saisir_resultat(info, p, '');
    };
    li.appendChild(
        rangee(
            [
              ['Effacer', effacer],
              ['Permuter', () => permuter(info, p)],
            ],
            'qw-boutons-arbitre',
            ),
    );
  }
  return li;
}

function afficher_navigation(info) {
  document.getElementById('navigation').hidden = info.ronde === 0;
  document.getElementById('ronde').textContent = `Ronde ${info.ronde} / ${info.nbr_rondes}`;
  const aller = (r) => {
    etat.voulue = r === info.en_cours ? null : r;
    maj_adresse();
    qw.recharger();
  };
  const prec = document.getElementById('precedente');
  const suiv = document.getElementById('suivante');
  prec.disabled = info.ronde <= 1;
  suiv.disabled = info.ronde >= info.derniere;
  prec.onclick = () => aller(info.ronde - 1);
  suiv.onclick = () => aller(info.ronde + 1);
}

function afficher() {
  const d = etat.donnees;
  if (!d) return;
  const info = d.info;
  document.getElementById('titre').textContent = info.nom ? `${info.tag} — ${info.nom}` : info.tag;
  document.title = `Rondes ${info.tag}`;
  afficher_navigation(info);
  afficher_onglets(d.data);
  const salle = etat.onglet === 'DEFIL' || etat.vertical;
  document.body.classList.toggle('qw-salle', salle);
  const saisie_ouverte = !salle && info.ronde > 0 && info.ronde === info.en_cours;
  const liste = qw.vider(document.getElementById('parties'));
  const parties = parties_de_l_onglet(d.data).slice().sort((a, b) => a.ord - b.ord || a.num - b.num);
  for (const p of parties) liste.appendChild(carte(info, p, saisie_ouverte));
  const vide = document.getElementById('vide');
  vide.hidden = parties.length > 0;
  vide.textContent =
      info.ronde === 0 ? 'Pas encore de ronde appariée. / No round paired yet.' : 'Aucune partie. / No game.';
}

// Without a tournament in the address: the only one shown, or a choice.
function choisir_tournoi() {
  const tournois = qw.tournois();
  if (tournois.length === 1) {
    etat.tag = tournois[0].tag;
    maj_adresse();
    return false;
  }
  const choix = qw.vider(document.getElementById('choix'));
  choix.hidden = false;
  for (const t of tournois) {
    const a = qw.el('a');
    a.href = qw.adresse('/ronde.html', {t: t.tag, onglet: etat.onglet});
    a.appendChild(qw.el('span', 'qw-nom', t.nom ? `${t.tag} — ${t.nom}` : t.tag));
    const li = qw.el('li');
    li.appendChild(a);
    choix.appendChild(li);
  }
  return true;
}

async function rafraichir() {
  if (!etat.tag && choisir_tournoi()) return;
  const chemin = `/api/ronde/${encodeURIComponent(etat.tag)}`;
  etat.donnees = await qw.api(qw.adresse(chemin, {ronde: etat.voulue}));
  afficher();
}

// Hall screen: the groups of tables in turn.
setInterval(() => {
  if (etat.onglet !== 'DEFIL') return;
  etat.groupe_salle += 1;
  afficher();
}, TOUR_SALLE_MS);

// Slow vertical scrolling of the whole page, one line height a unit of speed.
if (etat.vertical) {
  const ligne = 1.3 * Number.parseFloat(getComputedStyle(document.documentElement).fontSize);
  qw.defiler(() => ({element: document.scrollingElement, hauteur: window.innerHeight}), ligne);
}

qw.demarrer({
  rafraichir,
  concerne: (m) => m.maj === etat.tag && (m.quoi === 'ronde' || m.quoi === 'fichier'),
  attente: afficher,
});
