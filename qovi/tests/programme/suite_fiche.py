"""The player card of the desktop manager as built: on every tab a click on a field gives it the keyboard,
whatever tooltip or completion list of the field before was up; and while another program (the sqlite3
shell, as a phone's write through the companion reaches the file) writes the same tournament: a rating
typed on the card and saved from the question the reload asks keeps the check-in and the comment written
meanwhile; the card's rounds menu, open while the file changes, still writes its withdrawal, and journals
it."""

import itertools
import os
import shutil
import subprocess
import time
import unittest

import pilote
from pilote import Bureau, Programme, jusqu_a

QOVI = os.environ.get("QOVI_PROGRAMME", "")
DEMO = os.environ.get("QOVI_DEMO_TOURNOI", "")


def menus_ouverts(env):
    """The pop-up menus shown on the screen, as (x, y, width, height)."""
    from Xlib import X

    with pilote.serveur_x(env["DISPLAY"], "les menus") as d:
        genre = d.intern_atom("_NET_WM_WINDOW_TYPE")
        menus = {d.intern_atom(n) for n in ("_NET_WM_WINDOW_TYPE_POPUP_MENU", "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU",
                                            "_NET_WM_WINDOW_TYPE_MENU")}
        trouves = []
        for w in d.screen().root.query_tree().children:
            if w.get_attributes().map_state != X.IsViewable:
                continue
            valeur = w.get_full_property(genre, X.AnyPropertyType)
            if valeur is not None and menus & set(valeur.value):
                g = w.get_geometry()
                trouves.append((g.x, g.y, g.width, g.height))
        return trouves


def listes_ouvertes(env):
    """The completion lists shown on the screen, as (x, y, width, height)."""
    from Xlib import X

    with pilote.serveur_x(env["DISPLAY"], "les listes") as d:
        genre, liste = d.intern_atom("_NET_WM_WINDOW_TYPE"), d.intern_atom("_NET_WM_WINDOW_TYPE_COMBO")
        trouvees = []
        for w in d.screen().root.query_tree().children:
            if w.get_attributes().map_state != X.IsViewable:
                continue
            valeur = w.get_full_property(genre, X.AnyPropertyType)
            if valeur is not None and liste in valeur.value:
                g = w.get_geometry()
                trouvees.append((g.x, g.y, g.width, g.height))
        return trouvees


def sur(a, b):
    ax, ay, al, ah = a
    bx, by, bl, bh = b
    return ax < bx + bl and bx < ax + al and ay < by + bh and by < ay + ah


def saisie(champ):
    """Where a field's text and keyboard are: the field, or the text inside a combo box."""
    return next((e for e in pilote.parcourir(champ) if pilote.role(e) == "text"), champ)


def a_le_clavier(champ):
    return saisie(champ).get_state_set().contains(pilote.Atspi.StateType.FOCUSED)


# (card, tab, field the pointer rests in, field clicked next, how the first is left): the first field
# clicked, then the pointer rests in it until its tooltip is up ("bulle"), or for a while ("repos"), or a
# text is typed there until its completion list is open; then a click on the second and a text typed at once.
# Neither the tooltip nor the list may lie over a field of the window.
CLICS = (
    ("existante", "Généralités", "Nom :", "Prénom :", "bulle"),
    ("existante", "Généralités", "Prénom :", "Né le :", "bulle"),
    ("existante", "Réf.", "Fédération :", "Club :", "bulle"),
    ("existante", "Réf.", "Fédération :", "Club :", "fra"),
    ("existante", "Réf.", "Club :", "Fédération :", "bulle"),
    ("existante", "Inscription", "Adresse :", "Code Postal :", "repos"),
    ("existante", "Inscription", "Code Postal :", "Téléphone :", "repos"),
    ("existante", "Inscription", "EMail :", "Commentaire :", "repos"),
    ("nouvelle", "Généralités", "Code FFE :", "Nom :", "bulle"),
    ("nouvelle", "Réf.", "Fédération :", "Club :", "bulle"),
    ("nouvelle", "Réf.", "Fédération :", "Club :", "fra"),
    ("nouvelle", "Inscription", "Montant réglé :", "Adresse :", "repos"),
)
TAPES = {"Prénom :": "Yann", "Né le :": "20/01/1980", "Club :": "Brest Echecs", "Fédération :": "ESP",
         "Code Postal :": "29200", "Téléphone :": "02 98 00 00 00", "Commentaire :": "table 3", "Nom :": "LE GUEN",
         "Adresse :": "1 rue de Siam"}

ROUX, GIRARD = 7, 9  # the demo's Roux Mathis (Elo 2187) and Girard Léa
# The main window's size by test, where it is not the wide one of the other tests: None keeps the size the
# program opens it at.
TAILLES = {
    "test_un_clic_sur_chaque_onglet_donne_le_clavier_au_champ": None,
    "test_un_clic_sur_chaque_onglet_donne_le_clavier_au_champ_a_1024x700": (1024, 700),
}


def ecrire_ailleurs(chemin, requete):
    """Another program's write: a process of its own, one transaction."""
    subprocess.run(["sqlite3", "-cmd", ".timeout %d" % (pilote.DELAI * 1000), chemin, requete], check=True,
                   timeout=2 * pilote.DELAI, capture_output=True)


@unittest.skipUnless(QOVI and DEMO and shutil.which("sqlite3"), "QOVI_PROGRAMME, QOVI_DEMO_TOURNOI, sqlite3")
class FicheEtAutreProgramme(unittest.TestCase):
    def setUp(self):
        self.bureau = b = Bureau("qovi_fiche").__enter__()
        self.addCleanup(b.__exit__, None, None, None)
        self.chemin = os.path.join(b.env["HOME"], "open.dade")
        shutil.copy(DEMO, self.chemin)
        self.qovi = Programme(b, QOVI, self.chemin)
        self.principale = b.attendre_fenetre(r"^Qovi(?! - Reprendre)")
        taille = TAILLES.get(self._testMethodName, (1580, 960))
        if taille:
            b.dimensionner(self.principale, *taille)
        jusqu_a(lambda: "Joueurs" in self.qovi.textes("^Qovi"), 20, message="l'onglet du tournoi", bureau=b,
                nom="onglet")

    def joueur(self, ref, colonnes):
        return pilote.sqlite(self.chemin, "SELECT %s FROM JOUEUR WHERE Ref = ?" % colonnes, ref)[0]

    def journal(self):
        chemin = os.path.join(os.path.dirname(self.chemin), "out", "open_resultats.log")
        if not os.path.exists(chemin):
            return []
        with open(chemin, encoding="utf-8") as f:
            return [l.rstrip("\n").split("\t") for l in f if not l.startswith("#")]

    def champ(self, libelle):
        return jusqu_a(lambda: pilote.champ_apres(self.qovi.app(), libelle), 10, message="champ %s" % libelle,
                       bureau=self.bureau, nom="fiche")

    def ouvrir_fiche(self, nom):
        """The tool bar's name search selects the player, key M opens his card."""
        b = self.bureau
        b.activer(self.principale)
        b.chercher(nom)
        b.touches("m")
        jusqu_a(lambda: pilote.texte(self.champ("Nom :")).upper() == nom.upper(), 10,
                message="la fiche de %s" % nom, bureau=b, nom="fiche")

    def boite(self, morceau, delai=20):
        return pilote.fenetre_montrant(self.qovi, morceau, self.bureau, delai)

    def test_un_clic_sous_l_infobulle_donne_le_clavier_au_champ(self):
        """Card "Nouveau joueur" typed at an ordinary pace: the name clicked and typed, the pointer resting in
        the name until its tooltip is up, then a click in a field below (its middle, or near its left end) and
        the text typed at once. The tooltip lies over no field of the card, and each text goes into the field
        clicked, the name kept."""
        b = self.bureau
        b.activer(self.principale)
        b.touches("F5")
        nom = self.champ("Nom :")
        jusqu_a(lambda: nom.get_state_set().contains(pilote.Atspi.StateType.FOCUSED), message="la fiche vide",
                bureau=b, nom="fiche")
        x, y, l, h = pilote.etendue(nom)
        pas = iter(range(10**6))

        def survoler():
            b.x("xdotool", "mousemove", "--sync", str(x + l // 2 + 5 + next(pas) % 3), str(y + h // 2))
            return pilote.peut_etre(lambda: pilote.bulles(b.env)[0], 3)

        # The middle of each field below the name, and a point near its left end.
        for (libelle, texte), bord in itertools.product((("Prénom :", "Yann"), ("Né le :", "20/01/1980")),
                                                        (False, True)):
            with self.subTest(champ=libelle, bord=bord):
                champ = self.champ(libelle)
                cx, cy, cl, ch = pilote.etendue(champ)
                point = (cx + 8 if bord else cx + cl // 2, cy + ch // 2)
                # The keyboard in the name first, as after typing it.
                b.cliquer(x + l // 2, y + h // 2)
                jusqu_a(lambda: nom.get_state_set().contains(pilote.Atspi.StateType.FOCUSED),
                        message="le nom a le clavier", bureau=b, nom="nom")
                b.touches("ctrl+a")
                b.taper("Le Guen")
                vues = jusqu_a(survoler, message="l'infobulle du nom", bureau=b, nom="bulle_nom")
                b.capturer("infobulle_du_nom")
                # The card's fields: those that start within the width of the name's row.
                champs = [e for e in map(pilote.etendue, pilote.trouver(self.qovi.app(), roles=pilote.CHAMPS))
                          if x - 60 <= e[0] < x + l]
                for bx, by, bl, bh in vues:
                    for ex, ey, el, eh in champs:
                        self.assertFalse(bx < ex + el and ex < bx + bl and by < ey + eh and ey < by + bh,
                                         "l'infobulle %s sur le champ %s" % ((bx, by, bl, bh), (ex, ey, el, eh)))
                b.cliquer(*point)
                b.touches("ctrl+a")  # the field's earlier text, or the name when the keyboard stayed there
                b.taper(texte)
                jusqu_a(lambda: pilote.texte(champ) == texte, message="%s tapé" % libelle, bureau=b,
                        nom="saisie")
                self.assertEqual(pilote.texte(nom).upper(), "LE GUEN")
                b.capturer("saisie_apres_clic")

    def test_un_clic_sur_chaque_onglet_donne_le_clavier_au_champ(self):
        """Every text tab of both cards (`CLICS`), the main window at the size it opens at: no tooltip or
        completion list lies over a field, and the text typed after the click goes into the field clicked, the
        other field keeping its own."""
        self.cliquer_sur_chaque_onglet()

    def test_un_clic_sur_chaque_onglet_donne_le_clavier_au_champ_a_1024x700(self):
        """The same on a small laptop's screen, the main window at 1024x700."""
        self.cliquer_sur_chaque_onglet()

    def cliquer_sur_chaque_onglet(self):
        b = self.bureau
        for carte in ("existante", "nouvelle"):
            if carte == "existante":
                self.ouvrir_fiche("Roux")
            else:
                b.activer(self.principale)
                b.touches("F5")
                jusqu_a(lambda: a_le_clavier(self.champ("Nom :")), message="la fiche vide", bureau=b, nom="fiche")
            for ligne in (l for l in CLICS if l[0] == carte):
                with self.subTest(ligne=ligne):
                    self.cliquer_apres(*ligne[1:])

    def cliquer_apres(self, onglet, survole, clique, quitte):
        b = self.bureau
        page = jusqu_a(lambda: next(pilote.trouver(self.qovi.app(), roles=("page tab",), nom_exact=onglet), None),
                       message="l'onglet %s" % onglet, bureau=b, nom="onglet")

        def montrer():  # the first click may only close the list the last row left open
            b.cliquer_element(page)
            return pilote.peut_etre(lambda: pilote.selectionne(page), 1)

        jusqu_a(montrer, message="l'onglet %s montré" % onglet, bureau=b, nom="onglet")
        premier, second = self.champ(survole), self.champ(clique)
        x, y, l, h = pilote.etendue(premier)
        b.cliquer(x + l // 2, y + h // 2)
        jusqu_a(lambda: a_le_clavier(premier), message="%s a le clavier" % survole, bureau=b, nom="premier")
        tape = quitte not in ("bulle", "repos")
        if tape:
            b.touches("ctrl+a")
            b.taper(quitte)
            vues = jusqu_a(lambda: listes_ouvertes(b.env), message="la liste de %s" % survole, bureau=b,
                           nom="liste")
        else:
            pas = iter(range(10**6))

            def survoler():
                b.x("xdotool", "mousemove", "--sync", str(x + l // 2 + 5 + next(pas) % 3), str(y + h // 2))
                return pilote.peut_etre(lambda: pilote.bulles(b.env)[0], 3)

            if quitte == "bulle":
                vues = jusqu_a(survoler, message="l'infobulle de %s" % survole, bureau=b, nom="bulle")
            else:
                vues = survoler() or []
        champs = [pilote.etendue(e) for e in pilote.trouver(self.qovi.app(), roles=pilote.CHAMPS)]
        lire = (lambda: listes_ouvertes(b.env)) if tape else (lambda: pilote.bulles(b.env)[0])

        # The program moves the popup once GTK has mapped it at GTK's place: it is judged once it has left
        # the fields, and a popup that stays on one fails at the place it keeps.
        def hors_des_champs():
            nonlocal vues
            lues = lire()
            if lues:
                vues = lues
            return lues and not any(sur(v, c) for v in lues for c in champs)

        if vues:
            pilote.peut_etre(hors_des_champs, pilote.DELAI)
        for vue in vues:
            for champ in champs:
                self.assertFalse(sur(vue, champ), "%s sur le champ %s" % (vue, champ))
        avant = pilote.texte(saisie(premier))
        b.capturer("avant_clic")
        texte = TAPES[clique]
        cx, cy, cl, ch = pilote.etendue(second)
        b.cliquer(cx + cl // 2, cy + ch // 2)
        b.touches("ctrl+a")  # the field's earlier text, or the other's when the keyboard stayed there
        b.taper(texte)
        jusqu_a(lambda: pilote.texte(saisie(second)) == texte, message="%s tapé" % clique, bureau=b, nom="saisie")
        if tape:  # what was typed is resolved as the field is left
            self.assertEqual(pilote.texte(saisie(premier)), "FRA - France")
        else:
            self.assertEqual(pilote.texte(saisie(premier)), avant)
        b.capturer("saisie_apres_clic")

    def test_l_infobulle_du_type_de_cote_laisse_son_menu_visible(self):
        """The small "E" button after the card's Elo field: its tooltip up, a click opens its menu of types,
        and no tooltip then lies over that menu."""
        b = self.bureau
        b.activer(self.principale)
        b.touches("F5")
        pilote.attendre_element(self.qovi.app(), "le bouton Inscrire", b, roles=("push button",),
                                nom_exact="Inscrire")
        etiquette = pilote.attendre_element(self.qovi.app(), "l'en-tête Elo", b, roles=("label",), nom_exact="Elo")
        lx, ly, ll, lh = pilote.etendue(etiquette)
        # The field under the heading, then the button drawn right after it.
        ex, ey, el, eh = min((e for e in map(pilote.etendue, pilote.trouver(self.qovi.app(), roles=pilote.CHAMPS))
                              if abs(e[0] - lx) < 8 and e[1] > ly), key=lambda e: e[1])
        px, py = ex + el + 8, ey + eh // 2
        pas = iter(range(10**6))

        def survoler():
            b.x("xdotool", "mousemove", "--sync", str(px + next(pas) % 3), str(py))
            return pilote.peut_etre(lambda: pilote.bulles(b.env)[0], 3)

        jusqu_a(survoler, message="l'infobulle du type", bureau=b, nom="bulle_type")
        b.cliquer(px + 1, py)
        menu = jusqu_a(lambda: menus_ouverts(b.env), 10, message="le menu des types", bureau=b, nom="menu_type")
        time.sleep(1)  # a tooltip that comes back over the menu has had its time
        b.capturer("menu_du_type")
        bulles = pilote.bulles(b.env)[0]
        b.touches("Escape")
        for bx, by, bl, bh in bulles:
            for mx, my, ml, mh in menu:
                self.assertFalse(bx < mx + ml and mx < bx + bl and by < my + mh and my < by + bh,
                                 "l'infobulle %s sur le menu %s" % ((bx, by, bl, bh), (mx, my, ml, mh)))

    def test_enregistrer_la_fiche_apres_un_pointage_d_ailleurs(self):
        b = self.bureau
        self.ouvrir_fiche("Roux")
        elo = jusqu_a(lambda: next((e for e in pilote.trouver(self.qovi.app(), roles=("text",))
                                    if pilote.texte(e) == "2187"), None), 10, message="case Elo", bureau=b,
                      nom="elo")
        b.cliquer_element(elo)
        b.touches("ctrl+a")
        b.taper("2222")
        b.capturer("fiche_modifiee")
        ecrire_ailleurs(self.chemin, "UPDATE JOUEUR SET Pointe = 1, Commentaire = 'arrivé, table 3' "
                                     "WHERE Ref = %d" % ROUX)
        # The tab's watch sees the write and asks before it reads the file again.
        question = self.boite("Un autre programme a écrit dans le tournoi")
        b.capturer("question_autre_programme")
        b.cliquer_element(pilote.bouton(question, "Oui"))
        jusqu_a(lambda: self.joueur(ROUX, "Elo")[0] == 2222, 10, message="Elo enregistré", bureau=b, nom="elo")
        self.assertEqual(self.joueur(ROUX, "Elo, Pointe, Commentaire"), (2222, 1, "arrivé, table 3"))
        jusqu_a(lambda: ["fiche", "Elo=2187", "Elo=2222"] in [l[2:3] + l[7:9] for l in self.journal()],
                message="la ligne du journal", bureau=b, nom="journal")
        b.capturer("fiche_enregistree")

    def test_menu_des_rondes_pendant_une_ecriture_d_ailleurs(self):
        b = self.bureau
        self.ouvrir_fiche("Roux")
        onglet = jusqu_a(lambda: next(pilote.trouver(self.qovi.app(), roles=("page tab",), nom_exact="Tournoi"),
                                      None), 10, message="page Tournoi de la fiche", bureau=b, nom="fiche")
        b.cliquer_element(onglet)
        jusqu_a(lambda: pilote.selectionne(onglet), message="la page Tournoi montrée", bureau=b, nom="fiche")
        # Into the rounds list, a later round selected, its menu from the keyboard.
        b.touches("Tab", "Home", *["Down"] * 5, "shift+F10")
        entree = jusqu_a(lambda: next(pilote.trouver(self.qovi.app(), roles=("menu item",),
                                                     motif=r"^Forfait général à partir de la ronde [3-7]$"), None),
                         10, message="le menu des rondes", bureau=b, nom="menu")
        ronde = int(pilote.nom(entree)[-1])
        b.capturer("menu_des_rondes")
        ecrire_ailleurs(self.chemin, "UPDATE JOUEUR SET Commentaire = 'en retard' WHERE Ref = %d" % GIRARD)
        time.sleep(5)  # more than two ticks of the tab's watch, the menu still open
        b.capturer("menu_apres_l_ecriture")
        b.cliquer_element(entree)
        colonnes = ", ".join("Rd%02dCl" % r for r in range(ronde, 8))
        jusqu_a(lambda: set(self.joueur(ROUX, colonnes)) == {"F"}, 10, message="forfait général écrit",
                bureau=b, nom="forfait")
        self.assertEqual(self.joueur(GIRARD, "Commentaire"), ("en retard",))
        # The journal's line follows the file's write.
        absences = jusqu_a(lambda: [l for l in self.journal() if l[2] == "absence"], message="la ligne du journal",
                           bureau=b, nom="journal")
        self.assertEqual([(l[3], l[5], l[7], l[8]) for l in absences],
                         [(str(ronde), str(ROUX), "present", "abandon")], "la ligne que le rejeu applique")
        b.capturer("forfait_general_ecrit")


if __name__ == "__main__":
    unittest.main()
