// Shared script of the device pages: configuration and local settings, requests, refresh timer,
// WebSocket notices and pilot orders, error bar, banner, pause screen and the entries kept until the
// server answers. Server data always goes into the page as text, never as HTML.
'use strict';

const qw = (() => {
  // Local-storage keys that the companion's devices tab may set remotely.
  const REGLAGES_DISTANTS = [
    'nom-appareil',
    'reglage-tables_par_onglet',
    'reglage-rafraichissement',
    'libelles-onglets',
    'defilement-vertical',
    'defilement-vitesse',
    'tournois-masques',
  ];
  const CLE_ATTENTE = 'saisies-en-attente';
  const RELANCE_MS = 1500;
  const DELAI_REQUETE_MS = 15000;
  // An entry whose page has not touched it for this long is taken over by the next page loaded;
  // longer than one request can last, so that a live page never loses its entry to another.
  const ABANDON_MS = 2 * DELAI_REQUETE_MS;
  const HORS_LIGNE =
      'Serveur injoignable : nouvel essai dans un instant. / Server unreachable: retrying shortly.';
  const PAUSE_SERVEUR = 'Serveur en pause : réessayez plus tard. / Server paused: try again later.';
  const REPONSE_PERDUE =
      'Réponse perdue : vérifiez la partie avant de recommencer. / Answer lost: check the game before trying again.';

  const instance = `${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 10)}`;
  let config = null;
  let page = {};
  let minuterie = null;
  let socket = null;
  let notice_en_cours = null;
  const attente = [];
  const repris = new Set();  // ids of entries taken over from a page that is gone
  let envoi_en_cours = false;

  // --- Small DOM helpers ---

  function el(balise, classe, texte) {
    const e = document.createElement(balise);
    if (classe) e.className = classe;
    if (texte !== undefined && texte !== null) e.textContent = String(texte);
    return e;
  }

  function vider(e) {
    while (e.firstChild) e.removeChild(e.firstChild);
    return e;
  }

  function param(nom) {
    return new URLSearchParams(location.search).get(nom);
  }

  function adresse(chemin, parametres) {
    const q = new URLSearchParams();
    for (const [cle, valeur] of Object.entries(parametres))
      if (valeur !== null && valeur !== undefined && valeur !== '') q.set(cle, valeur);
    const texte = q.toString();
    return texte ? `${chemin}?${texte}` : chemin;
  }

  // --- Local settings ---

  function lire_local(cle) {
    try {
      const v = localStorage.getItem(cle);
      return v === null ? null : JSON.parse(v);
    } catch (e) {
      return null;
    }
  }

  function ecrire_local(cle, valeur) {
    try {
      if (valeur === null || valeur === undefined)
        localStorage.removeItem(cle);
      else
        localStorage.setItem(cle, JSON.stringify(valeur));
    } catch (e) {
      // Private browsing: the setting lasts for this page only.
    }
  }

  function entier_local(cle, min, max) {
    const v = lire_local(cle);
    return Number.isInteger(v) && v >= min && v <= max ? v : null;
  }

  const reglages = {
    nom_appareil: () => {
      const v = lire_local('nom-appareil');
      return typeof v === 'string' ? v : '';
    },
    tables_par_onglet: () =>
        entier_local('reglage-tables_par_onglet', 1, 500) ?? (config ? config.tables_par_onglet : 20),
    rafraichissement: () => entier_local('reglage-rafraichissement', 5, 3600) ??
        Math.max(5, config ? config.rafraichissement : 20),
    libelles_onglets: () => {
      const v = lire_local('libelles-onglets');
      return typeof v === 'boolean' ? v : config ? config.libelles_onglets !== false : true;
    },
    defilement_vertical: () => lire_local('defilement-vertical') === true,
    vitesse: () => {
      const v = lire_local('defilement-vitesse');
      return typeof v === 'number' && v >= 0.2 && v <= 10 ? v : 2;
    },
    tournois_masques: () => {
      const v = lire_local('tournois-masques');
      return Array.isArray(v) ? v.filter((t) => typeof t === 'string') : [];
    },
  };

  function appliquer_reglages(r) {
    for (const cle of REGLAGES_DISTANTS)
      if (Object.prototype.hasOwnProperty.call(r, cle)) ecrire_local(cle, r[cle]);
  }

  // --- Requests ---

  class ErreurApi extends Error {
    constructor(message, statut, reessayer, pause) {
      super(message);
      this.statut = statut;
      this.reessayer = reessayer;
      this.pause = pause;
    }
  }

  function entetes() {
    return {
      'X-Qoviweb-Appareil': encodeURIComponent(reglages.nom_appareil()),
      'X-Qoviweb-Page': encodeURIComponent(location.pathname + location.search),
    };
  }

  // The server's bilingual text: "erreur" of a JSON reply, or a short plain-text reply (404 of a
  // document or album no longer held).
  function message_d_erreur(reponse, donnees, texte) {
    if (donnees && typeof donnees.erreur === 'string') return donnees.erreur;
    const type = reponse.headers.get('Content-Type') || '';
    if (type.startsWith('text/plain') && texte.trim() && texte.length < 300) return texte.trim();
    return `Erreur ${reponse.status} du serveur. / Server error ${reponse.status}.`;
  }

  async function api(chemin, corps) {
    const options = {method: 'GET', headers: entetes(), credentials: 'same-origin', cache: 'no-cache'};
    if (corps !== undefined) {
      options.method = 'POST';
      options.headers['Content-Type'] = 'application/json';
      options.body = JSON.stringify(corps);
    }
    const abandon = new AbortController();
    const chrono = setTimeout(() => abandon.abort(), DELAI_REQUETE_MS);
    options.signal = abandon.signal;
    let reponse;
    let corps_texte = '';
    try {
      reponse = await fetch(chemin, options);
      corps_texte = await reponse.text();
    } catch (e) {
      throw new ErreurApi(HORS_LIGNE, 0, true, false);
    } finally {
      clearTimeout(chrono);
    }
    let donnees = null;
    try {
      donnees = JSON.parse(corps_texte);
    } catch (e) {
      donnees = null;
    }
    if (reponse.ok && donnees !== null) return donnees;
    const texte = message_d_erreur(reponse, donnees, corps_texte);
    const reessayer = reponse.status === 503 && !!(donnees && donnees.reessayer);
    throw new ErreurApi(texte, reponse.status, reessayer, reessayer && !!donnees.pause);
  }

  // --- Error bar, connection note, banner and pause screen ---

  function zone(classe, parent = document.body, avant = true) {
    let e = document.querySelector(`.${classe.split(' ').join('.')}`);
    if (!e) {
      e = el('div', classe);
      if (avant)
        parent.insertBefore(e, parent.firstChild);
      else
        parent.appendChild(e);
    }
    return e;
  }

  let chrono_erreur = null;
  function erreur(texte) {
    const barre = zone('qw-erreur', document.body, false);
    barre.textContent = texte;
    barre.setAttribute('role', 'alert');
    barre.hidden = false;
    barre.onclick = () => (barre.hidden = true);
    clearTimeout(chrono_erreur);
    chrono_erreur = setTimeout(() => (barre.hidden = true), 8000);
  }

  // A write taken whose trace could not be kept (the entry journal): the arbiter must act, so it
  // stays until tapped, one line per answer or notice that carried it.
  function avertir(texte) {
    const zone_avertissement = zone('qw-avertissement', document.body, false);
    zone_avertissement.setAttribute('role', 'alert');
    zone_avertissement.appendChild(el('div', 'qw-message', texte));
    zone_avertissement.hidden = false;
    zone_avertissement.onclick = () => {
      vider(zone_avertissement);
      zone_avertissement.hidden = true;
    };
  }

  function effacer_erreur() {
    const barre = document.querySelector('.qw-erreur');
    if (barre) barre.hidden = true;
    clearTimeout(chrono_erreur);
  }

  function etat_connexion(texte) {
    const note = zone('qw-connexion', document.body, false);
    note.textContent = texte || '';
    note.hidden = !texte;
  }

  function annonce(texte) {
    const bandeau = zone('qw-annonce');
    bandeau.textContent = texte || '';
    bandeau.hidden = !texte;
  }

  // A notice over every page while the server gives it.
  function bandeau(classe, texte) {
    const b = zone(classe);
    b.setAttribute('role', 'status');
    b.textContent = texte || '';
    b.hidden = !texte;
  }

  // The tournaments whose file the server cannot read now: the others are served.
  function tournois_illisibles(tournois) {
    bandeau('qw-illisibles', tournois.filter((t) => typeof t.illisible === 'string' && t.illisible)
      .map((t) => t.illisible).join('\n'));
  }

  function pause(texte) {
    const ecran = zone('qw-pause qw-ecran-pause', document.body, false);
    vider(ecran);
    if (texte) {
      ecran.appendChild(el('div', 'qw-pause-icone'));
      ecran.appendChild(el('div', 'qw-message', texte));
    }
    ecran.hidden = !texte;
  }

  // A read that failed: a pause shows the pause screen, a passing unavailability a discreet note,
  // anything else the error bar.
  function echec_lecture(e) {
    if (!(e instanceof ErreurApi)) {
      console.error(e);
      erreur(String(e));
    } else if (e.pause)
      pause(e.message);
    else if (e.reessayer)
      etat_connexion(e.message);
    else
      erreur(e.message);
  }

  // --- Configuration, refresh and notices ---

  function tournois() {
    const masques = new Set(reglages.tournois_masques());
    return (config ? config.tournois : []).filter((t) => !masques.has(t.tag));
  }

  function tournoi(tag) {
    return (config ? config.tournois : []).find((t) => t.tag === tag) || null;
  }

  function arbitre(tag) {
    const t = tournoi(tag);
    return !!(t && t.arbitre);
  }

  // A pilot order: only an address of this server is followed.
  function aller(url) {
    const cible = new URL(url, location.href);
    if (cible.origin !== location.origin) return false;
    location.assign(cible.pathname + cible.search);
    return true;
  }

  function livrer(ordre) {
    if (ordre.reglages && typeof ordre.reglages === 'object') appliquer_reglages(ordre.reglages);
    if (typeof ordre.aller === 'string' && aller(ordre.aller)) return true;
    if (ordre.reglages) {
      location.reload();
      return true;
    }
    return false;
  }

  async function charger_config() {
    config = await api('/api/config');
    if (livrer(config)) return false;
    annonce(config.annonce);
    tournois_illisibles(config.tournois);
    // A copy of a group member's folder: nothing is written here until the arbiter chose.
    bandeau('qw-copie', typeof config.copie === 'string' ? config.copie : '');
    document.documentElement.dataset.arbitre = config.tournois.some((t) => t.arbitre) ? '1' : '0';
    // Lifted by the next read that succeeds (rafraichir_page), like a tournament's pause.
    if (config.pause && page.ecran_pause !== false) pause(PAUSE_SERVEUR);
    return true;
  }

  // The page's own data; a read that succeeds lifts the pause screen of a tournament pause.
  async function rafraichir_page() {
    if (config.pause && page.ecran_pause !== false) return;
    if (page.rafraichir) await page.rafraichir();
    if (page.ecran_pause !== false) pause(null);
    etat_connexion(null);
  }

  async function recharger() {
    try {
      if (!(await charger_config())) return;
      ouvrir_socket();
      await rafraichir_page();
    } catch (e) {
      echec_lecture(e);
    }
    programmer();
  }

  function programmer() {
    clearTimeout(minuterie);
    minuterie = setTimeout(recharger, reglages.rafraichissement() * 1000);
  }

  function ouvrir_socket() {
    if (!config || !config.websocket || socket) return;
    const schema = location.protocol === 'https:' ? 'wss:' : 'ws:';
    socket = new WebSocket(`${schema}//${location.host}/ws`);
    socket.onmessage = (m) => {
      let message;
      try {
        message = JSON.parse(m.data);
      } catch (e) {
        return;
      }
      if (message && typeof message === 'object') recevoir(message);
    };
    socket.onclose = () => {
      socket = null;
      setTimeout(ouvrir_socket, 3000);
    };
  }

  function recevoir(message) {
    if (livrer(message)) return;
    // Sent to referees only: another device's write whose journal line could not be written.
    if (message.quoi === 'journal') {
      if (typeof message.avertissement === 'string' && message.avertissement) avertir(message.avertissement);
      return;
    }
    if (message.quoi === 'arbitre' || message.quoi === 'annonce') {
      recharger();
      return;
    }
    const concerne = page.concerne ? page.concerne(message) : false;
    if (!concerne || !page.rafraichir) return;
    // Notices come in bursts (one per write): one re-read covers them.
    clearTimeout(notice_en_cours);
    notice_en_cours = setTimeout(() => rafraichir_page().catch(echec_lecture), 150);
  }

  // options: rafraichir (async, re-reads the page's data), concerne (notice → whether to re-read),
  // attente (called when pending entries change), ecran_pause (false: the page ignores a server pause).
  async function demarrer(options = {}) {
    page = options;
    reprendre_attente();
    await recharger();
    vider_attente();
  }

  // --- Entries kept until the server answers ---

  function lire_attente_stockee() {
    const v = lire_local(CLE_ATTENTE);
    return Array.isArray(v) ?
        v.filter((s) => s && typeof s.chemin === 'string' && s.chemin.startsWith('/api/') && s.corps) :
        [];
  }

  // Other pages of this browser keep their own entries in the same list: only ours are replaced.
  function sauver_attente() {
    const autres = lire_attente_stockee().filter((s) => s.instance !== instance && !repris.has(s.id));
    const miennes = attente.map((s) => ({
                                  id: s.id,
                                  cle: s.cle,
                                  chemin: s.chemin,
                                  corps: s.corps,
                                  rejouable: s.rejouable !== false,
                                  instance,
                                  vu: Date.now(),
                                  message: s.message || '',
                                }));
    ecrire_local(CLE_ATTENTE, autres.concat(miennes));
  }

  // Entries left by a page that is gone (reloaded, closed) are taken over; one that must not be
  // written twice may have left before its page went, so it is dropped with a warning.
  function reprendre_attente() {
    const maintenant = Date.now();
    let perdue = false;
    for (const s of lire_attente_stockee())
      if (s.instance !== instance && !(maintenant - s.vu < ABANDON_MS) && !repris.has(s.id)) {
        repris.add(s.id);
        if (s.rejouable === false)
          perdue = true;
        else
          attente.push({...s, fins: []});
      }
    sauver_attente();
    if (perdue) erreur(REPONSE_PERDUE);
  }

  function signaler_attente() {
    sauver_attente();
    if (page.attente) page.attente();
  }

  // Sends an entry; it stays pending (and is sent again) while the server answers 503 "reessayer" or
  // cannot be reached. A newer entry for the same `cle` not yet on its way replaces the older one.
  // The promise settles once the server has answered: true when the entry was taken. An entry that
  // is not `rejouable` (it would undo itself if written twice, as a colour swap) is not sent again
  // when its request got no answer at all, since the server may have written it.
  function saisir(chemin, corps, cle, rejouable = true) {
    let s = attente.find((a) => a.cle === cle && !a.en_vol);
    if (s)
      s.corps = corps;
    else {
      s = {id: `${instance}-${Date.now()}-${Math.random()}`, cle, chemin, corps, rejouable, fins: []};
      attente.push(s);
    }
    const fin = new Promise((resoudre) => (s.fins = (s.fins || []).concat(resoudre)));
    signaler_attente();
    vider_attente();
    return fin;
  }

  function en_attente(cle) {
    return attente.find((s) => s.cle === cle) || null;
  }

  async function envoyer_une(s) {
    s.en_vol = true;
    try {
      const reponse = await api(s.chemin, s.corps);
      if (reponse && typeof reponse.avertissement === 'string' && reponse.avertissement)
        avertir(reponse.avertissement);
      retirer(s, true);
      return true;
    } catch (e) {
      s.en_vol = false;
      if (!(e instanceof ErreurApi)) throw e;
      if (!e.reessayer || (e.statut === 0 && s.rejouable === false)) {
        retirer(s, false);
        erreur(e.reessayer ? REPONSE_PERDUE : e.message);
        return true;
      }
      s.message = e.message;
      if (e.pause)
        pause(e.message);
      else
        etat_connexion(e.message);
      sauver_attente();
      return false;
    }
  }

  // The answer is final: the entry leaves at once, so it is never sent again.
  function retirer(s, pris) {
    const i = attente.indexOf(s);
    if (i >= 0) attente.splice(i, 1);
    signaler_attente();
    for (const f of s.fins || []) f(pris);
  }

  async function vider_attente() {
    if (envoi_en_cours) return;
    envoi_en_cours = true;
    try {
      while (attente.length) {
        let repondu = false;
        for (const s of attente.slice())
          if (await envoyer_une(s)) repondu = true;
        if (repondu && config) await rafraichir_page().catch(echec_lecture);
        if (attente.length) await new Promise((r) => setTimeout(r, RELANCE_MS));
      }
    } finally {
      envoi_en_cours = false;
    }
  }

  // --- Referee login ---

  async function connexion(mot_de_passe) {
    await api('/api/connexion', {mot_de_passe});
    effacer_erreur();  // a refused password typed just before is no longer the news
    await recharger();
  }

  async function deconnexion() {
    const reponse = await api('/api/deconnexion', {});
    if (reponse && typeof reponse.avertissement === 'string' && reponse.avertissement)
      avertir(reponse.avertissement);
    await recharger();
  }

  // --- Slow scrolling of room screens: a stop, then the chosen speed down to the bottom, a stop,
  // back to the top. `zone()` gives {element, hauteur} (the scrolled element, the visible height), or
  // null while there is nothing to scroll; `pixels` is one unit of speed, per second. ---

  function defiler(zone, pixels) {
    let avant = performance.now();
    let reste = 0;
    let arret = avant + 3000;
    const pas = (t) => {
      const dt = (t - avant) / 1000;
      avant = t;
      const z = zone();
      if (z && t >= arret) {
        reste += reglages.vitesse() * pixels * dt;
        const px = Math.floor(reste);
        reste -= px;
        if (px) z.element.scrollTop += px;
        if (z.element.scrollTop + z.hauteur >= z.element.scrollHeight - 2) {
          arret = t + 6000;
          setTimeout(() => (z.element.scrollTop = 0), 3000);
        }
      }
      requestAnimationFrame(pas);
    };
    requestAnimationFrame(pas);
  }

  // --- Tabs with icons; their labels show unless the settings hide them ---

  function onglets(conteneur, liste, actif, choisir) {
    vider(conteneur);
    const libelles = reglages.libelles_onglets();
    for (const o of liste) {
      const b = el('button', 'qw-onglet');
      b.type = 'button';
      if (o.code === actif) b.classList.add('qw-actif');
      b.appendChild(el('span', 'qw-icone', o.icone));
      if (libelles) b.appendChild(el('span', 'qw-libelle', o.libelle));
      b.title = o.libelle;
      b.setAttribute('aria-label', o.libelle);
      b.onclick = () => choisir(o.code);
      conteneur.appendChild(b);
    }
  }

  return {
    REGLAGES_DISTANTS,
    ErreurApi,
    el,
    vider,
    param,
    adresse,
    lire_local,
    ecrire_local,
    reglages,
    api,
    erreur,
    pause,
    echec_lecture,
    config: () => config,
    tournois,
    tournoi,
    arbitre,
    demarrer,
    recharger,
    saisir,
    en_attente,
    connexion,
    deconnexion,
    onglets,
    defiler,
  };
})();
