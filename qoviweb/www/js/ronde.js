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
// A player's first tap only chooses; the same button within this time writes.
const CONFIRMATION_MS = 6000;

const etat = {
  tag: qw.param('t'),
  onglet: qw.param('onglet') || 'TOUS',
  voulue: Number.parseInt(qw.param('ronde'), 10) || null,
  vertical: qw.param('defilement') === '1' || qw.reglages.defilement_vertical(),
  donnees: null,
  groupe_salle: 0,
  filtre: '',
  choix: null,  // a player's first tap: {cle, res, fin}
};

// Names compared without case or accents: "Éric" is found by "eric".
function forme_recherche(texte) {
  return String(texte || '').normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase();
}

// The player this device marked as its own, per tournament.
function moi() {
  return qw.lire_local(`moi-${etat.tag}`);
}

function est_ma_partie(p) {
  const ref = moi();
  return ref !== null && ((p.blanc && p.blanc.ref === ref) || (p.noir && p.noir.ref === ref));
}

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
    {code: 'DEFIL', icone: '▤', libelle: 'Défilement'},
    {code: 'TOUS', icone: '☰', libelle: 'Tous'},
    {code: 'NO', icone: '✎', libelle: 'À saisir'},
    {code: 'OK', icone: '✓', libelle: 'Saisis'},
  ];
  const fixes = liste.length;
  const g = groupes(parties);
  if (g.length > 1)
    for (const x of g) liste.push({code: x.code, icone: '▦', libelle: `Tables ${x.code}`});
  const barre = document.getElementById('onglets');
  qw.onglets(barre, liste, etat.onglet, (code) => {
    etat.onglet = code;
    etat.groupe_salle = 0;
    maj_adresse();
    afficher();
  });
  ranger_onglets(barre, fixes);
  marge_onglets();
}

// Two rows at most, whatever the number of table groups: past two, the groups go on a row of their own
// that scrolls sideways, the chosen one in view. Five rows of 220 boards' groups left a phone's screen
// one game and a half.
function ranger_onglets(barre, fixes) {
  const rangs = new Set([...barre.children].map((o) => o.offsetTop)).size;
  if (rangs <= 2) return;
  const bande = qw.el('div', 'qw-bande-onglets');
  for (const o of [...barre.children].slice(fixes)) bande.appendChild(o);
  barre.appendChild(bande);
  const actif = bande.querySelector('.qw-actif');
  if (actif) bande.scrollLeft = actif.offsetLeft - bande.offsetLeft - (bande.clientWidth - actif.offsetWidth) / 2;
}

// The bar's height varies with the screen: the last games stay above it.
function marge_onglets() {
  const barre = document.getElementById('onglets');
  if (barre) document.body.style.paddingBottom = `calc(${barre.offsetHeight}px + 1.5rem)`;
}
window.addEventListener('resize', () => {
  if (etat.donnees) afficher_onglets(etat.donnees.data);
});

// A player's line: the colour square, the name on one line, rating and points smaller. A referee's tap
// opens the sheet; a player's marks the name as this device's own ("my game" comes first).
function joueur(j, tag, couleur) {
  // A hall screen is read, never touched.
  const salle = document.body.classList.contains('qw-salle');
  const bloc = qw.el(salle ? 'span' : 'button', 'qw-joueur');
  if (!salle) bloc.type = 'button';
  const pion = qw.el('span', `qw-couleur qw-${couleur}`, couleur === 'blancs' ? 'B' : 'N');
  pion.setAttribute('aria-label', couleur === 'blancs' ? 'Blancs / White' : 'Noirs / Black');
  pion.title = couleur === 'blancs' ? 'Blancs / White' : 'Noirs / Black';
  bloc.appendChild(pion);
  if (!j) {
    bloc.appendChild(qw.el('span', 'qw-nom-joueur', 'EXEMPT'));
    if (!salle) bloc.disabled = true;
    return bloc;
  }
  const nom = qw.el('span', 'qw-nom-joueur', j.nom);
  if (moi() === j.ref) nom.classList.add('qw-moi');
  bloc.appendChild(nom);
  const details = [j.classement, `${qw_fiche.points(j.pts)} pt`].filter(Boolean).join(' · ');
  bloc.appendChild(qw.el('span', 'qw-detail', details));
  if (salle) return bloc;
  bloc.onclick = () => {
    if (qw.arbitre(tag)) {
      qw_fiche.ouvrir(tag, j.ref);
      return;
    }
    qw.ecrire_local(`moi-${tag}`, moi() === j.ref ? null : j.ref);
    afficher();
  };
  return bloc;
}

function cle_resultat(info, p) {
  return `res:${info.tag}:${info.ronde}:${p.blanc.ref}:${p.noir.ref}`;
}

function saisir_resultat(info, p, res) {
  etat.choix = null;
  const corps = {tag: info.tag, ronde: info.ronde, table: p.table, blanc: p.blanc.ref, noir: p.noir.ref, res};
  qw.saisir('/api/resultat', corps, cle_resultat(info, p));
}

// A player's tap: the first chooses, the same one again writes; a referee changing an entered
// result is asked first.
function toucher_resultat(info, p, res, texte) {
  const cle = cle_resultat(info, p);
  if (qw.arbitre(info.tag)) {
    if (p.res && p.res !== res &&
        !confirm(`Table ${p.table_txt} : remplacer ${texte_resultat(p.res)} par ${texte} ? / Replace the result?`))
      return;
    saisir_resultat(info, p, res);
    return;
  }
  const choix = etat.choix;
  if (choix && choix.cle === cle && choix.res === res && Date.now() < choix.fin) {
    saisir_resultat(info, p, res);
    return;
  }
  etat.choix = {cle, res, fin: Date.now() + CONFIRMATION_MS};
  afficher();
  setTimeout(() => {
    if (etat.choix && Date.now() >= etat.choix.fin) {
      etat.choix = null;
      afficher();
    }
  }, CONFIRMATION_MS + 50);
}

function permuter(info, p) {
  if (!confirm(`Permuter les couleurs de la table ${p.table_txt} ? / Swap colours?`)) return;
  const corps = {tag: info.tag, ronde: info.ronde, table: p.table, blanc: p.blanc.ref, noir: p.noir.ref};
  qw.saisir('/api/permuter', corps, `perm:${info.tag}:${info.ronde}:${p.blanc.ref}:${p.noir.ref}`, false);
}

// Buttons of [text, action, class] in one row.
function rangee(boutons, classe) {
  const r = qw.el('div', `qw-boutons ${classe || ''}`);
  for (const [texte, action, classe_bouton] of boutons) {
    const b = qw.el('button', classe_bouton || '', texte);
    b.type = 'button';
    b.onclick = action;
    r.appendChild(b);
  }
  return r;
}

function boutons_resultat(info, p, liste) {
  const cle = cle_resultat(info, p);
  return liste.map(([res, texte]) => {
    const choisi = etat.choix && etat.choix.cle === cle && etat.choix.res === res;
    const classe = choisi ? 'qw-a-confirmer' : p.res === res ? 'qw-stocke' : '';
    return [texte, () => toucher_resultat(info, p, res, texte), classe];
  });
}

function carte(info, p, saisie_ouverte) {
  const li = qw.el('li', 'qw-partie');
  li.dataset.table = p.table_txt;
  const tete = qw.el('div', 'qw-partie-tete');
  tete.appendChild(qw.el('span', 'qw-table', p.table_txt || p.table));
  if (est_ma_partie(p)) li.classList.add('qw-ma-partie');
  const joueurs = qw.el('div', 'qw-joueurs-partie');
  joueurs.appendChild(joueur(p.blanc, info.tag, 'blancs'));
  joueurs.appendChild(joueur(p.noir, info.tag, 'noirs'));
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
  li.appendChild(rangee(boutons_resultat(info, p, POUR_TOUS)));
  if (etat.choix && etat.choix.cle === cle_resultat(info, p)) {
    const texte = texte_resultat(etat.choix.res);
    li.appendChild(qw.el('p', 'qw-confirmer', `Touchez encore ${texte} pour confirmer. / Tap ${texte} again to confirm.`));
  }
  if (arbitre) {
    li.appendChild(rangee(boutons_resultat(info, p, FORFAITS), 'qw-boutons-arbitre'));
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
  document.getElementById('recherche').hidden = salle;
  const cherche = salle ? '' : forme_recherche(etat.filtre.trim());
  const trouvee = (p) => !cherche || [p.blanc, p.noir].some((j) => j && forme_recherche(j.nom).includes(cherche));
  // This device's own game first, then the board order.
  const rang = (p) => (salle || !est_ma_partie(p) ? 1 : 0);
  const parties = parties_de_l_onglet(d.data)
                      .filter(trouvee)
                      .sort((a, b) => rang(a) - rang(b) || a.ord - b.ord || a.num - b.num);
  for (const p of parties) liste.appendChild(carte(info, p, saisie_ouverte));
  // The marks are the French initials: "B" would read "Black" to an English speaker.
  document.getElementById('cles-couleurs').hidden = parties.length === 0;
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

document.getElementById('filtre').addEventListener('input', (ev) => {
  etat.filtre = ev.target.value;
  afficher();
});

qw.demarrer({
  rafraichir,
  concerne: (m) => m.maj === etat.tag && (m.quoi === 'ronde' || m.quoi === 'fichier'),
  attente: afficher,
});
