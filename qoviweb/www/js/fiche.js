// A player's sheet for the referee: rounds, registration details, absences of coming rounds and the
// comment. Opened over the rounds and check-in pages.
'use strict';

const qw_fiche = (() => {
  const STATUTS = [
    ['present', 'Présent'],
    ['absent', 'Absent'],
    ['joker_demi', 'Joker ½'],
    ['joker_1', 'Joker 1'],
  ];
  let ouverte = null;

  // Points as the editions write them: 4½, ½, 4.
  function points(p) {
    if (typeof p !== 'number') return p;
    const entier = Math.floor(p);
    const demi = p - entier >= 0.5;
    return entier === 0 && demi ? '½' : `${entier}${demi ? '½' : ''}`;
  }

  function fermer() {
    if (ouverte) ouverte.remove();
    ouverte = null;
  }

  function bouton(texte, action, classe) {
    const b = qw.el('button', classe || '', texte);
    b.type = 'button';
    b.onclick = action;
    return b;
  }

  function ligne_ronde(tag, ref, r) {
    const tr = qw.el('tr');
    tr.appendChild(qw.el('td', '', r.ronde));
    tr.appendChild(qw.el('td', '', r.couleur));
    tr.appendChild(qw.el('td', '', [r.adversaire, r.classement].filter(Boolean).join(' ')));
    tr.appendChild(qw.el('td', '', r.res));
    tr.appendChild(qw.el('td', '', points(r.pts)));
    const statut = qw.el('td');
    if (r.modifiable) {
      const choix = qw.el('div', 'qw-statuts');
      for (const [code, texte] of STATUTS) {
        const b = bouton(texte, () => absence(tag, ref, r.ronde, code), r.statut === code ? 'qw-actif' : '');
        choix.appendChild(b);
      }
      statut.appendChild(choix);
    } else {
      statut.textContent = r.statut && r.statut !== 'present' ? r.statut : '';
    }
    tr.appendChild(statut);
    return tr;
  }

  function absence(tag, ref, ronde, statut) {
    qw.saisir('/api/absence', {tag, ref, ronde, statut}, `abs:${tag}:${ref}:${ronde}`)
        .then(() => ouvrir(tag, ref));
  }

  function construire(tag, ref, d) {
    const f = qw.el('div', 'qw-fiche');
    f.setAttribute('role', 'dialog');
    const tete = qw.el('header', 'qw-entete');
    tete.appendChild(bouton('✕', fermer));
    tete.appendChild(qw.el('h1', '', d.joueur.nom));
    f.appendChild(tete);
    const corps = qw.el('div', 'qw-contenu');
    const j = d.joueur;
    corps.appendChild(
        qw.el('p', '', [j.classement, `${points(j.pts)} pt`, `ronde ${j.derniere} / ${j.nbr_rondes}`].join(' · ')));
    const ins = d.inscription;
    const infos = [ins.adresse, ins.cp, ins.tel, ins.email, ins.regle].filter(Boolean).join(' · ');
    if (infos) corps.appendChild(qw.el('p', 'qw-note', infos));
    const table = qw.el('table');
    const entete = qw.el('tr');
    for (const t of ['R', 'C', 'Adversaire', 'Rés', 'Pts', 'Statut']) entete.appendChild(qw.el('th', '', t));
    table.appendChild(entete);
    for (const r of d.rondes) table.appendChild(ligne_ronde(tag, ref, r));
    corps.appendChild(table);
    if (j.derniere < j.nbr_rondes) {
      const fin = qw.el('div', 'qw-ligne-formulaire');
      fin.appendChild(bouton('Abandon', () => absence(tag, ref, 0, 'abandon')));
      fin.appendChild(bouton('Retour', () => absence(tag, ref, 0, 'retour')));
      corps.appendChild(fin);
    }
    const commentaire = qw.el('textarea');
    commentaire.value = ins.commentaire;
    commentaire.maxLength = 255;
    commentaire.setAttribute('aria-label', 'Commentaire');
    corps.appendChild(qw.el('h2', '', 'Commentaire / Comment'));
    corps.appendChild(commentaire);
    corps.appendChild(
        bouton(
            'Enregistrer',
            () => qw.saisir(
                '/api/commentaire', {tag, ref, commentaire: commentaire.value}, `com:${tag}:${ref}`),
            'qw-principal',
            ),
    );
    f.appendChild(corps);
    return f;
  }

  async function ouvrir(tag, ref) {
    try {
      const d = await qw.api(`/api/joueur/${encodeURIComponent(tag)}/${encodeURIComponent(ref)}`);
      const f = construire(tag, ref, d);
      fermer();
      ouverte = f;
      document.body.appendChild(f);
    } catch (e) {
      qw.echec_lecture(e);
    }
  }

  return {ouvrir, fermer, points};
})();
