// Check-in page: the players of one tournament or of all; a tap checks a player in, and a second tap
// on the same row is needed to check one out, so that a stray tap cannot make a present player absent.
'use strict';

// The first tap on a checked-in row only chooses; the same row again within this time un-checks.
const CONFIRMATION_MS = 6000;

const ABSENCES = {
  absent: 'absent',
  joker_demi: 'joker ½',
  joker_1: 'joker 1',
  abandon: 'abandon'
};

const etat = {
  tag: qw.param('t'),
  onglet: qw.param('onglet') || 'TOUS',
  joueurs: [],
  absents: [],
  retrait: null,  // the first tap on a checked-in row: {cle, fin}
};

function cle(j) {
  return `pointage:${j.trn}:${j.ref}`;
}

// What the page shows: the pending entry while there is one, else the server's state.
function pointe(j) {
  const attente = qw.en_attente(cle(j));
  return attente ? attente.corps.pointe : j.pointe;
}

function du_tableau(j) {
  if (etat.tag && j.trn !== etat.tag) return false;
  if (qw.reglages.tournois_masques().includes(j.trn)) return false;
  switch (etat.onglet) {
    case 'NO':
      return !pointe(j);
    case 'OK':
      return pointe(j);
    case 'ABS':
      return !!j.absence;
    default:
      return true;
  }
}

function correspond(j, texte) {
  if (!texte) return true;
  return `${j.nom} ${j.prenom} ${j.club} ${j.nr_ffe}`.toLowerCase().includes(texte);
}

function ligne(j) {
  const li = qw.el('li', 'qw-ligne-joueur');
  const b = qw.el('button', 'qw-pointage');
  b.type = 'button';
  const oui = pointe(j);
  const attente = qw.en_attente(cle(j));
  b.classList.toggle('qw-pointe', oui);
  b.setAttribute('aria-pressed', oui ? 'true' : 'false');
  b.dataset.ref = j.ref;
  b.dataset.tag = j.trn;
  b.appendChild(qw.el('span', 'qw-case', oui ? '☑' : '☐'));
  const nom = qw.el('span', 'qw-nom');
  nom.appendChild(qw.el('span', 'qw-nom-joueur', `${j.nom} ${j.prenom}`.trim()));
  const details = [j.titre, j.classement ? `${j.classement}` : '', j.club, etat.tag ? '' : j.trn];
  if (j.absence) details.push(`${ABSENCES[j.absence.statut] || j.absence.statut} R${j.absence.ronde}`);
  nom.appendChild(qw.el('span', 'qw-detail', details.filter(Boolean).join(' · ')));
  if (attente) nom.appendChild(qw.el('span', 'qw-attente qw-attente-note', 'en attente / pending'));
  b.appendChild(nom);
  if (j.pause) {
    li.classList.add('qw-ligne-pause');
    b.disabled = true;
    nom.appendChild(qw.el('span', 'qw-attente-note', 'tournoi en pause / tournament paused'));
  } else {
    b.onclick = () => toucher(j, oui);
  }
  if (a_confirmer(j)) {
    b.classList.add('qw-a-confirmer');
    nom.appendChild(qw.el('span', 'qw-confirmer', 'Touchez encore pour dépointer. / Tap again to un-check.'));
  }
  li.appendChild(b);
  if (qw.arbitre(j.trn)) {
    const f = qw.el('button', '', 'Fiche');
    f.type = 'button';
    f.setAttribute('aria-label', 'Fiche');
    f.onclick = () => qw_fiche.ouvrir(j.trn, j.ref);
    li.appendChild(f);
  }
  return li;
}

function a_confirmer(j) {
  return !!etat.retrait && etat.retrait.cle === cle(j) && Date.now() < etat.retrait.fin;
}

function toucher(j, oui) {
  if (!oui || a_confirmer(j)) {
    etat.retrait = null;
    qw.saisir('/api/pointage', {tag: j.trn, ref: j.ref, pointe: !oui}, cle(j));
    return;
  }
  etat.retrait = {cle: cle(j), fin: Date.now() + CONFIRMATION_MS};
  afficher();
  setTimeout(() => {
    if (etat.retrait && Date.now() >= etat.retrait.fin) {
      etat.retrait = null;
      afficher();
    }
  }, CONFIRMATION_MS + 50);
}

function afficher() {
  const texte = document.getElementById('recherche').value.trim().toLowerCase();
  const liste = qw.vider(document.getElementById('joueurs'));
  const choisis = etat.joueurs.filter((j) => du_tableau(j) && correspond(j, texte));
  choisis.sort((a, b) => `${a.nom} ${a.prenom}`.localeCompare(`${b.nom} ${b.prenom}`, 'fr'));
  for (const j of choisis) liste.appendChild(ligne(j));
  const tous = etat.joueurs.filter((j) => !etat.tag || j.trn === etat.tag);
  const pointes = tous.filter(pointe).length;
  document.getElementById('compte').textContent = `${pointes} / ${tous.length} pointés / checked in`;
  const absents = document.getElementById('absents');
  absents.hidden = etat.absents.length === 0;
  absents.textContent = `Serveurs injoignables / unreachable: ${etat.absents.join(', ')}`;
  document.getElementById('titre').textContent = etat.tag ? `Pointage ${etat.tag}` : 'Pointage';
  qw.onglets(
      document.getElementById('onglets'),
      [
        {code: 'TOUS', icone: '☰', libelle: 'Tous'},
        {code: 'NO', icone: '☐', libelle: 'Non pointés'},
        {code: 'OK', icone: '☑', libelle: 'Pointés'},
        {code: 'ABS', icone: '⊘', libelle: 'Absents'},
      ],
      etat.onglet,
      (code) => {
        etat.onglet = code;
        history.replaceState(null, '', qw.adresse('/pointage.html', {t: etat.tag, onglet: code}));
        afficher();
      },
  );
}

async function rafraichir() {
  const d = await qw.api('/api/joueurs');
  etat.joueurs = d.data;
  etat.absents = d.absents || [];
  afficher();
}

document.getElementById('recherche').addEventListener('input', afficher);

qw.demarrer({
  rafraichir,
  concerne: (m) => m.quoi === 'joueurs' || m.quoi === 'fichier',
  attente: afficher,
});
