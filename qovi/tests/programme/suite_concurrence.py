"""The desktop manager and the web companion as built, on one tournament: a phone's write that lands just
before a desk write is read by the desk before it writes (navigation, keypad, the end of a round, a
round robin's withdrawal), an absence the arbiter's phone enters while the engine pairs stops that pairing,
and a keypad entry made while another program holds the file's write lock is judged on what that program
committed."""

import glob
import json
import os
import re
import shutil
import signal
import sqlite3
import sys
import threading
import time
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a, peut_etre

QOVI = os.environ.get("QOVI_PROGRAMME", "")
QOVIWEB = os.environ.get("QOVIWEB_PROGRAMME", "")
MATCHLOOM = os.environ.get("MATCHLOOM_PROGRAMME", "")
MODELE = os.environ.get("QOVI_MODELE_VIERGE", "")
ARRET_FSYNC = os.environ.get("QOVI_ESSAI_ARRET_FSYNC", "")
MOT_DE_PASSE = "secret"
JOUEURS = ["J%02d" % (i + 1) for i in range(13)]
# Rounds by player index: (White, Black, White's code); None as Black is the pairing bye.
RONDES = {
    1: [(0, 6, 3), (7, 1, 1), (2, 8, 3), (9, 3, 1), (4, 10, 2), (11, 5, 1), (12, None, 6)],
    2: [(0, 2, 3), (1, 3, 3), (5, 4, 2), (6, 12, 3), (8, 7, 1), (10, 9, 3), (11, None, 6)],
    3: [(0, 1, 0), (3, 2, 0), (4, 6, 0), (7, 5, 0), (9, 8, 0), (12, 11, 0), (10, None, 6)],
}
INVERSE = {0: 0, 1: 3, 2: 2, 3: 1, 4: 6, 5: 5, 6: 4}


def ref(i):
    return i + 2


def creer_tournoi(chemin, rondes, ronde_active):
    """A Swiss of 13 checked-in players from the blank model, 7 rounds, with the rounds given."""
    shutil.copyfile(MODELE, chemin)
    with sqlite3.connect(chemin) as base:
        for i, nom in enumerate(JOUEURS):
            base.execute("INSERT INTO JOUEUR (Ref, Nom, Prenom, Elo, Pointe) VALUES (?, ?, 'P', ?, 1)",
                         (ref(i), nom, 2200 - 50 * i))
        for r, jeux in rondes.items():
            colonnes = "Rd%02dCl = ?, Rd%02dAdv = ?, Rd%02dRes = ? WHERE Ref = ?" % (r, r, r)
            for blanc, noir, code in jeux:
                if noir is None:
                    base.execute("UPDATE JOUEUR SET " + colonnes, ("B", 1, code, ref(blanc)))
                    continue
                base.execute("UPDATE JOUEUR SET " + colonnes, ("B", ref(noir), code, ref(blanc)))
                base.execute("UPDATE JOUEUR SET " + colonnes, ("N", ref(blanc), INVERSE[code], ref(noir)))
        for variable, valeur in (("NbrRondes", "7"), ("RondeActive", str(ronde_active))):
            base.execute("UPDATE INFO SET [Value] = ? WHERE Variable = ?", (valeur, variable))


def repond_au_ping(bureau, fenetre, delai=3):
    """True when the window's toolkit answers the window manager's ping (_NET_WM_PING) within `delai`
    seconds: the answer comes from its event loop, so a window whose loop is held never gives it."""
    from Xlib import X, protocol

    with pilote.serveur_x(bureau.env["DISPLAY"], "le ping de la fenêtre") as d:
        racine = d.screen().root
        racine.change_attributes(event_mask=X.SubstructureNotifyMask)
        protocoles, ping = d.intern_atom("WM_PROTOCOLS"), d.intern_atom("_NET_WM_PING")
        cible = d.create_resource_object("window", fenetre)
        marque = int(time.monotonic() * 1000) & 0x7FFFFFFF
        cible.send_event(protocol.event.ClientMessage(window=cible, client_type=protocoles,
                                                      data=(32, [ping, marque, fenetre, 0, 0])), event_mask=0)
        d.flush()
        fin = time.monotonic() + delai
        while time.monotonic() < fin:
            while d.pending_events():
                e = d.next_event()
                if e.type == X.ClientMessage and e.client_type == protocoles and \
                        list(e.data[1][:2]) == [ping, marque]:
                    return True
            time.sleep(0.05)
    return False


def curseur(bureau):
    """The pointer's cursor image as the screen shows it now."""
    with pilote.serveur_x(bureau.env["DISPLAY"], "le curseur") as d:
        d.xfixes_query_version()
        c = d.xfixes_get_cursor_image(d.screen().root)
        return (c.width, c.height, c.xhot, c.yhot, tuple(c.cursor_image))


def poster_sans_reponse(telephone):
    """J05-J07 0-1 posted from a thread: the companion is killed before it can answer."""
    def poster():
        try:
            telephone.post("/api/resultat", {"tag": "A", "ronde": 3, "blanc": ref(4), "noir": ref(6), "res": "0-1"})
        except OSError:
            pass
    threading.Thread(target=poster, daemon=True).start()


def preparer_evenement(test, captures):
    """A desk for `test` (its captures under `captures`) and an event of one tournament A.dade, not yet made."""
    test.bureau = Bureau(os.path.join(captures, test._testMethodName)).__enter__()
    test.addCleanup(test.bureau.__exit__, None, None, None)
    test.dossier = os.path.join(test.bureau.dossier, "ev")
    os.makedirs(test.dossier)
    test.chemin = os.path.join(test.dossier, "A.dade")
    with open(os.path.join(test.dossier, "event.xni"), "w", encoding="utf-8") as f:
        f.write("[event]\nname = Open\ntournois = [\n    - A;A.dade;;_;1\n]\n\n[groupe]\nmot_de_passe = %s\n"
                % MOT_DE_PASSE)


@unittest.skipUnless(QOVI and QOVIWEB and MODELE and MATCHLOOM, "les deux programmes, le moteur et le tournoi vierge")
class Concurrence(unittest.TestCase):
    def setUp(self):
        preparer_evenement(self, "qovi_concurrence")

    # -- the programs
    def lancer(self):
        b = self.bureau
        self.qovi = Programme(b, QOVI, self.chemin)
        self.principale = b.attendre_fenetre(r"^Qovi(?! - Reprendre)")
        b.dimensionner(self.principale)
        jusqu_a(lambda: "Rondes" in self.qovi.textes("^Qovi"), message="l'onglet du tournoi", bureau=b,
                nom="onglet")

    def compagnon(self):
        """The companion serving the event headless: a device on it (`Appareil`), the arbiter's when asked."""
        sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                        "qoviweb", "tests"))
        from boite_noire.outils import Appareil, Serveur

        serveur = Serveur(os.path.join(self.dossier, "event.xni"), os.path.join(self.bureau.dossier, "web"))
        self.addCleanup(serveur.arreter)
        self.serveur = serveur

        def appareil(arbitre=False):
            a = Appareil(serveur.port, "Arbitre" if arbitre else "")
            if arbitre:
                self.assertEqual(a.post("/api/connexion", {"mot_de_passe": MOT_DE_PASSE}).statut, 200)
            return a
        return appareil

    def moteur_lent(self, cle="engine"):
        """The engine made to wait for a signal (standing for a large field or a slow outside engine) before
        it pairs, named `lent` in the user's settings and set as the pairing engine (`cle` "engine") or as
        the control engine ("engine_controle"): the files (started, go on)."""
        b = self.bureau
        lance, continuer = os.path.join(b.dossier, "moteur_lance"), os.path.join(b.dossier, "moteur_continue")
        moteur = os.path.join(b.dossier, "moteur_lent.sh")
        with open(moteur, "w") as f:
            f.write('#!/bin/sh\n: > "%s"\nn=0\nwhile [ ! -e "%s" ] && [ $n -lt 3000 ]; do sleep 0.1; n=$((n+1)); done\n'
                    'exec "%s" "$@"\n' % (lance, continuer, MATCHLOOM))
        os.chmod(moteur, 0o755)
        with open(os.path.join(os.path.dirname(QOVI), "qovi.xni"), encoding="utf-8") as f:
            reglages = re.sub(r"(?m)^%s = .*$" % cle, "%s = lent" % cle, f.read(), count=1)
        reglages += ("\n[lent]\nprogram = %s\nengine_cmd = '\"${program}\" --dutch \"%%1\" -p \"%%1.out\"'\n"
                     "acceleration = BAKU\n" % moteur)
        dossier_reglages = os.path.join(b.env["APPDATA"], "brisquel", "qovi")
        with open(os.path.join(dossier_reglages, "qovi.xni"), "w", encoding="utf-8") as f:
            f.write(reglages)
        return lance, continuer

    # -- what the file and the screen hold
    def partie(self, r, i):
        return pilote.sqlite(self.chemin, "SELECT Rd%02dCl, Rd%02dAdv, Rd%02dRes FROM JOUEUR WHERE Ref = ?" % (r, r, r),
                             ref(i))[0]

    def journal(self):
        chemin = os.path.join(self.dossier, "out", "A_resultats.log")
        if not os.path.exists(chemin):
            return []
        with open(chemin, encoding="utf-8", errors="replace") as f:
            return [l for l in f.read().splitlines() if l and not l.startswith("#")]

    def nommees(self, morceau):
        """The journal's lines holding `morceau`."""
        return [l for l in self.journal() if morceau in l]

    # -- two writers, each given `armer`, to call just before the click that writes, and what the first leaves
    def reglages(self, armer):
        b = self.bureau
        b.activer(self.principale)
        self.qovi.menu("Tournoi", "Modifier le tournoi...")
        dialogue = pilote.fenetre_montrant(self.qovi, "Points de l'exempt", b)
        b.remplir(dialogue, [("Lieu :", "Brest")])
        b.cliquer_element(pilote.champ_apres(dialogue, "Points de l'exempt :"))
        b.choisir_dans_menu(self.qovi.app(), "½ point")
        b.cliquer_element(pilote.bouton(dialogue, "Enregistrer"))
        question = pilote.fenetre_montrant(self.qovi, "Continuer ?", b)
        armer()
        b.cliquer_element(pilote.bouton(question, "Oui"))

    def clavier(self, armer):
        b = self.bureau
        b.activer(self.principale)
        b.chercher("J05")
        armer()
        b.touches("KP_1")

    def reglages_gardes(self, gardes):
        exempts = [self.partie(r, i)[2] for r, i in ((1, 12), (2, 11), (3, 10))]
        self.assertEqual(self.info("Lieu"), "Brest" if gardes else "Quimper")
        self.assertEqual(exempts, [2, 2, 2] if gardes else [6, 6, 6])
        self.assertEqual(self.annexe().get("points_exempt"), 0.5 if gardes else None)
        self.assertEqual(len(self.nommees("Tournoi : Lieu Quimper -> Brest")), 1 if gardes else 0, self.journal())
        for i in (10, 11, 12):
            # A bye's line names no opponent.
            self.assertEqual(len(self.nommees(JOUEURS[i] + " P : 1-F -> 1/2")), 1 if gardes else 0, self.journal())

    def cliquer_actif(self, fenetre, libelle):
        """Clicked once the button is there and enabled: the restore list enables Restaurer once it judged the
        copies, on a thread of its own."""
        def pret():
            bouton = pilote.bouton(fenetre, libelle)
            return bouton if bouton is not None and \
                bouton.get_state_set().contains(pilote.Atspi.StateType.SENSITIVE) else None
        self.bureau.cliquer_element(jusqu_a(pret, message="le bouton " + libelle + " actif", bureau=self.bureau,
                                            nom="bouton_actif"))

    def dit(self, morceau):
        return any(morceau in t for t in pilote.textes(self.qovi.app()))

    def boite(self, morceau, delai=None):
        """The box showing `morceau`, or None once `delai` seconds (the short look) have passed."""
        def cherche():
            app = self.qovi.app()
            for k in range(app.get_child_count()):
                f = app.get_child_at_index(k)
                if f is not None and pilote.visible(f) and pilote.nom(f) != "Qovi" and \
                        any(morceau in t for t in pilote.textes(f)):
                    return f
            return None
        return peut_etre(cherche, delai)

    def poster(self, telephone, r, blanc, noir, res):
        reponse = telephone.post("/api/resultat", {"tag": "A", "ronde": r, "blanc": ref(blanc), "noir": ref(noir),
                                                   "res": res})
        self.assertEqual(reponse.statut, 200, reponse.corps)

    def clavier_sur(self, nom, touche):
        """The player's board found by name (F4), then the key."""
        b = self.bureau
        b.activer(self.principale)
        b.chercher(nom)
        b.touches(touche)

    # -- item: a phone's result just before "<" / ">"
    def test_un_resultat_du_telephone_avant_la_navigation_est_lu(self):
        b = self.bureau
        creer_tournoi(self.chemin, RONDES, 3)
        self.lancer()
        telephone = self.compagnon()()
        precedente = pilote.bouton(self.qovi.app(), "<")
        suivante = pilote.bouton(self.qovi.app(), ">")
        jusqu_a(lambda: pilote.ronde_montree(self.qovi.app()) == 3, message="la ronde 3 montrée", bureau=b)

        # J05-J07, 0-1 from a player's phone, then at once a look at round 2 and back.
        self.poster(telephone, 3, 4, 6, "0-1")
        b.cliquer_element(precedente)
        b.cliquer_element(suivante)
        self.assertEqual(self.partie(3, 4)[2], 1)
        self.assertTrue(any("J05 P - J07 P : (vide) -> 0-1" in l for l in self.journal()), self.journal())
        jusqu_a(lambda: pilote.ronde_montree(self.qovi.app()) == 3, message="la ronde 3 montrée", bureau=b)
        time.sleep(3)  # past the file check: the desk has had every chance to read the phone's write

        # The arbiter keys 1-0 on that board: asked, since the desk knows the 0-1; "Non" keeps it.
        self.clavier_sur("J05", "KP_1")
        question = self.boite("Remplacer le résultat ?", 10)
        b.capturer("question_remplacer")
        self.assertIsNotNone(question, "« Résultat déjà saisi » demandé")
        b.cliquer_element(pilote.bouton(question, "Non"))
        time.sleep(1)
        self.assertEqual(self.partie(3, 4)[2], 1, "le 0-1 du téléphone gardé")
        self.assertFalse(any("J05 P - J07 P : (vide) -> 1-0" in l for l in self.journal()), self.journal())

    def test_la_fiche_ouverte_par_m_suit_l_onglet_qui_relit_son_fichier(self):
        """M opens J05's card; another program (a phone through the companion is the same to the desk) then
        changes his Elo: once the tab has read the file again the card still shows J05, as the file now holds
        him, instead of "Aucun joueur sélectionné"."""
        b = self.bureau
        creer_tournoi(self.chemin, RONDES, 3)
        self.lancer()
        page = next(pilote.trouver(self.qovi.app(), roles=("page tab",), nom_exact="Joueurs"))
        b.cliquer_element(page)
        jusqu_a(lambda: pilote.selectionne(page), message="la page Joueurs", bureau=b, nom="joueurs")
        b.chercher("J05")
        b.touches("m")

        def elo(valeur):
            return next((e for e in pilote.trouver(self.qovi.app(), roles=("text",)) if pilote.texte(e) == valeur),
                        None)
        jusqu_a(lambda: elo("2000"), 10, message="la fiche de J05", bureau=b, nom="fiche")
        with sqlite3.connect(self.chemin, timeout=pilote.DELAI) as base:
            base.execute("UPDATE JOUEUR SET Elo = 2001 WHERE Ref = ?", (ref(4),))
        base.close()
        jusqu_a(lambda: elo("2001"), 30, message="la fiche de J05 relue", bureau=b, nom="relue")

    def test_le_dernier_resultat_de_la_ronde_par_telephone_puis_ronde_suivante(self):
        b = self.bureau
        rondes = dict(RONDES)
        rondes[3] = [(w, n, 3 if n is not None else c) for w, n, c in RONDES[3]]
        rondes[3][2] = (4, 6, 0)  # J05-J07 is the round's last game
        creer_tournoi(self.chemin, rondes, 3)
        self.lancer()
        telephone = self.compagnon()()
        suivante = pilote.bouton(self.qovi.app(), ">")
        jusqu_a(lambda: pilote.ronde_montree(self.qovi.app()) == 3, message="la ronde 3 montrée", bureau=b)

        self.poster(telephone, 3, 4, 6, "1-0")
        b.cliquer_element(suivante)
        self.assertIsNone(self.boite("n'est pas terminée", 4), "la ronde 3 est complète dans le fichier")
        jusqu_a(lambda: pilote.ronde_montree(self.qovi.app()) == 4, message="la ronde 4 montrée", bureau=b)
        self.qovi.menu("Tournoi", "Apparier")
        jusqu_a(lambda: all(self.partie(4, i)[0] in ("B", "N") for i in range(len(JOUEURS))),
                message="ronde 4 appariée", bureau=b, nom="ronde_4")
        b.capturer("ronde_4_appariee")

    def test_un_resultat_du_telephone_avant_la_navigation_puis_un_forfait_general(self):
        """Round robin of six, rounds 1-3 and two games of round 4 entered: a phone posts ALPHA-DELTA 1-0
        (round 4), the arbiter clicks "<" then ">" and withdraws ALPHA (key F): only his round-5 game is
        forfeited, the phone's result stays and no line journals a forfeit over it."""
        from suite_toutes_rondes import toutes_rondes

        b = self.bureau
        shutil.copyfile(MODELE, self.chemin)
        toutes_rondes(self.chemin, completes=3, saisies=((4, 1), (4, 3)), active=4)
        self.lancer()
        telephone = self.compagnon()()
        jusqu_a(lambda: pilote.ronde_montree(self.qovi.app()) == 4, message="la ronde 4 montrée", bureau=b)
        precedente = pilote.bouton(self.qovi.app(), "<")
        suivante = pilote.bouton(self.qovi.app(), ">")
        alpha = lambda r: pilote.sqlite(self.chemin, "SELECT Rd%02dRes FROM JOUEUR WHERE Ref = 2" % r)[0][0]

        reponse = telephone.post("/api/resultat", {"tag": "A", "ronde": 4, "table": 2, "blanc": 2, "noir": 5,
                                                   "res": "1-0"})
        self.assertEqual(reponse.statut, 200, reponse.corps)
        b.cliquer_element(precedente)
        b.cliquer_element(suivante)
        jusqu_a(lambda: pilote.ronde_montree(self.qovi.app()) == 4, message="la ronde 4 montrée", bureau=b)

        page = next(pilote.trouver(self.qovi.app(), roles=("page tab",), nom_exact="Joueurs"))
        b.cliquer_element(page)
        jusqu_a(lambda: pilote.selectionne(page), message="la page Joueurs", bureau=b, nom="joueurs")
        b.chercher("ALPHA")
        b.touches("f")
        boite = pilote.fenetre_montrant(self.qovi, "Forfait général de ALPHA", b)
        b.capturer("forfait_general_apres_le_telephone")
        question = pilote.textes(boite)
        b.cliquer_element(pilote.bouton(boite, "OK") or pilote.bouton(boite, "Valider"))
        jusqu_a(lambda: alpha(5) == 4, 20, message="le forfait de la ronde 5 écrit", bureau=b, nom="forfait")
        self.assertEqual(alpha(4), 3, "le 1-0 du téléphone gardé")
        partie = [l for l in self.journal() if "ALPHA Prénom - DELTA Prénom" in l]
        self.assertEqual(len(partie), 1, partie)
        self.assertIn("(vide) -> 1-0", partie[0])
        self.assertTrue(any("1 partie déjà appariée devient forfait" in t for t in question), question)

    def test_une_inscription_dans_un_fichier_illisible_est_refusee(self):
        """Another program writes result code 7 into round 2: the file check says the file cannot be read,
        and a player then typed on the card and registered with Enter is refused by the same box: the
        file gets no row."""
        b = self.bureau
        creer_tournoi(self.chemin, RONDES, 3)
        self.lancer()
        lignes = lambda: pilote.sqlite(self.chemin, "SELECT COUNT(*) FROM JOUEUR")[0][0]
        avant = lignes()
        with sqlite3.connect(self.chemin) as base:
            base.execute("UPDATE JOUEUR SET Rd02Res = 7 WHERE Ref = ?", (ref(0),))
        illisible = "aucune saisie n'est enregistrée"
        fermer = lambda boite: b.cliquer_element(pilote.bouton(boite, "OK") or pilote.bouton(boite, "Valider"))
        fermer(pilote.fenetre_montrant(self.qovi, illisible, b))
        b.activer(self.principale)
        b.touches("F5")
        self.qovi.remplir_nouvelle_fiche("LEGUEN", "Yann", "20/01/1980")
        b.touches("Return")
        boite = pilote.fenetre_montrant(self.qovi, illisible, b)
        b.capturer("inscription_dans_un_fichier_illisible")
        fermer(boite)
        time.sleep(1)
        self.assertEqual(lignes(), avant, "aucun joueur ajouté au fichier endommagé")

    # -- item: an absence entered while the engine pairs
    def test_une_absence_saisie_pendant_le_calcul_arrete_l_appariement(self):
        """The engine is made to wait for a signal (standing for a large field or a slow outside engine): the
        arbiter's phone marks J05 absent for round 4 while it runs; the pairing is refused, the absence kept,
        and the next Apparier leaves J05 out."""
        b = self.bureau
        rondes = dict(RONDES)
        rondes[3] = [(w, n, 3 if n is not None else c) for w, n, c in RONDES[3]]
        creer_tournoi(self.chemin, rondes, 4)
        lance, continuer = self.moteur_lent()
        self.lancer()
        arbitre = self.compagnon()(arbitre=True)

        self.qovi.menu("Tournoi", "Apparier")
        jusqu_a(lambda: os.path.exists(lance), message="le moteur lancé", bureau=b, nom="moteur")
        r = arbitre.post("/api/absence", {"tag": "A", "ref": ref(4), "ronde": 4, "statut": "absent"})
        self.assertEqual(r.statut, 200, r.corps)
        self.assertEqual(self.partie(4, 4)[0], "F")
        open(continuer, "w").close()
        jusqu_a(lambda: self.dit("vérifiez puis recommencez"), message="l'appariement refusé", bureau=b,
                nom="refus")
        b.capturer("appariement_refuse")
        self.assertFalse(any(self.partie(4, i)[0] in ("B", "N") for i in range(len(JOUEURS))), "rien d'apparié")
        self.assertEqual(self.partie(4, 4)[0], "F", "l'absence gardée")

        self.qovi.menu("Tournoi", "Apparier")
        jusqu_a(lambda: sum(self.partie(4, i)[0] in ("B", "N") for i in range(len(JOUEURS))) == 12,
                message="la ronde 4 appariée sans J05", bureau=b, nom="ronde_4")
        self.assertEqual(self.partie(4, 4)[0], "F")

    # -- item: the window while the engine pairs, then while the control engine pairs again
    def test_la_fenetre_repond_pendant_le_calcul(self):
        self.verifier_fenetre_vivante("engine", "Ronde 4 : appariement par lent en cours...", ecrite=False)

    def test_la_fenetre_repond_pendant_le_controle(self):
        self.verifier_fenetre_vivante("engine_controle", "Ronde 4 : contrôle par lent en cours...", ecrite=True)

    def verifier_fenetre_vivante(self, cle, avis_attendu, ecrite):
        """While the slow engine runs (held by its signal), the Tournoi menu is closed, the window answers the
        window manager, a notice names the run under the busy cursor, and the menu bar takes no click (no
        second Apparier); the round is in the file during the control only (`ecrite`), since the pairing is
        written before its control; once the engine ends, the notice is gone and the round written once."""
        b = self.bureau
        rondes = dict(RONDES)
        rondes[3] = [(w, n, 3 if n is not None else c) for w, n, c in RONDES[3]]
        creer_tournoi(self.chemin, rondes, 4)
        lance, continuer = self.moteur_lent(cle)
        self.lancer()
        x, y, l, h = b.cadre(self.principale)
        milieu = [str(x + l // 2), str(y + h // 2)]
        b.x("xdotool", "mousemove", "--sync", *milieu)
        fleche = curseur(b)
        menu_tournoi = next(pilote.trouver(self.qovi.app(), roles=("menu",), nom_exact="Tournoi"))
        apparier = lambda: next(pilote.trouver(self.qovi.app(), roles=("menu item",), nom_exact="Apparier"), None)
        appariee = lambda: all(self.partie(4, i)[0] in ("B", "N") for i in range(len(JOUEURS)))

        self.qovi.menu("Tournoi", "Apparier")
        jusqu_a(lambda: os.path.exists(lance), message="le moteur lancé", bureau=b, nom="moteur")
        self.assertTrue(repond_au_ping(b, self.principale), "la fenêtre répond pendant le calcul")
        avis = pilote.fenetre_montrant(self.qovi, avis_attendu, bureau=b)
        self.assertIsNone(peut_etre(apparier, 1), "le menu Tournoi fermé")
        b.x("xdotool", "mousemove", "--sync", *milieu)
        self.assertNotEqual(jusqu_a(lambda: curseur(b) != fleche and curseur(b)), fleche, "le curseur d'attente")
        b.capturer("pendant_le_calcul")
        b.cliquer_element(menu_tournoi)
        self.assertIsNone(peut_etre(apparier, 2), "pas de menu pendant le calcul")
        self.assertTrue(repond_au_ping(b, self.principale), "la fenêtre répond toujours")
        self.assertTrue(pilote.visible(avis))
        self.assertEqual(appariee(), ecrite)

        open(continuer, "w").close()
        jusqu_a(appariee, message="ronde 4 appariée", bureau=b, nom="ronde_4")
        jusqu_a(lambda: not self.dit(avis_attendu), message="l'avis fermé", bureau=b, nom="avis")
        jusqu_a(lambda: self.dit("Ronde 4 : ") and self.dit("contrôle"), message="l'appariement annoncé",
                bureau=b, nom="annonce")
        b.capturer("apres_le_calcul")
        self.assertFalse(self.dit("déjà appariée"), "un seul Apparier")

    # -- item: a keypad entry while another program holds the write lock
    def test_une_saisie_pendant_l_ecriture_d_un_autre_programme(self):
        """Another program (one that writes no journal line) holds the file's write lock 1.5 s with J05-J07
        set to 0-1; the arbiter keys 1-0 meanwhile: the desk's write waits, reads the 0-1, and stops."""
        b = self.bureau
        creer_tournoi(self.chemin, RONDES, 3)
        self.lancer()
        b.activer(self.principale)
        b.chercher("J05")
        tenu = threading.Event()

        def autre_programme():
            base = sqlite3.connect(self.chemin, isolation_level=None, timeout=pilote.DELAI)
            base.execute("BEGIN IMMEDIATE")
            base.execute("UPDATE JOUEUR SET Rd03Res = 1 WHERE Ref = ?", (ref(4),))
            base.execute("UPDATE JOUEUR SET Rd03Res = 3 WHERE Ref = ?", (ref(6),))
            tenu.set()
            time.sleep(1.5)
            base.execute("COMMIT")
            base.close()
        fil = threading.Thread(target=autre_programme)
        fil.start()
        tenu.wait(pilote.DELAI)
        b.touches("KP_1")
        fil.join(pilote.DELAI)
        jusqu_a(lambda: self.dit("vérifiez puis recommencez") or self.boite("Remplacer le résultat ?", 0.1),
                message="la saisie jugée sur le 0-1", bureau=b, nom="jugee")
        b.capturer("saisie_jugee")
        time.sleep(1)
        self.assertEqual(self.partie(3, 4)[2], 1, "le 0-1 de l'autre programme gardé")
        self.assertFalse(any("J05 P - J07 P : (vide) -> 1-0" in l for l in self.journal()), self.journal())

    # -- the settings dialog and the prize window against other programs' writes
    def tournoi_nomme(self):
        """Round 3 paired (byes code 6 in rounds 1-3), with a name, a place, an arbiter and dates."""
        creer_tournoi(self.chemin, RONDES, 3)
        with sqlite3.connect(self.chemin) as base:
            for variable, valeur in (("Nom", "Open"), ("Lieu", "Quimper"), ("Arbitre", "M. Arbitre"),
                                     ("DateDebut", "12/05/2025"), ("DateFin", "14/05/2025")):
                if base.execute("UPDATE INFO SET [Value] = ? WHERE Variable = ?", (valeur, variable)).rowcount == 0:
                    base.execute("INSERT INTO INFO (Variable, [Value]) VALUES (?, ?)", (variable, valeur))

    def ecrire_info(self, variable, valeur):
        """Another program's INFO value, the row made when the file has none."""
        with sqlite3.connect(self.chemin, timeout=pilote.DELAI) as base:
            if base.execute("UPDATE INFO SET [Value] = ? WHERE Variable = ?", (valeur, variable)).rowcount == 0:
                base.execute("INSERT INTO INFO (Variable, [Value]) VALUES (?, ?)", (variable, valeur))

    def info(self, variable):
        lignes = pilote.sqlite(self.chemin, "SELECT [Value] FROM INFO WHERE Variable = ?", variable)
        return lignes[0][0] if lignes else None

    def annexe(self):
        chemin = os.path.join(self.dossier, "A.qovi")
        if not os.path.exists(chemin):
            return {}
        with open(chemin, encoding="utf-8") as f:
            return json.load(f)

    def changer_annexe(self, cle, valeur):
        """Another program's change of one key of the side file (a second desk)."""
        j = dict(self.annexe(), ATTENTION="Ne pas modifier ce fichier manuellement", version=1)
        j[cle] = valeur
        with open(os.path.join(self.dossier, "A.qovi"), "w", encoding="utf-8") as f:
            json.dump(j, f)

    def changer_info(self, variable, valeur):
        with sqlite3.connect(self.chemin, timeout=pilote.DELAI) as base:
            base.execute("UPDATE INFO SET [Value] = ? WHERE Variable = ?", (valeur, variable))

    def verrou_tenu_pendant(self, cliquer):
        """Another program holds the write lock with round 3's J05-J07 set to 0-1 while `cliquer` runs, and
        commits once qovi's write waits for it."""
        tenu, attendu = threading.Event(), threading.Event()

        def autre_programme():
            base = sqlite3.connect(self.chemin, isolation_level=None, timeout=pilote.DELAI)
            base.execute("BEGIN IMMEDIATE")
            base.execute("UPDATE JOUEUR SET Rd03Res = 1 WHERE Ref = ?", (ref(4),))
            base.execute("UPDATE JOUEUR SET Rd03Res = 3 WHERE Ref = ?", (ref(6),))
            tenu.set()
            attendu.wait(pilote.DELAI)
            base.execute("COMMIT")
            base.close()
        fil = threading.Thread(target=autre_programme)
        fil.start()
        try:
            tenu.wait(pilote.DELAI)
            cliquer()
            jusqu_a(lambda: pilote.attend_un_verrou(self.qovi.processus), pas=0.01,
                    message="l'enregistrement en attente du verrou", bureau=self.bureau, nom="attente")
        finally:
            attendu.set()
            fil.join(pilote.DELAI)

    def test_les_reglages_n_ecrivent_que_ce_que_l_arbitre_a_change(self):
        """Tournoi > Modifier le tournoi..., the arbiter changes "Lieu :" only; another program writes while the
        dialog is open, then Enregistrer. A phone's result, a comment, another field of INFO or of the side file,
        a held lock: saved at once, the other program's write kept. The same field: a box names it with both
        values; Non takes the file's value into the field and writes nothing, Oui writes the arbiter's."""
        b = self.bureau
        self.tournoi_nomme()
        self.lancer()
        appareil = self.compagnon()
        telephone, arbitre = appareil(), appareil(True)
        commentaire = lambda: self.assertEqual(arbitre.post("/api/commentaire", {"tag": "A", "ref": ref(9),
                                                                                 "commentaire": "vu"}).statut, 200)
        resultat_garde = lambda: self.assertEqual(self.partie(3, 4)[2], 1, "le 0-1 de l'autre programme")
        cas = [
            # (case, Lieu typed, the other program's write, the box's text or None, answer, what the files hold)
            ("résultat d'un téléphone", "Brest", lambda: self.poster(telephone, 3, 4, 6, "0-1"), None, None,
             lambda: (self.assertEqual(self.info("Lieu"), "Brest"), resultat_garde())),
            ("commentaire", "Vannes", commentaire, None, None,
             lambda: (self.assertEqual(self.info("Lieu"), "Vannes"),
                      self.assertEqual(pilote.sqlite(self.chemin, "SELECT Commentaire FROM JOUEUR WHERE Ref = ?",
                                                     ref(9))[0][0], "vu"))),
            ("un autre champ", "Lorient", lambda: self.changer_info("Arbitre", "Mme Autre"), None, None,
             lambda: (self.assertEqual(self.info("Lieu"), "Lorient"),
                      self.assertEqual(self.info("Arbitre"), "Mme Autre"))),
            ("un réglage du fichier annexe", "Nantes", lambda: self.changer_annexe("table_format", "T"), None, None,
             lambda: (self.assertEqual(self.info("Lieu"), "Nantes"),
                      self.assertEqual(self.annexe().get("table_format"), "T"))),
            ("le même champ, Non", "Rennes", lambda: self.changer_info("Lieu", "Dinan"),
             "Lieu : « Dinan » dans le fichier, « Rennes » ici", "Non",
             lambda: self.assertEqual(self.info("Lieu"), "Dinan")),
            ("le même champ, Oui", "Auray", lambda: self.changer_info("Lieu", "Dinard"),
             "Lieu : « Dinard » dans le fichier, « Auray » ici", "Oui",
             lambda: self.assertEqual(self.info("Lieu"), "Auray")),
            ("verrou tenu", "Vitré", "verrou", None, None,
             lambda: (self.assertEqual(self.info("Lieu"), "Vitré"), resultat_garde())),
        ]
        for nom, lieu, autre, boite, reponse, apres in cas:
            with self.subTest(nom):
                b.activer(self.principale)
                self.qovi.menu("Tournoi", "Modifier le tournoi...")
                dialogue = pilote.fenetre_montrant(self.qovi, "Points de l'exempt", b)
                b.remplir(dialogue, [("Lieu :", lieu)])
                enregistrer = lambda: b.cliquer_element(pilote.bouton(dialogue, "Enregistrer"))
                if autre == "verrou":
                    self.verrou_tenu_pendant(enregistrer)
                else:
                    autre()
                    enregistrer()
                if boite:
                    question = pilote.fenetre_montrant(self.qovi, boite, b)
                    b.capturer("reglages_" + reponse)
                    b.cliquer_element(pilote.bouton(question, reponse))
                    if reponse == "Non":
                        lieu_montre = lambda: pilote.texte(pilote.champ_apres(dialogue, "Lieu :"))
                        jusqu_a(lambda: lieu_montre() == "Dinan", message="la valeur du fichier dans le champ",
                                bureau=b, nom="champ_repris")
                        self.assertEqual(self.info("Lieu"), "Dinan", "rien d'écrit")
                        enregistrer()  # nothing left to write: the dialog closes
                jusqu_a(lambda: self.boite("Points de l'exempt", 0.1) is None, message="le dialogue fermé",
                        bureau=b, nom="ferme")
                self.assertIsNone(self.boite("rien n'a été enregistré", 0.1))
                apres()

    def test_les_reglages_rendus_par_le_rejeu_apres_une_restauration(self):
        """Tournoi > Sauvegarde (auto_save), then Modifier le tournoi... saves a place and the bye's points;
        Corrections > Restaurer une sauvegarde... takes the copy without them, and Avancé > Rejouer le journal
        des saisies... gives them back, the byes' results with them."""
        b = self.bureau

        def cliquer(fenetre, libelle):
            b.cliquer_element(jusqu_a(lambda: pilote.bouton(fenetre, libelle), message="le bouton " + libelle,
                                      bureau=b, nom="bouton"))
        exempts = lambda: [self.partie(r, i)[2] for r, i in ((1, 12), (2, 11), (3, 10))]
        self.tournoi_nomme()
        self.changer_annexe("table_format", "T")  # a side file the copy takes along
        # The user's settings offer the Avancé menu.
        reglages = os.path.join(b.env["APPDATA"], "brisquel", "qovi")
        os.makedirs(reglages, exist_ok=True)
        with open(os.path.join(reglages, "qovi.xni"), "w", encoding="utf-8") as f:
            f.write("[extra]\nmenu = admin\n")
        self.lancer()
        self.qovi.menu("Tournoi", "Sauvegarde (autosave)")  # the menus show no underscore
        cliquer(self.qovi.fenetre("Rapport de sauvegarde"), "Valider")
        self.assertTrue(glob.glob(os.path.join(self.dossier, "auto_save", "*")), "la copie")

        b.activer(self.principale)
        self.qovi.menu("Tournoi", "Modifier le tournoi...")
        dialogue = pilote.fenetre_montrant(self.qovi, "Points de l'exempt", b)
        b.remplir(dialogue, [("Lieu :", "Brest")])
        b.cliquer_element(pilote.champ_apres(dialogue, "Points de l'exempt :"))
        b.choisir_dans_menu(self.qovi.app(), "½ point")
        b.cliquer_element(pilote.bouton(dialogue, "Enregistrer"))
        cliquer(pilote.fenetre_montrant(self.qovi, "Continuer ?", b), "Oui")
        jusqu_a(lambda: self.boite("Points de l'exempt", 0.1) is None, message="le dialogue fermé", bureau=b,
                nom="ferme")
        gardes = lambda: (self.info("Lieu"), self.annexe().get("points_exempt"), exempts())
        self.assertEqual(gardes(), ("Brest", 0.5, [2, 2, 2]))

        b.activer(self.principale)
        self.qovi.menu("Corrections", "Restaurer une sauvegarde...")
        self.cliquer_actif(self.qovi.fenetre("Restaurer une sauvegarde"), "Restaurer")
        cliquer(pilote.fenetre_montrant(self.qovi, "par sa sauvegarde du", b), "Oui")
        # The tournament file, then its side file.
        jusqu_a(lambda: gardes() == ("Quimper", None, [6, 6, 6]), message="la copie restaurée", bureau=b,
                nom="restaure")
        # The byes the new points changed are acknowledged writes the backup lacks: named, given back below.
        boite = pilote.fenetre_montrant(self.qovi, "a été restauré depuis sa sauvegarde du", b, delai=30)
        self.assertIn("- ronde 1, J13 P (exempt) : 1/2 enregistré, le fichier : 1-F", "\n".join(pilote.textes(boite)))
        cliquer(boite, "Plus tard")

        b.activer(self.principale)
        self.qovi.menu("Avancé", "Rejouer le journal des saisies...")
        rejeu = self.qovi.fenetre("Rejouer le journal des saisies")
        cliquer(rejeu, "Rejouer les lignes cochées")
        cliquer(pilote.fenetre_montrant(self.qovi, "ligne(s) du journal sur le tournoi", b), "Oui")
        bilan = pilote.fenetre_montrant(self.qovi, "Lignes appliquées", b)
        b.capturer("rejeu_des_reglages")
        self.assertIn("En conflit : 0", "\n".join(pilote.textes(bilan)))
        cliquer(bilan, "Valider")
        self.assertEqual(gardes(), ("Brest", 0.5, [2, 2, 2]))

    # -- rows: how the file is replaced, and the answer to the box
    def test_une_copie_posee_par_cp_perd_des_saisies_que_le_rejeu_rend(self):
        self.fichier_pose_par_dessus("cp", "Rejouer le journal")

    def test_un_resultat_efface_sur_place_est_dit_modifie_et_le_rejeu_le_rend(self):
        """The in-place twin of the copy put by cp: another program clears the phone's result in the file
        itself. The same inode and identity as a copy would keep, but the file still bears the end mark of the
        phone's write: modified by another program, not replaced by another file."""
        b = self.bureau
        self.tournoi_nomme()
        self.lancer()
        telephone = self.compagnon()()
        relu = pilote.relectures(b, self.chemin)
        self.poster(telephone, 3, 4, 6, "1-0")
        jusqu_a(lambda: pilote.relectures(b, self.chemin) > relu, message="l'onglet relu après le téléphone",
                bureau=b, nom="relu")
        with sqlite3.connect(self.chemin, timeout=pilote.DELAI) as base:
            base.execute("UPDATE JOUEUR SET Rd03Res = 0 WHERE Ref IN (?, ?)", (ref(4), ref(6)))
        base.close()
        boite = pilote.fenetre_montrant(self.qovi, "A a été modifié par un autre programme", b, delai=30)
        b.capturer("efface_sur_place")
        self.assertIn("A a été modifié par un autre programme, qui a perdu ou changé 1 saisie(s) enregistrée(s) au "
                      "journal des saisies :\n- ronde 3, J05 P - J07 P : 1-0 enregistré, le fichier : (vide)\n"
                      "Rejouer le journal des saisies les remet.", "\n".join(pilote.textes(boite)))
        self.cliquer_actif(boite, "Rejouer le journal")
        fenetre = self.qovi.fenetre("Rejouer le journal des saisies")
        self.cliquer_actif(fenetre, "Rejouer les lignes cochées")
        self.cliquer_actif(pilote.fenetre_montrant(self.qovi, "ligne(s) du journal sur le tournoi", b), "Oui")
        bilan = pilote.fenetre_montrant(self.qovi, "Lignes appliquées", b)
        self.assertIn("En conflit : 0", "\n".join(pilote.textes(bilan)))
        self.cliquer_actif(bilan, "Valider")
        self.assertEqual(self.partie(3, 4)[2], 3)
        self.qovi.processus.kill()
        self.qovi.processus.wait()

    def test_une_copie_renommee_par_dessus_perd_des_saisies_que_le_rejeu_rend(self):
        self.fichier_pose_par_dessus("rename", "Rejouer le journal")

    def test_une_sauvegarde_restauree_apres_une_correction_puis_plus_tard(self):
        self.fichier_pose_par_dessus("restauration", "Plus tard")

    def test_une_copie_perd_des_saisies_revenues_a_une_valeur_deja_tenue_deux_fois(self):
        """A result put back (1-0, 0-1, 1-0), a check-in toggled three times, an absence renewed: named by
        their last values, and named again when the copy is saved over a second time after the replay."""
        self.fichier_pose_par_dessus("cp", "Rejouer le journal", ecrits=self.ecrits_revenus(), encore=True)

    def test_une_restauration_perd_un_inscrit_tardif(self):
        """A late entrant registered at the desk after the backup: the restore names him, the companion
        logs the restore as one, and the replay brings him back. The prizes another program changed since the
        backup are set back with it, which a box tells."""
        self.fichier_pose_par_dessus("restauration", "Rejouer le journal", inscrit=True)

    def test_une_restauration_apres_une_ref_reprise_nomme_le_nouvel_inscrit(self):
        """LIBRE (never paired) deleted after the backup, TARDIF registered next under his Ref (and the event
        reference LIBRE had), a phone's comment on TARDIF, then the backup restored: the desk reading the phone's
        comment takes nothing for lost; the box names LIBRE's deletion and TARDIF's registration and comment, and
        the replay gives them back with no conflict (the deleted player's comment is not TARDIF's)."""
        b = self.bureau
        self.tournoi_nomme()
        self.lancer()
        self.inscrire_au_bureau("LIBRE")
        libre = ref(len(JOUEURS))
        self.assertEqual(pilote.sqlite(self.chemin, "SELECT Nom FROM JOUEUR WHERE Ref = ?", libre), [("LIBRE",)])
        arbitre = self.compagnon()(True)

        def commenter(texte):
            r = arbitre.post("/api/commentaire", {"tag": "A", "ref": libre, "commentaire": texte})
            self.assertEqual(r.statut, 200, r.corps)

        commenter("paye LIBRE")
        b.activer(self.principale)
        self.qovi.menu("Tournoi", "Sauvegarde (autosave)")
        b.cliquer_element(jusqu_a(lambda: pilote.bouton(self.qovi.fenetre("Rapport de sauvegarde"), "Valider"),
                                  message="le rapport de sauvegarde", bureau=b, nom="rapport"))
        b.activer(self.principale)
        page = next(pilote.trouver(self.qovi.app(), roles=("page tab",), nom_exact="Joueurs"))
        b.cliquer_jusqu_a(lambda: page, lambda: pilote.selectionne(page), "la page Joueurs", nom="joueurs")
        b.chercher("LIBRE")
        b.touches("Delete")
        pilote.fenetre_montrant(self.qovi, "Confirmez-vous la suppression", b)
        b.touches("Return")
        jusqu_a(lambda: self.nommees("LIBRE Paul : fiche supprimée"), message="LIBRE supprimé", bureau=b,
                nom="suppression")
        self.inscrire_au_bureau("TARDIF")
        self.assertEqual(pilote.sqlite(self.chemin, "SELECT Nom FROM JOUEUR WHERE Ref = ?", libre), [("TARDIF",)])
        relu = pilote.relectures(b, self.chemin)
        commenter("nouveau TARDIF")
        # The desk's tab reads the phone's comment before the restore, or it would take the restore for another
        # program's file replacing its own.
        faux = "a été remplacé par un autre fichier"
        jusqu_a(lambda: pilote.relectures(b, self.chemin) > relu or self.dit(faux),
                message="l'onglet relu après le téléphone", bureau=b, nom="relu")
        self.assertFalse(self.dit(faux), "le commentaire du téléphone pris pour un autre fichier")
        # The desk restores alone: the companion reading the file first would leave the box nothing new.
        self.serveur.arreter()
        b.activer(self.principale)
        self.qovi.menu("Corrections", "Restaurer une sauvegarde...")
        self.cliquer_actif(self.qovi.fenetre("Restaurer une sauvegarde"), "Restaurer")
        b.cliquer_element(pilote.bouton(pilote.fenetre_montrant(self.qovi, "par sa sauvegarde du", b), "Oui"))
        boite = pilote.fenetre_montrant(self.qovi, "a été restauré depuis sa sauvegarde du", b, delai=30)
        b.capturer("ref_reprise")
        texte = "\n".join(pilote.textes(boite))
        self.assertIn("- LIBRE Paul (suppression) : supprimé enregistré, le fichier : inscrit (Ref %d)" % libre,
                      texte)
        self.assertIn("- TARDIF Paul (inscription) : inscrit (Ref %d)" % libre, texte)
        self.assertIn("- TARDIF Paul (commentaire) : « nouveau TARDIF » enregistré, le fichier : absent", texte)
        self.assertNotIn("paye LIBRE", texte)
        b.cliquer_element(pilote.bouton(boite, "Rejouer le journal"))
        fenetre = self.qovi.fenetre("Rejouer le journal des saisies")
        b.cliquer_element(jusqu_a(lambda: pilote.bouton(fenetre, "Rejouer les lignes cochées"),
                                  message="le bouton Rejouer", bureau=b, nom="rejouer"))
        b.cliquer_element(pilote.bouton(pilote.fenetre_montrant(self.qovi, "ligne(s) du journal sur le tournoi", b),
                                        "Oui"))
        bilan = pilote.fenetre_montrant(self.qovi, "Lignes appliquées", b)
        self.assertIn("En conflit : 0", "\n".join(pilote.textes(bilan)))
        b.cliquer_element(pilote.bouton(bilan, "Valider"))
        self.assertEqual(pilote.sqlite(self.chemin, "SELECT Nom, Commentaire FROM JOUEUR WHERE Ref = ?", libre),
                         [("TARDIF", "nouveau TARDIF")])
        self.qovi.processus.kill()
        self.qovi.processus.wait()

    def test_le_rejeu_de_la_boite_apres_un_poste_du_telephone(self):
        """A phone writes once after the box appeared: its "Rejouer le journal" still gives every loss back,
        judged on the file as it then is."""
        self.fichier_pose_par_dessus("rename", "Rejouer le journal", poste_apres_boite=True)

    # -- the same rows on a file made from the blank (no identity until the first write), the backup or copy
    # taken before that write, each beside a file that had its identity from the start
    def test_une_sauvegarde_d_avant_la_premiere_ecriture_d_un_fichier_sans_identite(self):
        """The loss the restore tells stays told through a phone's write after "Plus tard" and a restart, and
        the replay gives it back."""
        self.fichier_pose_par_dessus("restauration", "Plus tard", avant_premiere_ecriture=True)

    def test_une_sauvegarde_d_avant_la_premiere_ecriture_d_un_fichier_identifie(self):
        self.fichier_pose_par_dessus("restauration", "Plus tard", avant_premiere_ecriture=True, identifie=True)

    def test_une_copie_d_avant_la_premiere_ecriture_d_un_fichier_sans_identite(self):
        """A phone writes while the box shows: the box's replay still gives every loss back."""
        self.fichier_pose_par_dessus("cp", "Rejouer le journal", avant_premiere_ecriture=True,
                                     poste_apres_boite=True)

    def test_une_copie_d_avant_la_premiere_ecriture_d_un_fichier_identifie(self):
        self.fichier_pose_par_dessus("cp", "Rejouer le journal", avant_premiere_ecriture=True,
                                     poste_apres_boite=True, identifie=True)

    def test_une_copie_d_avant_la_premiere_ecriture_posee_quand_aucun_programme_ne_tourne(self):
        """The same copy put over the file while neither program runs: the desk opened on it tells the loss as
        when a program of ours holds the file, its replay gives it back, and the file keeps the identity."""
        b = self.bureau
        self.tournoi_nomme()
        copie = os.path.join(b.dossier, "copie.dade")
        shutil.copyfile(self.chemin, copie)
        self.assertEqual(pilote.sqlite(copie, "PRAGMA application_id"), [(0,)])
        arbitre = self.compagnon()(True)
        r = arbitre.post("/api/resultat", {"tag": "A", "ronde": 3, "blanc": ref(0), "noir": ref(1), "res": "0-1"})
        self.assertEqual(r.statut, 200, r.corps)
        identite = pilote.sqlite(self.chemin, "PRAGMA application_id")[0][0]
        self.assertNotEqual(identite, 0)
        self.serveur.arreter()
        shutil.copyfile(copie, self.chemin)
        self.lancer()
        avis = "1 saisie(s) enregistrée(s) au journal des saisies manque(nt) au fichier"
        jusqu_a(lambda: self.dit(avis), message="l'avis à l'ouverture", bureau=b, nom="avis")
        self.rejouer_les_lignes_cochees("Lignes appliquées : 1")
        self.assertEqual(self.partie(3, 0)[2], 1)
        self.assertEqual(pilote.sqlite(self.chemin, "PRAGMA application_id"), [(identite,)])
        self.qovi.processus.kill()
        self.qovi.processus.wait()

    def test_un_nouveau_fichier_d_un_autre_programme_apres_une_perte_laissee_pour_plus_tard(self):
        """The same copy saved over, its loss left for later (the journal ending on a `# sans identite` mark),
        both programs closed; then another program makes a new tournament under the name (13 other players,
        round 3 paired the same): the mark is a hint, not a proof: the desk opened on it names nothing missing
        and its replay writes nothing."""
        b = self.bureau
        self.tournoi_nomme()
        copie = os.path.join(b.dossier, "copie.dade")
        shutil.copyfile(self.chemin, copie)
        self.lancer()
        self.zero_un_du_telephone_relu()
        boite = self.poser_la_copie("cp", copie)
        b.cliquer_element(jusqu_a(lambda: pilote.bouton(boite, "Plus tard"), message="le bouton Plus tard",
                                  bureau=b, nom="plus_tard"))
        avis = "1 saisie(s) enregistrée(s) au journal des saisies manque(nt) au fichier"
        jusqu_a(lambda: self.dit(avis), message="l'avis au-dessus de l'onglet", bureau=b, nom="avis")
        journal = os.path.join(self.dossier, "out", "A_resultats.log")
        with open(journal, encoding="utf-8") as f:
            marques = [l for l in f.read().splitlines() if l.startswith("# fichier ") or l.startswith("# sans ")]
        if not marques[-1].startswith("# sans identite "):
            # The copy, which holds this tournament's players, is taken for it at once; the mark an earlier
            # reading wrote stands at the journal's end all the same.
            with open(journal, "a", encoding="utf-8") as f:
                f.write("# sans identite %s\n" % marques[-1].split()[-1])
        b.activer(self.principale)
        self.qovi.menu("Fichier", "Quitter")
        pilote.attendre_fin(self.qovi.processus, "de qovi fermé")
        self.serveur.arreter()
        autre = os.path.join(b.dossier, "autre.dade")
        creer_tournoi(autre, RONDES, 3)
        with sqlite3.connect(autre) as base:
            base.execute("UPDATE JOUEUR SET Nom = 'K' || substr(Nom, 2) WHERE Ref > 1")
        base.close()
        os.remove(self.chemin)
        os.replace(autre, self.chemin)
        self.lancer()
        b.activer(self.principale)
        self.qovi.menu("Corrections", "Rejouer le journal des saisies...")
        fenetre = self.qovi.fenetre("Rejouer le journal des saisies")
        etat = jusqu_a(lambda: next((t for t in pilote.textes(fenetre)
                                     if "Aucune ligne de « " in t or "0 cochée(s)" in t), None),
                       message="le rejeu sans ligne cochée", bureau=b, nom="rejeu")
        self.assertNotIn("à appliquer", etat)
        b.cliquer_element(pilote.bouton(fenetre, "Fermer"))
        self.assertFalse(self.dit("manque(nt) au fichier"))
        self.assertEqual(self.partie(3, 0)[2], 0)
        self.qovi.processus.kill()
        self.qovi.processus.wait()

    # -- another tournament's file (13 other players) copied over ours while the desk holds it, beside the copy
    # of ours: the desk says the file is now another tournament, naming what it lost, with the way back, and the
    # replay writes nothing onto its players
    def test_un_autre_tournoi_sans_identite_pose_par_dessus_est_dit(self):
        self.autre_tournoi_pose_par_dessus(identifie=False)

    def test_un_autre_tournoi_identifie_pose_par_dessus_est_dit(self):
        self.autre_tournoi_pose_par_dessus(identifie=True)

    def test_un_autre_tournoi_identifie_des_memes_joueurs_pose_par_dessus_est_dit(self):
        """The event's blitz, made by Nouveau Tournoi... from the open's registrations: its own identity decides,
        the same players notwithstanding."""
        self.autre_tournoi_pose_par_dessus(identifie=True, memes_joueurs=True)

    def test_le_mois_suivant_refait_par_un_autre_programme_pose_par_dessus_est_dit(self):
        """Next month's event made again by another program under the same name: the same players, round 3
        paired alike, no identity, another start date: the date decides, the same players and pairing
        notwithstanding."""
        self.autre_tournoi_pose_par_dessus(identifie=False, memes_joueurs=True, debut="09/06/2025")

    def zero_un_du_telephone_relu(self):
        """A referee's phone enters J01-J02 0-1 in round 3; back once the desk's tab has read it, as qovi's log
        counts the tab's reloads."""
        relu = pilote.relectures(self.bureau, self.chemin)
        r = self.compagnon()(True).post("/api/resultat", {"tag": "A", "ronde": 3, "blanc": ref(0), "noir": ref(1),
                                                           "res": "0-1"})
        self.assertEqual(r.statut, 200, r.corps)
        jusqu_a(lambda: pilote.relectures(self.bureau, self.chemin) > relu, message="l'onglet relu après le téléphone",
                bureau=self.bureau, nom="relu")

    def autre_tournoi_pose_par_dessus(self, identifie, memes_joueurs=False, debut=None):
        b = self.bureau
        self.tournoi_nomme()
        autre = os.path.join(b.dossier, "B.dade")
        shutil.copyfile(self.chemin, autre)
        with sqlite3.connect(autre) as base:
            if not memes_joueurs:
                base.execute("UPDATE JOUEUR SET Nom = 'K' || substr(Nom, 2) WHERE Ref > 1")
            if debut:
                base.execute("UPDATE INFO SET [Value] = ? WHERE Variable = 'DateDebut'", (debut,))
            if identifie:
                base.execute("PRAGMA application_id = 987654321")
        base.close()
        self.lancer()
        self.zero_un_du_telephone_relu()
        shutil.copyfile(autre, self.chemin)
        boite = pilote.fenetre_montrant(self.qovi, "A est maintenant un autre tournoi", b, delai=30)
        b.capturer("autre_tournoi")
        texte = "\n".join(pilote.textes(boite))
        self.assertIn("- J01 P - J02 P : (vide) -> 0-1", texte)
        self.assertIn("Pour revenir en arrière : Corrections > Restaurer une sauvegarde...", texte)
        b.cliquer_element(jusqu_a(lambda: pilote.bouton(boite, "Valider"), message="le bouton Valider", bureau=b,
                                  nom="bouton"))
        b.activer(self.principale)
        self.qovi.menu("Corrections", "Rejouer le journal des saisies...")
        fenetre = self.qovi.fenetre("Rejouer le journal des saisies")
        etat = jusqu_a(lambda: next((t for t in pilote.textes(fenetre)
                                     if "Aucune ligne de « " in t or "0 cochée(s)" in t), None),
                       message="le rejeu sans ligne cochée", bureau=b, nom="rejeu")
        b.capturer("rejeu_autre_tournoi")
        self.assertNotIn("à appliquer", etat)
        b.cliquer_element(pilote.bouton(fenetre, "Fermer"))
        self.assertEqual(self.partie(3, 0)[2], 0)
        self.assertEqual(pilote.sqlite(self.chemin, "SELECT Nom FROM JOUEUR WHERE Ref = ?", ref(0)),
                         [("J01" if memes_joueurs else "K01",)])
        self.qovi.processus.kill()
        self.qovi.processus.wait()

    def rejouer_les_lignes_cochees(self, bilan_attendu):
        """Corrections > Rejouer le journal des saisies..., the ticked lines replayed: the summary."""
        b = self.bureau
        b.activer(self.principale)
        self.qovi.menu("Corrections", "Rejouer le journal des saisies...")
        fenetre = self.qovi.fenetre("Rejouer le journal des saisies")
        for libelle in ("Rejouer les lignes cochées",):
            b.cliquer_element(jusqu_a(lambda: pilote.bouton(fenetre, libelle), message="le bouton " + libelle,
                                      bureau=b, nom="bouton"))
        question = pilote.fenetre_montrant(self.qovi, "ligne(s) du journal sur le tournoi", b)
        b.cliquer_element(pilote.bouton(question, "Oui"))
        bilan = pilote.fenetre_montrant(self.qovi, "Lignes appliquées", b)
        self.assertIn(bilan_attendu, "\n".join(pilote.textes(bilan)))
        b.cliquer_element(pilote.bouton(bilan, "Valider"))
        b.cliquer_element(jusqu_a(lambda: pilote.bouton(fenetre, "Fermer"), message="le bouton Fermer", bureau=b,
                                  nom="fermer"))

    def ecrits_revenus(self):
        """(device, requests, the box's line, the file once given back): each key's entries end on a value
        it held before them."""
        resultat = lambda res: ("/api/resultat", {"tag": "A", "ronde": 3, "blanc": ref(4), "noir": ref(6),
                                                  "res": res})
        pointage = lambda p: ("/api/pointage", {"tag": "A", "ref": ref(9), "pointe": p})
        absence = lambda st: ("/api/absence", {"tag": "A", "ref": ref(8), "ronde": 4, "statut": st})
        return [
            (True, [resultat("1-0"), resultat("0-1"), resultat("1-0")],
             "- ronde 3, J05 P - J07 P : 1-0 enregistré, le fichier : (vide)", lambda: self.partie(3, 4)[2] == 3),
            (True, [pointage(False), pointage(True), pointage(False)],
             "- J10 P (pointage) : non pointé enregistré, le fichier : pointé",
             lambda: pilote.sqlite(self.chemin, "SELECT Pointe FROM JOUEUR WHERE Ref = ?", ref(9))[0][0] == 0),
            (True, [absence("absent"), absence("present"), absence("absent")],
             "- ronde 4, J09 P (absence) : absent enregistré, le fichier : présent",
             lambda: self.partie(4, 8)[0] == "F"),
        ]

    def inscrire_au_bureau(self, nom):
        """Nouveau joueur (F5): the name, first name and birth date typed, the sex chosen, Enter registers the
        card, free in the rounds already paired."""
        b = self.bureau
        b.activer(self.principale)
        b.touches("F5")
        self.qovi.remplir_nouvelle_fiche(nom)
        b.touches("Return")
        # Rounds 1 to 3 are paired: he is left free in them.
        question = pilote.fenetre_montrant(self.qovi, "Que reçoit-il pour ces rondes ?", b)
        b.cliquer_element(pilote.bouton(question, "Laisser disponible"))
        jusqu_a(lambda: self.nommees("fiche créée"), message="%s inscrit" % nom, bureau=b, nom="inscription")

    def fichier_pose_par_dessus(self, comment, reponse, ecrits=None, encore=False, inscrit=False,
                                poste_apres_boite=False, avant_premiere_ecriture=False, identifie=False):
        """The phones' acknowledged writes, then the file under the desk and the companion replaced: a sound copy
        taken before them (by cp, or written beside and renamed over it), or Corrections > Restaurer une
        sauvegarde... of a backup taken before a correction. The desk's box names every write the file lacks (a
        result corrected since, a result it has not, an absence, a check-in, a comment) as the companion's log
        does; "Rejouer le journal" gives them all back, or after "Plus tard" the line over the tab says they are
        missing until Corrections > Rejouer le journal des saisies... gives them back. A backup without a side
        file takes the settings saved since with it. `ecrits` in place of those writes; `encore`: the copy
        saved over again after the replay is named whole again; `inscrit`: a late entrant registered at the
        desk after the backup; `poste_apres_boite`: a phone writes after the box appeared;
        `avant_premiere_ecriture`: the backup or copy taken before any write on the file, which has no identity
        until then unless `identifie` (as Nouveau Tournoi... gives one)."""
        b = self.bureau
        ecrits = ecrits or [
            # (device, request, the box's line, the file once given back)
            (False, ("/api/resultat", {"tag": "A", "ronde": 3, "blanc": ref(4), "noir": ref(6), "res": "1-0"}),
             "- ronde 3, J05 P - J07 P : 1-0 enregistré, le fichier : (vide)", lambda: self.partie(3, 4)[2] == 3),
            (True, ("/api/absence", {"tag": "A", "ref": ref(8), "ronde": 4, "statut": "absent"}),
             "- ronde 4, J09 P (absence) : absent enregistré, le fichier : présent",
             lambda: self.partie(4, 8)[0] == "F"),
            (True, ("/api/pointage", {"tag": "A", "ref": ref(9), "pointe": False}),
             "- J10 P (pointage) : non pointé enregistré, le fichier : pointé",
             lambda: pilote.sqlite(self.chemin, "SELECT Pointe FROM JOUEUR WHERE Ref = ?", ref(9))[0][0] == 0),
            (True, ("/api/commentaire", {"tag": "A", "ref": ref(12), "commentaire": "a vu l'arbitre"}),
             "- J13 P (commentaire) : « a vu l'arbitre » enregistré, le fichier : (aucun)",
             lambda: pilote.sqlite(self.chemin, "SELECT Commentaire FROM JOUEUR WHERE Ref = ?",
                                   ref(12))[0][0] == "a vu l'arbitre"),
        ]
        correction = ("- ronde 3, J01 P - J02 P : 0-1 enregistré, le fichier : "
                      + ("(vide)" if avant_premiere_ecriture else "1-0"), lambda: self.partie(3, 0)[2] == 1)
        apres = [] if comment == "restauration" else ecrits

        def cliquer(fenetre, libelle):
            b.cliquer_element(jusqu_a(lambda: pilote.bouton(fenetre, libelle), message="le bouton " + libelle,
                                      bureau=b, nom="bouton"))

        def rejouer(fenetre):
            cliquer(fenetre, "Rejouer les lignes cochées")
            cliquer(pilote.fenetre_montrant(self.qovi, "ligne(s) du journal sur le tournoi", b), "Oui")
            bilan = pilote.fenetre_montrant(self.qovi, "Lignes appliquées", b)
            texte = "\n".join(pilote.textes(bilan))
            self.assertIn("En conflit : 0", texte)
            self.assertNotIn("manque(nt) toujours", texte)
            cliquer(bilan, "Valider")
            cliquer(fenetre, "Fermer")

        self.tournoi_nomme()
        if identifie:
            with sqlite3.connect(self.chemin) as base:
                base.execute("PRAGMA application_id = 123456789")
            base.close()
        if inscrit:
            self.ecrire_info("Prix1", "200")
        self.lancer()
        appareil = self.compagnon()
        telephone, arbitre = appareil(), appareil(True)
        if not avant_premiere_ecriture:
            self.poster(telephone, 3, 0, 1, "1-0")
        copie = os.path.join(self.bureau.dossier, "copie.dade")
        if comment == "restauration":
            self.assertFalse(os.path.exists(os.path.join(self.dossier, "A.qovi")), "aucun fichier annexe")
            self.qovi.menu("Tournoi", "Sauvegarde (autosave)")
            cliquer(self.qovi.fenetre("Rapport de sauvegarde"), "Valider")
        else:
            with sqlite3.connect(self.chemin) as source, sqlite3.connect(copie) as cible:
                source.backup(cible)
            source.close()
            cible.close()
        if avant_premiere_ecriture:
            pris = copie if comment != "restauration" else glob.glob(os.path.join(self.dossier, "auto_save", "*.dade"))[0]
            self.assertEqual(pilote.sqlite(pris, "PRAGMA application_id"), [(123456789 if identifie else 0,)])
            self.poster(telephone, 3, 0, 1, "1-0")
        r = arbitre.post("/api/resultat", {"tag": "A", "ronde": 3, "blanc": ref(0), "noir": ref(1),
                                           "res": "0-1"})
        self.assertEqual(r.statut, 200, r.corps)
        for arbitral, requetes, _, _ in apres:
            for chemin, corps in requetes if isinstance(requetes, list) else [requetes]:
                r = (arbitre if arbitral else telephone).post(chemin, corps)
                self.assertEqual(r.statut, 200, r.corps)
        attendues = [correction[0]] + [e[2] for e in apres]
        rendus = [correction] + [(e[2], e[3]) for e in apres]
        if inscrit:
            self.ecrire_info("Prix1", "999")
            self.inscrire_au_bureau("TARDIF")
            attendues.append("- TARDIF Paul (inscription) : inscrit (Ref %d) enregistré, le fichier : absent"
                             % ref(len(JOUEURS)))
            rendus.append((attendues[-1], lambda: pilote.sqlite(
                self.chemin, "SELECT Nom FROM JOUEUR WHERE Ref = ?", ref(len(JOUEURS))) == [("TARDIF",)]))
        if comment == "restauration":
            self.changer_annexe("table_format", "T")  # a setting saved after the backup
            b.activer(self.principale)
            self.qovi.menu("Corrections", "Restaurer une sauvegarde...")
            self.cliquer_actif(self.qovi.fenetre("Restaurer une sauvegarde"), "Restaurer")
            cliquer(pilote.fenetre_montrant(self.qovi, "par sa sauvegarde du", b), "Oui")
            boite = pilote.fenetre_montrant(self.qovi, "a été restauré depuis sa sauvegarde du", b, delai=30)
            self.assertNotIn("table_format", self.annexe())
        else:
            boite = self.poser_la_copie(comment, copie)
        b.capturer("perdues_" + comment)
        self.nomme_les_pertes(boite, attendues, telephone)
        self.assertFalse([l for l in self.journal() if "\tresultat_recu\t" in l])
        if comment == "restauration":
            log = self.serveur.journal("qui a perdu ou changé")
            self.assertIn("a été restauré depuis sa sauvegarde du", log)
            self.assertNotIn("remplacé par un autre fichier", log)
        if poste_apres_boite:
            r = arbitre.post("/api/commentaire", {"tag": "A", "ref": ref(3), "commentaire": "après la boîte"})
            self.assertEqual(r.statut, 200, r.corps)
        cliquer(boite, reponse)
        if reponse == "Plus tard":
            avis = "%d saisie(s) enregistrée(s) au journal des saisies manque(nt) au fichier" % len(attendues)
            jusqu_a(lambda: self.dit(avis), message="l'avis au-dessus de l'onglet", bureau=b, nom="avis")
            b.capturer("avis_plus_tard_" + comment)
            if avant_premiere_ecriture:
                # The next write, a phone's during the round, leaves the loss told.
                relu = pilote.relectures(b, self.chemin)
                r = arbitre.post("/api/commentaire", {"tag": "A", "ref": ref(3), "commentaire": "après l'avis"})
                self.assertEqual(r.statut, 200, r.corps)
                jusqu_a(lambda: pilote.relectures(b, self.chemin) > relu,
                        message="l'onglet relu après l'écriture du téléphone", bureau=b, nom="relu")
                self.assertTrue(self.dit(avis), avis)
            # A loss left for later is told again when the desk opens the tournament the next time.
            b.activer(self.principale)
            self.qovi.menu("Fichier", "Quitter")
            pilote.attendre_fin(self.qovi.processus, "de qovi fermé")
            self.lancer()
            jusqu_a(lambda: self.dit(avis), message="l'avis à l'ouverture suivante", bureau=b, nom="avis_relance")
            b.capturer("avis_a_l_ouverture_" + comment)
            b.activer(self.principale)
            self.qovi.menu("Corrections", "Rejouer le journal des saisies...")
        rejouer(self.qovi.fenetre("Rejouer le journal des saisies"))
        if inscrit:
            prix = pilote.fenetre_montrant(self.qovi, "Le tableau des prix de A a été remis", b)
            self.assertIn("à celui de la sauvegarde : « 200 » au lieu de « 999 »", "\n".join(pilote.textes(prix)))
            cliquer(prix, "Valider")
            self.assertEqual(self.info("Prix1"), "200")
        for ligne, rendu in rendus:
            self.assertTrue(rendu(), ligne)
        if encore:
            # Saved over again: every write is named again, the replay's own lines notwithstanding.
            telephone.get("/api/ronde/A")  # the companion reads the replayed file first
            boite = self.poser_la_copie(comment, copie)
            self.nomme_les_pertes(boite, attendues, telephone, fois=2)
            cliquer(boite, reponse)
            rejouer(self.qovi.fenetre("Rejouer le journal des saisies"))
            for ligne, rendu in rendus:
                self.assertTrue(rendu(), ligne)
        if reponse == "Plus tard":
            jusqu_a(lambda: not self.dit("manque(nt) au fichier"), message="l'avis retiré", bureau=b,
                    nom="avis_retire")
        self.qovi.processus.kill()
        self.qovi.processus.wait()

    def poser_la_copie(self, comment, copie):
        """The copy put over the served file by cp, or written beside it and renamed over it: the desk's box."""
        if comment == "cp":
            shutil.copyfile(copie, self.chemin)
        else:
            shutil.copyfile(copie, self.chemin + ".tmp")
            os.replace(self.chemin + ".tmp", self.chemin)
        return pilote.fenetre_montrant(self.qovi, "a été remplacé par un autre fichier", self.bureau, delai=30)

    def nomme_les_pertes(self, boite, attendues, telephone, fois=1):
        """The box and, once it reads the file again, the companion's log (its `fois`-th naming) count and
        name the writes."""
        texte = "\n".join(pilote.textes(boite))
        self.assertIn("qui a perdu ou changé %d saisie(s) enregistrée(s) au journal des saisies"
                      % len(attendues), texte)
        for ligne in attendues:
            self.assertIn(ligne, texte)
        self.assertIn("Rejouer le journal des saisies les remet.", texte)
        telephone.get("/api/ronde/A")
        compte = "qui a perdu ou changé %d saisie(s)" % len(attendues)
        log = jusqu_a(lambda: (lambda l: l if l.count(compte) >= fois else None)(self.serveur.journal()),
                      message="le journal du compagnon", bureau=self.bureau, nom="log")
        self.assertEqual(log.count(compte), fois, log)
        for ligne in attendues:
            self.assertIn(ligne, log.split(compte)[-1])

    def saisir_prix(self, montants):
        """Prix > Prix du tournoi..., the general prizes typed (not saved): the window."""
        b = self.bureau
        b.activer(self.principale)
        self.qovi.menu("Prix", "Prix du tournoi...")
        fenetre = self.qovi.fenetre("Prix du tournoi")
        jusqu_a(lambda: pilote.textes(fenetre), message="les textes des prix", bureau=b, nom="prix")
        x, y, l, h = pilote.etendue(next(pilote.trouver(fenetre, roles=("scroll pane",))))
        b.cliquer(x + 60, y + 35)  # "Général", the first line
        prix = pilote.champ_apres(fenetre, "Prix :")
        jusqu_a(lambda: prix.get_state_set().contains(pilote.Atspi.StateType.EDITABLE),
                message="le prix modifiable", bureau=b, nom="prix_general")
        b.cliquer_element(prix)
        b.touches("ctrl+a")
        b.taper(montants)
        b.touches("Tab")
        return fenetre

    def test_les_prix_et_leurs_variables_en_une_ecriture(self):
        """Prix > Prix du tournoi..., the general prizes typed, a phone's result just before Enregistrer: the
        side file and INFO's Prix1.. both hold them. Another program's prizes meanwhile: a box asks, and
        Non writes nothing."""
        b = self.bureau
        self.tournoi_nomme()
        self.lancer()
        telephone = self.compagnon()()

        saisir = self.saisir_prix
        generaux = lambda: [l.get("prix") for l in self.annexe().get("prix", {}).get("lignes", [])
                            if l.get("type") == "general"]
        fenetre = saisir("200 / 100 / 50")
        self.poster(telephone, 3, 4, 6, "0-1")
        b.cliquer_element(pilote.bouton(fenetre, "Enregistrer"))
        jusqu_a(lambda: not b.fenetres("Prix du tournoi"), message="les prix enregistrés", bureau=b, nom="prix_ferme")
        self.assertEqual([self.info("Prix%d" % n) for n in (1, 2, 3)], ["200", "100", "50"])
        self.assertEqual(generaux(), ["200 / 100 / 50"])
        self.assertEqual(self.partie(3, 4)[2], 1)

        fenetre = saisir("300 / 150")
        avant = self.annexe()
        avant["prix"]["lignes"][0]["prix"] = "500"
        # A second desk writes both, as one save does.
        self.changer_annexe("prix", avant["prix"])
        for variable, valeur in (("Prix1", "500"), ("Prix2", ""), ("Prix3", "")):
            self.changer_info(variable, valeur)
        b.cliquer_element(pilote.bouton(fenetre, "Enregistrer"))
        question = pilote.fenetre_montrant(self.qovi, "modifiés par un autre programme", b)
        b.capturer("prix_question")
        b.cliquer_element(pilote.bouton(question, "Non"))
        jusqu_a(lambda: self.boite("modifiés par un autre programme", 0.1) is None, message="la question fermée",
                bureau=b, nom="prix_question")
        self.assertEqual(generaux(), ["500"])
        self.assertEqual(self.info("Prix1"), "500")
        b.cliquer_element(pilote.bouton(fenetre, "Enregistrer"))  # his prizes are the new start: written
        jusqu_a(lambda: not b.fenetres("Prix du tournoi"), message="les prix enregistrés", bureau=b, nom="prix_ferme")
        self.assertEqual(generaux(), ["300 / 150"])
        self.assertEqual([self.info("Prix%d" % n) for n in (1, 2, 3)], ["300", "150", ""])

    # -- item: a fixed board saved on the card while another program commits the round's first result
    def test_une_table_fixe_enregistree_pendant_le_premier_resultat_de_la_ronde(self):
        """Round robin of six, rounds 1-3 drawn, round 4 empty: ALPHA's card gets "Table Fixe" 12 and is saved
        while another program holds the file's write lock with round 4's first result: round 4 has started
        and keeps its boards; round 5 takes board 12 for ALPHA."""
        from suite_toutes_rondes import tables_de, toutes_rondes
        from suite_toutes_rondes import ref as ref_berger

        b = self.bureau
        shutil.copyfile(MODELE, self.chemin)
        toutes_rondes(self.chemin, completes=3, active=4)
        self.lancer()
        jusqu_a(lambda: pilote.ronde_montree(self.qovi.app()) == 4, message="la ronde 4 montrée", bureau=b)
        page = next(pilote.trouver(self.qovi.app(), roles=("page tab",), nom_exact="Joueurs"))
        b.cliquer_element(page)
        jusqu_a(lambda: pilote.selectionne(page), message="la page Joueurs", bureau=b, nom="joueurs")
        b.chercher("ALPHA")
        b.touches("m")
        fixe = jusqu_a(lambda: pilote.champ_apres(self.qovi.app(), "Table fixe :")
                       or pilote.champ_apres(self.qovi.app(), "Table Fixe :"), 10, message="Table fixe",
                       bureau=b, nom="fiche")
        b.donner_le_clavier(fixe)
        b.touches("ctrl+a")
        b.taper("12")
        blanc, noir = next(t for t in tables_de(4) if 1 not in t)
        tenu, attendu = threading.Event(), threading.Event()

        def autre_programme():
            base = sqlite3.connect(self.chemin, isolation_level=None, timeout=pilote.DELAI)
            base.execute("BEGIN IMMEDIATE")
            base.execute("UPDATE JOUEUR SET Rd04Res = 3 WHERE Ref = ?", (ref_berger(blanc),))
            base.execute("UPDATE JOUEUR SET Rd04Res = 1 WHERE Ref = ?", (ref_berger(noir),))
            tenu.set()
            attendu.wait(pilote.DELAI)  # committed only once qovi's write waits for the lock
            base.execute("COMMIT")
            base.close()
        fil = threading.Thread(target=autre_programme)
        fil.start()
        try:
            tenu.wait(pilote.DELAI)
            b.cliquer_element(pilote.bouton(self.qovi.app(), "Enregistrer"))
            jusqu_a(lambda: pilote.attend_un_verrou(self.qovi.processus), pas=0.01,
                    message="l'enregistrement en attente du verrou", bureau=b, nom="attente")
        finally:
            attendu.set()
            fil.join(pilote.DELAI)
        alpha = pilote.sqlite(self.chemin, "SELECT Ref FROM JOUEUR WHERE Nom = 'ALPHA'")[0][0]
        jusqu_a(lambda: pilote.sqlite(self.chemin, "SELECT Fixe FROM JOUEUR WHERE Ref = ?", alpha)[0][0] == 12,
                message="la table fixe enregistrée", bureau=b, nom="fixe")

        def tables_d_alpha(ronde):
            with open(os.path.join(self.dossier, "A.qovi"), encoding="utf-8") as f:
                figees = json.load(f).get("tables_figees", {}).get(str(ronde), [])
            return [jeu[2] for jeu in figees if alpha in jeu[:2]]
        jusqu_a(lambda: tables_d_alpha(5), message="les tables de la ronde 5 figées", bureau=b, nom="figees")
        self.assertNotIn(12, tables_d_alpha(4), "la ronde 4 commencée garde ses tables")
        self.assertEqual(tables_d_alpha(5), [12])
        self.assertEqual(self.partie(4, ref_berger(blanc) - 2)[2], 3, "le résultat de l'autre programme gardé")

    # -- item: the unpairing of a round cut between its two files
    def test_un_desappariement_tue_pendant_son_ecriture_laisse_la_ronde_et_son_ordre(self):
        """Round 3 paired with its board order in the side file; another program holds the file's write
        lock while the arbiter unpairs the round, and qovi is killed while its write waits: the round is
        still paired in the file and the side file still holds its order."""
        b = self.bureau
        creer_tournoi(self.chemin, RONDES, 3)
        ordre = [[ref(blanc), ref(noir)] for blanc, noir, _ in RONDES[3] if noir is not None]
        annexe = os.path.join(self.dossier, "A.qovi")
        with open(annexe, "w", encoding="utf-8") as f:
            json.dump({"ATTENTION": "Ne pas modifier ce fichier manuellement", "version": 1,
                       "ordre_tables": {"3": ordre}}, f)
        self.lancer()
        jusqu_a(lambda: pilote.ronde_montree(self.qovi.app()) == 3, message="la ronde 3 montrée", bureau=b)
        autre = sqlite3.connect(self.chemin, isolation_level=None, timeout=pilote.DELAI)
        self.addCleanup(autre.close)
        autre.execute("BEGIN IMMEDIATE")
        self.qovi.menu("Tournoi", "Désapparier")
        question = pilote.fenetre_montrant(self.qovi, "Désapparier toute la ronde 3", b)
        b.cliquer_element(pilote.bouton(question, "Oui"))
        sauvegarde = lambda: glob.glob(os.path.join(b.dossier, "**", "*avant_desapp_R3.dade"), recursive=True)
        jusqu_a(sauvegarde, message="la sauvegarde d'avant le désappariement", bureau=b, nom="sauvegarde")
        jusqu_a(lambda: pilote.attend_un_verrou(self.qovi.processus), pas=0.01,
                message="le désappariement en attente du verrou", bureau=b, nom="attente")
        self.qovi.processus.send_signal(signal.SIGKILL)
        pilote.attendre_fin(self.qovi.processus, "de qovi tué")
        autre.execute("ROLLBACK")
        self.assertEqual([self.partie(3, i)[0] for i in range(len(JOUEURS))],
                         ["B" if any(w == i for w, _, _ in RONDES[3]) else "N" for i in range(len(JOUEURS))])
        with open(annexe, encoding="utf-8") as f:
            self.assertEqual(json.load(f).get("ordre_tables", {}).get("3"), ordre)

    # -- a write killed inside its commit, or between its commit and its other homes
    def arretable(self, lancer):
        """`lancer` run with the tool that stops the program at its next fsync of a file whose name holds the
        text `armer` is given (or its n-th call, see `armer`); returns (armer, the stop reached)."""
        dossier = os.path.join(self.bureau.dossier, "arret")
        os.makedirs(dossier, exist_ok=True)
        for nom in ("armer", "arrete", "compte"):
            if os.path.exists(os.path.join(dossier, nom)):
                os.remove(os.path.join(dossier, nom))
        ajouts = {"LD_PRELOAD": ARRET_FSYNC, "QOVI_ESSAI_ARRET": dossier}
        for env in (self.bureau.env, os.environ):
            env.update(ajouts)
        try:
            resultat = lancer()
        finally:
            for env in (self.bureau.env, os.environ):
                for cle in ajouts:
                    env.pop(cle, None)

        def armer(motif):
            """`motif`, or (motif, n): stopped at the n-th call it names."""
            motif, compte = (motif, 1) if isinstance(motif, str) else motif
            with open(os.path.join(dossier, "compte"), "w") as f:
                f.write("%d\n" % compte)
            with open(os.path.join(dossier, "armer"), "w") as f:
                f.write(motif)
        arrete = lambda: os.path.exists(os.path.join(dossier, "arrete"))
        return resultat, armer, arrete

    @unittest.skipUnless(ARRET_FSYNC, "l'outil qui arrête un programme dans un fsync")
    def test_une_ecriture_tuee_laisse_ses_fichiers_d_accord(self):
        """qovi (or the companion) killed -9 inside the tournament file's commit, or after it while the side
        file is written: at the next start the side file agrees with the tournament file, and the journal holds
        a line for each change the file holds and none for a change it lacks."""
        b = self.bureau

        def resultat_absent():
            self.assertEqual(self.partie(3, 4)[2], 0)
            self.assertEqual(self.nommees("J05 P - J07 P"), [], "aucune ligne pour le résultat perdu")

        cas = [
            ("réglages tués dans le commit", "qovi", "A.dade-journal", self.reglages,
             lambda: self.reglages_gardes(False)),
            ("réglages tués après le commit", "qovi", ".A.qovi.tmp", self.reglages, lambda: self.reglages_gardes(True)),
            ("clavier tué dans le commit", "qovi", "A.dade-journal", self.clavier, resultat_absent),
            ("téléphone tué dans le commit", "qoviweb", "A.dade-journal", None, resultat_absent),
        ]
        for nom, programme, motif, action, verifier in cas:
            with self.subTest(nom):
                try:
                    self.une_ecriture_tuee(programme, motif, action, verifier)
                finally:
                    # A row that fails leaves no program on the file for the next one.
                    for appdata in (b.env["APPDATA"], os.path.join(b.dossier, "web")):
                        for p in pilote.processus_avec(appdata):
                            os.kill(p, signal.SIGKILL)

    def une_ecriture_tuee(self, programme, motif, action, verifier):
        b = self.bureau
        for reste in ("out", "A.qovi"):
            chemin = os.path.join(self.dossier, reste)
            if os.path.isdir(chemin):
                shutil.rmtree(chemin)
            elif os.path.exists(chemin):
                os.remove(chemin)
        self.tournoi_nomme()
        if programme == "qovi":
            _, armer, arrete = self.arretable(self.lancer)
            action(lambda: armer(motif))
            jusqu_a(arrete, message="qovi arrêté dans son fsync", bureau=b, nom="arret")
            self.qovi.processus.send_signal(signal.SIGKILL)
            pilote.attendre_fin(self.qovi.processus, "de qovi tué")
        else:
            appareil, armer, arrete = self.arretable(self.compagnon)
            telephone = appareil()
            armer(motif)

            poster_sans_reponse(telephone)
            jusqu_a(arrete, message="le compagnon arrêté dans son fsync", bureau=b, nom="arret")
            for p in pilote.processus_avec(os.path.join(b.dossier, "web")):
                os.kill(p, signal.SIGKILL)
        self.lancer()  # the next start
        self.assertEqual(pilote.sqlite(self.chemin, "PRAGMA integrity_check"), [("ok",)])
        verifier()

if __name__ == "__main__":
    unittest.main()
