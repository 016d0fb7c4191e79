"""Drives the built programs as an arbiter does: a virtual X server of their own with a window manager,
real X input (xdotool), the clipboard (xclip), window texts through the accessibility bus, and a PNG
capture at each step under build/captures/<program>/."""

import atexit
import contextlib
import json
import os
import re
import shutil
import signal
import struct
import subprocess
import tempfile
import threading
import time
import zlib

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

ECRAN = os.environ.get("PROGRAMME_ECRAN", "1600x1000x24")
CAPTURES = os.environ.get("PROGRAMME_CAPTURES") or os.path.join(tempfile.gettempdir(), "captures")
# Seconds any wait of a suite gives its condition before it fails: a loaded machine may take a long while to
# start a server, a window manager or a program, and no test fails by waiting longer for what comes.
DELAI = float(os.environ.get("PROGRAMME_DELAI") or 180)
# A short look for what may happen or not (a window a command may open): a fraction of the same setting.
COURT = max(1.5, DELAI / 60)


class Echec(AssertionError):
    pass


@contextlib.contextmanager
def borne(quoi, delai=None):
    """An error naming `quoi` when the block has not ended within `delai` seconds (`DELAI`): for calls that
    have no deadline of their own, such as an X request while another client holds the server."""
    if threading.current_thread() is not threading.main_thread():  # signals reach the main thread only
        yield
        return

    def sonnerie(*_):
        raise Echec("délai dépassé (%g s, PROGRAMME_DELAI) : %s" % (delai or DELAI, quoi))

    # A bound around this one keeps its own time.
    dehors, debut = signal.getitimer(signal.ITIMER_REAL)[0], time.monotonic()
    ancienne = signal.signal(signal.SIGALRM, sonnerie)
    signal.setitimer(signal.ITIMER_REAL, delai or DELAI)
    try:
        yield
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, ancienne)
        if dehors:
            signal.setitimer(signal.ITIMER_REAL, max(0.001, dehors - (time.monotonic() - debut)))


@contextlib.contextmanager
def serveur_x(nom_affichage, quoi, delai=None):
    """A connection of our own to the X server `nom_affichage`, its requests bounded as `borne` says."""
    from Xlib import display

    with borne("le serveur X %s : %s" % (nom_affichage, quoi), delai):
        d = display.Display(nom_affichage)
        try:
            yield d
        except BaseException:
            d.display.close_internal("client")  # no last flush: it could wait as long
            raise
        d.close()


def jusqu_a(condition, delai=None, pas=0.1, message="", bureau=None, nom=None):
    """Polls `condition` until it gives a true value; after `DELAI` seconds, a capture and an error. `delai` is
    still accepted from the callers but no longer shortens the wait: every wait has the one bound."""
    fin = time.monotonic() + DELAI
    while True:
        try:
            valeur = condition()
        except Exception:  # a window closing under the probe: tried again
            valeur = None
        if valeur:
            return valeur
        if time.monotonic() > fin:
            vu = ""
            if bureau is not None:
                try:
                    bureau.capturer(nom or "echec")
                except Echec:  # the server itself not answering: what was awaited is the news
                    pass
                vu = "\nà l'écran : " + ce_qui_est_montre()
            raise Echec("délai dépassé (%g s, PROGRAMME_DELAI) : %s%s" % (DELAI, message, vu))
        time.sleep(pas)


def peut_etre(condition, delai=None):
    """The value of `condition` once it is true within `delai` seconds (`COURT` by default), else None: for
    what may or may not happen, where waiting the whole bound would only slow the suite."""
    fin = time.monotonic() + (COURT if delai is None else delai)
    while True:
        try:
            valeur = condition()
        except Exception:
            valeur = None
        if valeur or time.monotonic() > fin:
            return valeur or None
        time.sleep(0.1)


def ecrire_png(chemin, largeur, hauteur, bgrx):
    lignes = bytearray()
    for y in range(hauteur):
        lignes.append(0)
        ligne = bgrx[y * largeur * 4:(y + 1) * largeur * 4]
        rgb = bytearray(largeur * 3)
        rgb[0::3] = ligne[2::4]
        rgb[1::3] = ligne[1::4]
        rgb[2::3] = ligne[0::4]
        lignes += rgb

    def bloc(genre, donnees):
        return (struct.pack(">I", len(donnees)) + genre + donnees
                + struct.pack(">I", zlib.crc32(genre + donnees) & 0xFFFFFFFF))

    with open(chemin, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(bloc(b"IHDR", struct.pack(">IIBBBBB", largeur, hauteur, 8, 2, 0, 0, 0)))
        f.write(bloc(b"IDAT", zlib.compress(bytes(lignes), 6)))
        f.write(bloc(b"IEND", b""))


_affichage = {}


def premiere_ligne(flux, quoi):
    """The first line a starting server writes to `flux`; an error naming `quoi` after `DELAI` seconds."""
    import selectors

    with selectors.DefaultSelector() as attente:
        attente.register(flux, selectors.EVENT_READ)
        if not attente.select(DELAI):
            raise Echec("délai dépassé (%g s, PROGRAMME_DELAI) : %s" % (DELAI, quoi))
    return flux.readline()


def gestionnaire_present(d):
    """The window manager is up once it owns the screen's manager selection and has named its check window
    on the root (the last thing openbox does before it manages windows)."""
    from Xlib import X

    racine = d.screen().root
    if d.get_selection_owner(d.intern_atom("WM_S0")) in (X.NONE, None):
        return False
    verif = racine.get_full_property(d.intern_atom("_NET_SUPPORTING_WM_CHECK"), X.AnyPropertyType)
    return verif is not None and len(verif.value) > 0


def attendre_gestionnaire(env, wm):
    """Waits on the root window's events (the manager selection's announcement, the check property) until
    the window manager `wm` is up; an error as soon as it ends, or after `DELAI` seconds."""
    import select

    from Xlib import X

    with serveur_x(env["DISPLAY"], "le gestionnaire de fenêtres", DELAI + COURT) as d:
        d.screen().root.change_attributes(event_mask=X.StructureNotifyMask | X.PropertyChangeMask)
        d.sync()
        fin = time.monotonic() + DELAI
        while not gestionnaire_present(d):
            if wm.poll() is not None:
                raise Echec("le gestionnaire de fenêtres (openbox) s'est arrêté au démarrage (code %s)" % wm.returncode)
            reste = fin - time.monotonic()
            if reste <= 0:
                raise Echec("délai dépassé : le gestionnaire de fenêtres (openbox) n'a pas pris l'écran %s en %g s "
                            "(PROGRAMME_DELAI)" % (env["DISPLAY"], DELAI))
            # Woken by the root's events; the time-out also catches the end of the process.
            select.select([d.fileno()], [], [], min(reste, 1.0))
            while d.pending_events():
                d.next_event()


def lancer_gestionnaire(env):
    wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    try:
        attendre_gestionnaire(env, wm)
        # Once the manager holds the server: the last client leaving resets the server's keyboard map.
        garnir_le_clavier(env)
    except BaseException:
        arreter(wm)
        raise
    return wm


# The accented letters and signs the suites type, each pair on a key of its own (unshifted, shifted).
LETTRES = ("éÉ", "èÈ", "êÊ", "àÀ", "âÂ", "çÇ", "ùÙ", "ûÛ", "ôÔ", "îÎ", "ëï", "«»", "½€", "°’")


def garnir_le_clavier(env):
    """`LETTRES` put on free keys of the display's keyboard map before any program starts. xdotool types a
    letter the map lacks through a key it maps for the moment and maps back after, and a loaded toolkit may
    read that key before the new map and drop the letter; a letter already on a key is typed as it is. A few
    free keys are left for xdotool's own use."""
    with serveur_x(env["DISPLAY"], "la table du clavier") as d:
        premier = d.display.info.min_keycode
        table = d.get_keyboard_mapping(premier, d.display.info.max_keycode - premier + 1)
        libres = [premier + i for i, symboles in enumerate(table) if premier + i > 8 and not any(symboles)]
        largeur = len(table[0])
        for code, paire in zip(reversed(libres[4:]), LETTRES):
            symboles = [symbole(c) for c in paire]
            d.change_keyboard_mapping(code, [tuple(symboles + symboles + [0] * (largeur - 4))])
        d.sync()


def symbole(lettre):
    """The X keysym of a character: Latin-1 ones are their own code, others the Unicode range."""
    code = ord(lettre)
    return code if 0x20 <= code <= 0xFF else 0x01000000 + code


def affichage(env):
    """The X server, window manager and session bus of the whole test process, started on first use: the
    accessibility library keeps its first connection, and the accessibility bus ends with its display. The
    display is kept only once its window manager is up; a window manager that ended is started again."""
    if _affichage:
        if _affichage["wm"].poll() is not None:
            _affichage["wm"] = lancer_gestionnaire(dict(os.environ))
        return {cle: _affichage[cle] for cle in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")}
    lecture, ecriture = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(ecriture), "-screen", "0", ECRAN, "-nolisten", "tcp"],
                            pass_fds=(ecriture,), stderr=subprocess.DEVNULL)
    os.close(ecriture)
    try:
        with os.fdopen(lecture) as f:
            numero = premiere_ligne(f, "le numéro d'affichage de Xvfb").strip()
        if not numero:
            raise Echec("Xvfb n'a pas démarré")
    except BaseException:
        arreter(xvfb)
        raise
    # The desktop's own processes carry no desktop's user folders: they outlive each of them.
    env = dict(os.environ, DISPLAY=":" + numero)
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
    try:
        env["DBUS_SESSION_BUS_ADDRESS"] = premiere_ligne(bus.stdout, "l'adresse du bus de session").strip()
        if not env["DBUS_SESSION_BUS_ADDRESS"]:
            raise Echec("le bus de session n'a pas démarré")
        wm = lancer_gestionnaire(env)
    except BaseException:
        # Never kept: the next desktop starts a display of its own.
        arreter(bus)
        arreter(xvfb)
        raise
    subprocess.run(["numlockx", "on"], env=env, capture_output=True, timeout=DELAI)
    for p in (xvfb, bus):
        atexit.register(arreter, p)
    atexit.register(lambda: arreter(_affichage["wm"]))
    for cle in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
        _affichage[cle] = os.environ[cle] = env[cle]
    _affichage["wm"] = wm
    return {cle: _affichage[cle] for cle in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")}


def processus_avec(appdata):
    """Pids of the processes started with these user folders."""
    trouves = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit() or int(pid) == os.getpid():
            continue
        try:
            with open("/proc/%s/environ" % pid, "rb") as f:
                if ("APPDATA=" + appdata).encode() in f.read().split(b"\0"):
                    trouves.append(int(pid))
        except OSError:
            continue
    return trouves


def relectures(bureau, fichier):
    """How many times qovi's tab of `fichier` has read it again after another program wrote it, as qovi's log
    says: the status bar shows only the last word, which another tab's reload or any notice replaces."""
    dit = "] %s rechargé (modifié par un autre programme)" % os.path.splitext(os.path.basename(fichier))[0]
    return sum(ligne.endswith(dit) for ligne in bureau.journal("qovi"))


class Bureau:
    """Fresh user folders on the test process's virtual X server (with its window manager and bus)."""

    def __init__(self, programme):
        self.programme = programme  # names the capture folder
        self.processus = []
        self.etape = 0

    def __enter__(self):
        self.dossier = tempfile.mkdtemp(prefix="programme_")
        self.env = dict(os.environ)
        self.env.update({
            "HOME": os.path.join(self.dossier, "home"),
            "APPDATA": os.path.join(self.dossier, "appdata"),
            "XDG_CONFIG_HOME": os.path.join(self.dossier, "home", ".config"),
            "XDG_DATA_HOME": os.path.join(self.dossier, "home", ".local", "share"),
            "XDG_RUNTIME_DIR": os.path.join(self.dossier, "run"),
            "LANG": "fr_FR.UTF-8",
        })
        for cle in ("LC_ALL", "LANGUAGE", "NO_AT_BRIDGE"):
            self.env.pop(cle, None)
        for cle in ("HOME", "APPDATA", "XDG_RUNTIME_DIR"):
            os.makedirs(self.env[cle], mode=0o700, exist_ok=True)
        # The daily look for a new version at start-up would reach the real update site: no test goes out.
        reglages = os.path.join(self.env["APPDATA"], "brisquel", "qovi")
        os.makedirs(reglages, exist_ok=True)
        with open(os.path.join(reglages, "config.json"), "w") as f:
            json.dump({"verif_maj": False}, f)
        self.regler_compagnon()
        self.env.update(affichage(self.env))
        return self

    def regler_compagnon(self, **cles):
        """The web companion's own settings file in the user's folder: its daily look for a new version off,
        and the `[serveur]` keys given."""
        dossier = os.path.join(self.env["APPDATA"], "brisquel", "qoviweb")
        os.makedirs(dossier, exist_ok=True)
        with open(os.path.join(dossier, "qoviweb.xni"), "w") as f:
            f.write("[serveur]\n" + "".join("    %s = %s\n" % c for c in dict(cles, verif_maj=0).items()))

    def __exit__(self, *exc):
        for p in reversed(self.processus):
            arreter(p)
        # What the programs started on their own (the companion, the viewer) goes with this desktop.
        for pid in processus_avec(self.env["APPDATA"]):
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass
        shutil.rmtree(self.dossier, ignore_errors=True)

    def journal(self, programme="qovi"):
        """The lines `programme` has logged so far into its log file and the one it set aside when full,
        ends of line removed."""
        lignes = []
        base = os.path.join(self.env["APPDATA"], "brisquel", "logs", programme + ".log")
        for chemin in (base + ".1", base):
            try:
                with open(chemin, encoding="utf-8", errors="replace") as f:
                    lignes += [ligne.rstrip("\r\n") for ligne in f]
            except FileNotFoundError:
                pass
        return lignes

    def noter_ouvertures(self):
        """The files and addresses the programs hand to the desktop noted in a file, not opened: its path."""
        outils = os.path.join(self.dossier, "outils")
        os.makedirs(outils, exist_ok=True)
        journal = os.path.join(self.dossier, "ouvertures.txt")
        script = os.path.join(outils, "xdg-open")
        with open(script, "w") as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\n' % journal)
        os.chmod(script, 0o755)
        self.env["PATH"] = outils + os.pathsep + self.env.get("PATH", "")
        return journal

    # -- processes
    def lancer(self, executable, *arguments, cwd=None):
        """A program as `make run` starts it: its own main, this desktop's user folders."""
        p = subprocess.Popen([executable, *arguments], env=self.env, cwd=cwd or self.env["HOME"],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True)
        self.processus.append(p)
        return p

    def x(self, *commande, verifier=True, entree=None):
        r = subprocess.run(commande, env=self.env, capture_output=True, text=True, input=entree, timeout=DELAI)
        if verifier and r.returncode != 0:
            raise Echec("%s : %s" % (" ".join(commande), r.stderr.strip()))
        return r.stdout

    def xprop_racine(self, propriete):
        return self.x("xprop", "-root", propriete, verifier=False)

    # -- windows
    def fenetres(self, titre=".*"):
        """Visible top-level windows whose title matches, in stacking order (the top one last)."""
        sortie = self.xprop_racine("_NET_CLIENT_LIST_STACKING")
        ids = [int(i, 16) for i in re.findall(r"0x[0-9a-f]+", sortie)]
        trouvees = []
        for i in ids:
            nom = self.titre(i)
            if nom is not None and re.search(titre, nom):
                trouvees.append(i)
        return trouvees

    def cadre(self, fenetre):
        """The window on the screen with the frame the window manager put around it: (x, y, width, height)."""
        g = dict(l.split("=", 1) for l in self.x("xdotool", "getwindowgeometry", "--shell", str(fenetre)).split())
        bords = [int(v) for v in re.findall(r"\d+", self.x("xprop", "-id", str(fenetre), "_NET_FRAME_EXTENTS"))]
        gauche, droite, haut, bas = bords if len(bords) == 4 else (0, 0, 0, 0)
        return (int(g["X"]) - gauche, int(g["Y"]) - haut, int(g["WIDTH"]) + gauche + droite,
                int(g["HEIGHT"]) + haut + bas)

    def aire_de_travail(self):
        """The part of the screen the window manager gives to windows: (x, y, width, height)."""
        return tuple(int(v) for v in re.findall(r"\d+", self.xprop_racine("_NET_WORKAREA"))[:4])

    def titre(self, fenetre):
        sortie = self.x("xdotool", "getwindowname", str(fenetre), verifier=False)
        return sortie.rstrip("\n") if sortie else None

    def titres(self):
        return [self.titre(f) for f in self.fenetres()]

    def attendre_fenetre(self, titre, delai=20):
        return jusqu_a(lambda: (self.fenetres(titre) or [None])[-1], delai, message="fenêtre « %s »" % titre,
                       bureau=self, nom="attente")

    def fenetre_active(self):
        sortie = self.x("xdotool", "getactivewindow", verifier=False).strip()
        return int(sortie) if sortie else None

    def dimensionner(self, fenetre, largeur=1580, hauteur=960):
        """A window given a size and put at the top left, as an arbiter would at the first start."""
        self.x("xdotool", "windowsize", "--sync", str(fenetre), str(largeur), str(hauteur), verifier=False)
        self.x("xdotool", "windowmove", "--sync", str(fenetre), "0", "0", verifier=False)

    def activer(self, fenetre):
        self.x("xdotool", "windowactivate", "--sync", str(fenetre), verifier=False)

    # -- input
    def taper(self, texte):
        self.x("xdotool", "type", "--delay", "20", texte)

    def touches(self, *touches):
        self.x("xdotool", "key", "--delay", "40", *touches)

    def cliquer(self, x, y, bouton=1):
        self.x("xdotool", "mousemove", "--sync", str(int(x)), str(int(y)), "click", str(bouton))

    def cliquer_element(self, element):
        """Clicked at its middle, its place read right before the click: the mouse is put there, and the click
        made once the element is still at that place (a window laid out again on a loaded machine moves it
        under the mouse). Nothing asks the program after the click: a click that writes may keep it busy, and
        what the click leads to is the caller's to wait for (`cliquer_jusqu_a`)."""
        for _ in range(50):
            x, y, l, h = place = etendue(element)
            self.x("xdotool", "mousemove", "--sync", str(int(x + l / 2)), str(int(y + h / 2)))
            if etendue(element) == place:
                break
        self.x("xdotool", "click", "1")

    # The older name: every click now waits for its element to stay in place.
    cliquer_une_fois_en_place = cliquer_element

    def agir(self, action, etat, message, nom="agir"):
        """`action` done, then the state it leads to awaited (`etat`, true once come). When it has not come
        within half the bound (an input lost on a loaded machine), what the windows show is noted and the
        action done once more; the failure then says what was seen before. The state's value."""
        action()
        valeur = peut_etre(etat, DELAI / 2)
        if valeur:
            return valeur
        self.capturer(nom + "_avant_reprise")
        vu = ce_qui_est_montre()
        try:
            action()
        except Exception:  # what it acts on gone meanwhile: the state may have come
            pass
        return jusqu_a(etat, message="%s (avant de recommencer, à l'écran : %s)" % (message, vu), bureau=self,
                       nom=nom)

    def cliquer_jusqu_a(self, element, etat, message, nom="clic"):
        """The element clicked (`element` gives it as it is now), then its state awaited as `agir` says."""
        def clic():
            e = element()
            if e is not None:
                self.cliquer_element(e)
        return self.agir(clic, etat, message, nom)

    # -- clipboard
    def mettre_au_presse_papiers(self, texte):
        p = subprocess.Popen(["xclip", "-i", "-selection", "clipboard"], env=self.env, stdin=subprocess.PIPE,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            p.communicate(texte.encode(), timeout=DELAI)
        except subprocess.TimeoutExpired:
            arreter(p)
            raise Echec("délai dépassé : xclip n'a pas pris le presse-papiers") from None
        jusqu_a(lambda: self.presse_papiers() == texte, 5, message="le presse-papiers")

    def presse_papiers(self):
        return self.x("xclip", "-o", "-selection", "clipboard", verifier=False)

    def donner_le_clavier(self, champ):
        """Clicked until it has the keyboard: the tooltip of the field above may lie over it."""
        def clic():
            self.cliquer_element(champ)
            return peut_etre(lambda: champ.get_state_set().contains(Atspi.StateType.FOCUSED), 1)
        jusqu_a(clic, message="le champ a le clavier", bureau=self, nom="focus")

    def remplir(self, fenetre, valeurs, tel_quel=None):
        """Each field of a form, named by the label before it, given the keyboard and its text replaced. With
        `tel_quel` (by default for a text beyond ASCII), typed again until the field holds the text: a letter
        the keyboard map lacks is typed through a key xdotool maps for the moment, which a loaded toolkit may
        read before the new map, dropping the letter; without it, what the form does with the text is the
        test's to judge."""
        for libelle, valeur in valeurs:
            relire = not valeur.isascii() if tel_quel is None else tel_quel
            champ = jusqu_a(lambda: champ_apres(fenetre, libelle), message="champ " + libelle, bureau=self,
                            nom="champ")

            def essai():
                self.donner_le_clavier(champ)
                self.touches("ctrl+a")
                self.taper(valeur)
                return not relire or peut_etre(lambda: texte(champ) == valeur)

            jusqu_a(essai, message="« %s » tapé dans %s" % (valeur, libelle), bureau=self, nom="saisie")

    def choisir_dans_menu(self, app, libelle):
        """A popup menu's entry clicked; back once the popup is gone, so that the next keys reach the window
        under it."""
        entree = lambda: next(trouver(app, roles=("menu item",), nom_exact=libelle), None)
        self.cliquer_element(jusqu_a(entree, message="l'entrée « %s »" % libelle, bureau=self, nom="menu"))
        jusqu_a(lambda: entree() is None, message="le menu fermé", bureau=self, nom="menu")

    def chercher(self, nom):
        """The tool bar's name search: F4 again until its field has the keyboard (a key pressed before the
        window was the X server's focus goes nowhere; F4 selects the field's text), the name, Enter; all
        again once when his line does not come. Back once the list has the keyboard with his line selected,
        which Ctrl+C then copies. The copy."""
        def recherche():
            jusqu_a(lambda: self.touches("F4") or peut_etre(lambda: (au_clavier() or (None, False))[1], 2),
                    message="le champ de recherche a le clavier", bureau=self, nom="recherche")
            self.taper(nom.lower())
            self.touches("Return")
        return self.agir(recherche, self.copie(lambda t: nom.upper() in t.upper()), "%s trouvé" % nom,
                         nom="recherche")

    def copie(self, condition):
        """A look at what Ctrl+C copies: the clipboard's text once `condition` holds on it, else None."""
        def essai():
            self.touches("ctrl+c")
            return peut_etre(lambda: condition(self.presse_papiers()) and self.presse_papiers(), 1)
        return essai

    def copier(self, condition, message):
        """Ctrl+C pressed again until the clipboard holds what `condition` looks for: the selection it
        copies may still be on its way. The clipboard's text."""
        return jusqu_a(self.copie(condition), message=message, bureau=self, nom="copie")

    # -- captures
    def pixels(self, x, y, largeur, hauteur):
        """The screen's pixels in a rectangle, as rows of (red, green, blue)."""
        from Xlib import X

        with serveur_x(self.env["DISPLAY"], "les pixels de l'écran") as d:
            donnees = d.screen().root.get_image(x, y, largeur, hauteur, X.ZPixmap, 0xFFFFFFFF).data
        return [[(donnees[i + 2], donnees[i + 1], donnees[i]) for i in range(ligne * largeur * 4, (ligne + 1) * largeur * 4, 4)]
                for ligne in range(hauteur)]

    def capturer(self, nom):
        """The whole screen as it is now, numbered in step order."""
        from Xlib import X

        self.etape += 1
        dossier = os.path.join(CAPTURES, self.programme)
        os.makedirs(dossier, exist_ok=True)
        chemin = os.path.join(dossier, "%02d_%s.png" % (self.etape, nom))
        with serveur_x(self.env["DISPLAY"], "la capture " + nom) as d:
            racine = d.screen().root
            g = racine.get_geometry()
            image = racine.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xFFFFFFFF)
        ecrire_png(chemin, g.width, g.height, image.data)
        return chemin


def attendre_fin(p, quoi):
    """The exit code of process `p` once it has ended; after `DELAI` seconds, an error naming `quoi`."""
    try:
        return p.wait(DELAI)
    except subprocess.TimeoutExpired:
        raise Echec("délai dépassé (%g s, PROGRAMME_DELAI) : la fin %s" % (DELAI, quoi)) from None


def arreter(p, delai=10):
    if p.poll() is not None:
        return
    try:
        os.killpg(p.pid, signal.SIGTERM) if os.getpgid(p.pid) == p.pid else p.terminate()
    except ProcessLookupError:
        return
    try:
        p.wait(delai)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()


# -- window texts, through the accessibility bus
def application(nom, delai=20, bureau=None):
    """The accessible tree of a running program, by its name on the bus."""
    def cherche():
        bureau = Atspi.get_desktop(0)
        for i in range(bureau.get_child_count()):
            app = bureau.get_child_at_index(i)
            if app is not None and app.get_name() == nom:
                return app
        return None
    return jusqu_a(cherche, delai, message="programme %s sur le bus d'accessibilité" % nom, bureau=bureau,
                   nom="bus")


def parcourir(element, profondeur=0, limite=40):
    if element is None or profondeur > limite:
        return
    yield element
    try:
        n = element.get_child_count()
    except Exception:
        return
    for i in range(n):
        try:
            enfant = element.get_child_at_index(i)
        except Exception:  # a window closing under the walk: what is gone is not there
            continue
        yield from parcourir(enfant, profondeur + 1, limite)


def role(element):
    return element.get_role_name()


def nom(element):
    try:
        return element.get_name() or ""
    except Exception:
        return ""


def texte(element):
    try:
        t = element.get_text_iface()
        if t is not None:
            return t.get_text(0, t.get_character_count())
    except Exception:
        pass
    return ""


def visible(element):
    try:
        etats = element.get_state_set()
        return etats.contains(Atspi.StateType.SHOWING) and etats.contains(Atspi.StateType.VISIBLE)
    except Exception:
        return False


def selectionne(element):
    try:
        return element.get_state_set().contains(Atspi.StateType.SELECTED)
    except Exception:
        return False


def ronde_montree(app):
    """The round the tournament tab shows, from the round chooser between its arrows; None if none shown."""
    for e in trouver(app, roles=("combo box",)):
        m = re.match(r"^Ronde (\d+)$", nom(e) or texte(e))
        if m:
            return int(m.group(1))
    return None


def trouver(racine, roles=None, nom_exact=None, motif=None, visibles=True):
    """Elements of the tree by role and name (accelerator marks left out)."""
    for e in parcourir(racine):
        if roles and role(e) not in roles:
            continue
        n = nom(e).replace("_", "")
        if nom_exact is not None and n != nom_exact:
            continue
        if motif is not None and not re.search(motif, n):
            continue
        if visibles and not visible(e):
            continue
        yield e


def attendre_element(racine, message, bureau=None, **criteres):
    """The first element under `racine` that `trouver` gives with `criteres`, once the bus shows it: a box
    just opened may show its buttons a moment after itself."""
    return jusqu_a(lambda: next(trouver(racine, **criteres), None), message=message, bureau=bureau, nom="element")


def textes(racine):
    """Every visible label, button and field text under `racine`."""
    vus = []
    for e in parcourir(racine):
        if not visible(e):
            continue
        for t in (nom(e), texte(e)):
            if t and t not in vus:
                vus.append(t)
    return vus



def fenetres_affichees():
    """The visible top-level windows of every program on the accessibility bus."""
    bureau = Atspi.get_desktop(0)
    for i in range(bureau.get_child_count()):
        app = bureau.get_child_at_index(i)
        for k in range(app.get_child_count() if app is not None else 0):
            f = app.get_child_at_index(k)
            if f is not None and visible(f):
                yield f


def ce_qui_est_montre(longueur=3000):
    """What the programs' windows show now, for a failure's message: each one's title and texts."""
    try:
        with borne("ce que montrent les fenêtres", max(COURT, DELAI / 6)):
            vu = " | ".join("« %s » : %s" % (nom(f), " · ".join(t for t in textes(f) if t != nom(f)))
                            for f in fenetres_affichees())
    except Exception as e:  # the bus not answering: said so in the message it goes in
        vu = "(fenêtres illisibles : %s)" % e
    return vu if len(vu) <= longueur else vu[:longueur] + " …"


def au_clavier(racine=None):
    """The element that has the keyboard under `racine` (by default, in the active window of any program),
    and whether it lies in a tool bar."""
    racines = [racine] if racine is not None else [
        f for f in fenetres_affichees() if f.get_state_set().contains(Atspi.StateType.ACTIVE)] or list(
        fenetres_affichees())
    for e in (e for r in racines for e in parcourir(r)):
        try:
            if not e.get_state_set().contains(Atspi.StateType.FOCUSED):
                continue
        except Exception:
            continue
        parent, barre = e, False
        while parent is not None and not barre:
            barre = role(parent) == "tool bar"
            parent = parent.get_parent()
        return e, barre
    return None


def fenetre_montrant(programme, morceau, bureau=None, delai=20):
    """The program's top-level window, other than the main one, that shows a text holding `morceau`."""
    def cherche():
        app = programme.app()
        for k in range(app.get_child_count()):
            f = app.get_child_at_index(k)
            if f is not None and visible(f) and nom(f) != "Qovi" and any(morceau in t for t in textes(f)):
                return f
        return None
    return jusqu_a(cherche, delai, message="la boîte « %s »" % morceau, bureau=bureau, nom="boite")


def etendue(element):
    r = element.get_extents(Atspi.CoordType.SCREEN)
    return r.x, r.y, r.width, r.height


CHAMPS = ("text", "combo box", "spin button", "password text", "entry")
# What the file dialogs' accept button reads, by what they ask.
BOUTONS_ACCEPTER = ("Ouvrir", "Enregistrer", "Créer", "Sélectionner", "Choisir")


def champ_apres(racine, libelle, roles=CHAMPS):
    """The field on the same row as the label `libelle` and right of it: forms name their fields by the
    label before them."""
    etiquette = next(trouver(racine, roles=("label",), motif=r"^\s*" + re.escape(libelle)), None)
    if etiquette is None:
        return None
    x, y, l, h = etendue(etiquette)
    milieu = y + h / 2
    candidats = []
    for e in trouver(racine, roles=roles):
        ex, ey, el, eh = etendue(e)
        if ex >= x + l - 2 and ey <= milieu <= ey + eh:
            candidats.append((ex, e))
    return min(candidats, key=lambda c: c[0])[1] if candidats else None


def bouton(racine, libelle):
    return next(trouver(racine, roles=("push button", "toggle button"), nom_exact=libelle), None)


def fenetre_accessible(app, titre):
    """The top-level frame or dialog of `app` whose title matches `titre`."""
    for i in range(app.get_child_count()):
        f = app.get_child_at_index(i)
        if f is not None and re.search(titre, nom(f)) and visible(f):
            return f
    return None


class Programme:
    """One running program on a desktop: its process, its accessible tree, its menus."""

    def __init__(self, bureau, executable, *arguments, nom_bus=None, cwd=None):
        self.bureau = bureau
        self.processus = bureau.lancer(executable, *arguments, cwd=cwd)
        self.nom_bus = nom_bus or os.path.basename(executable)

    def app(self):
        return application(self.nom_bus, bureau=self.bureau)

    def sortie(self):
        """What the program printed, once it ended; what came within `DELAI` seconds if a process it started
        still holds its output."""
        attendre_fin(self.processus, "du programme " + self.nom_bus)
        if not self.processus.stdout:
            return ""
        import selectors

        morceaux = []
        fin = time.monotonic() + DELAI
        with selectors.DefaultSelector() as attente:
            attente.register(self.processus.stdout, selectors.EVENT_READ)
            while attente.select(max(0, fin - time.monotonic())):
                morceau = os.read(self.processus.stdout.fileno(), 65536)
                if not morceau:
                    break
                morceaux.append(morceau)
        return b"".join(morceaux).decode("utf-8", "replace")

    def fenetre(self, titre, delai=20):
        return jusqu_a(lambda: fenetre_accessible(self.app(), titre), delai, message="fenêtre « %s »" % titre,
                       bureau=self.bureau, nom="attente")

    def textes(self, titre):
        f = fenetre_accessible(self.app(), titre)
        return textes(f) if f is not None else []

    def remplir_nouvelle_fiche(self, nom, prenom="Paul", naissance="12/05/1980", sexe="M - Masculin"):
        """The open card of "Nouveau joueur" (F5) filled as an arbiter does, field by field with the mouse and
        keys: the name, first name and birth date typed (each again until its field holds it: a loaded desktop
        can drop a key), the sex chosen in its menu. The keyboard is left in the name field, where Enter
        registers the card."""
        b = self.bureau
        champ = lambda libelle: jusqu_a(lambda: champ_apres(self.app(), libelle), 10, message="champ %s" % libelle,
                                         bureau=b, nom="fiche")
        b.remplir(self.app(), (("Nom :", nom), ("Prénom :", prenom), ("Né le :", naissance)), tel_quel=True)
        b.cliquer_element(champ("Sexe :"))
        b.choisir_dans_menu(self.app(), sexe)
        b.donner_le_clavier(champ("Nom :"))

    def menu(self, *chemin, delai=10):
        """Opens a menu path with the mouse, as an arbiter does: each level clicked once it is shown. A level
        that does not show within a quarter of the bound (a click a loaded desktop lost, or a menu closed
        under it) has the menus closed with Escape and the path clicked again from the bar."""
        b = self.bureau

        def element(niveau):
            dernier = niveau == len(chemin) - 1
            roles = ("menu item", "check menu item", "radio menu item", "menu") if dernier else ("menu",)
            return next(trouver(self.app(), roles=roles, nom_exact=chemin[niveau]), None)

        def ouvrir():
            for niveau in range(len(chemin)):
                e = peut_etre(lambda: element(niveau), DELAI / 4)
                if e is None:
                    b.touches("Escape", "Escape", "Escape")
                    return False
                b.cliquer_element(e)
            return True

        jusqu_a(ouvrir, message="menu « %s »" % " > ".join(chemin), bureau=b, nom="menu")

    def taper_chemin(self, chemin):
        """A path put in the focused field of a file dialog, pasted: typed key by key, the completion list
        that opens on the way can eat keys."""
        self.bureau.mettre_au_presse_papiers(chemin)
        self.bureau.touches("ctrl+a", "ctrl+v")
        # Return only once the field holds the whole path.
        peut_etre(lambda: any(texte(e) == chemin for e in trouver(self.app(), roles=("text",))))

    def choisir_fichier(self, chemin):
        """The path given to the file dialog that is open, until the dialog closes: pasted in its location
        field, then Return, then its accept button when the dialog stays open; all again while it is open (a
        loaded toolkit may lose the paste or the key to the completion list that opens on the way)."""
        b = self.bureau

        def ouvert():
            return next(trouver(self.app(), roles=("file chooser",)), None)

        def essai():
            choix = ouvert()
            if choix is None:
                return True
            b.touches("ctrl+l")
            self.taper_chemin(chemin)
            b.touches("Return")
            if peut_etre(lambda: ouvert() is None):
                return True
            accepter = next((e for e in trouver(choix, roles=("push button",))
                             if nom(e).replace("_", "") in BOUTONS_ACCEPTER), None)
            if accepter is not None:
                b.cliquer_element(accepter)
            return peut_etre(lambda: ouvert() is None)

        jusqu_a(ouvert, message="le choix du fichier", bureau=b, nom="choix")
        jusqu_a(essai, message="le choix du fichier fermé", bureau=b, nom="choix")

    def elements_menus(self):
        """Every menu item of the menu bar, as (path, element): the menus need not be open."""
        resultat = []

        def visiter(element, chemin):
            for i in range(element.get_child_count()):
                e = element.get_child_at_index(i)
                if e is None:
                    continue
                r, n = role(e), nom(e).replace("_", "")
                if r == "menu":
                    visiter(e, chemin + [n])
                elif r in ("menu item", "check menu item", "radio menu item") and n:
                    resultat.append((chemin + [n], e))
        for barre in trouver(self.app(), roles=("menu bar",), visibles=False):
            visiter(barre, [])
            break
        return resultat

    def arreter(self):
        arreter(self.processus)

    def vivant(self):
        return self.processus.poll() is None


def bulles(env):
    """The tooltip windows shown on the screen, as (x, y, width, height), and the screen's size."""
    from Xlib import X

    with serveur_x(env["DISPLAY"], "les infobulles") as d:
        racine = d.screen().root
        genre, infobulle = d.intern_atom("_NET_WM_WINDOW_TYPE"), d.intern_atom("_NET_WM_WINDOW_TYPE_TOOLTIP")
        trouvees = []
        for w in racine.query_tree().children:
            if w.get_attributes().map_state != X.IsViewable:
                continue
            valeur = w.get_full_property(genre, X.AnyPropertyType)
            if valeur is not None and infobulle in valeur.value:
                g = w.get_geometry()
                trouvees.append((g.x, g.y, g.width, g.height))
        g = racine.get_geometry()
        return trouvees, (g.width, g.height)


def attend_un_verrou(processus):
    """True while the program's main thread sleeps between two tries at a file lock another program holds
    (SQLite's wait for a busy file), not waiting in its event loop."""
    try:
        with open("/proc/%d/task/%d/wchan" % (processus.pid, processus.pid)) as f:
            return "nanosleep" in f.read()
    except OSError:
        return False


def sqlite(fichier, requete, *parametres):
    """A query on a tournament file, read-only, as the file is on disk."""
    import sqlite3

    with sqlite3.connect("file:%s?mode=ro" % fichier, uri=True) as c:
        return c.execute(requete, parametres).fetchall()
