from .identite import Identite
from .cache import Cache
from .saisies import Saisies
from .arbitre import Arbitre
from .websocket import WebSocket
from .surveillance import Surveillance
from .limites import Limites
from .charge import Charge
from .groupe import Groupe
from .groupe_admission import Admission, Echanges
from .coupures import Coupures
from .groupe_membre_admis import MembreAdmis
from .groupe_changements import Changements, ListeChangements, ListeChangementsTemoin
from .groupe_copies import DossierCopie, EtatRestaure, ListeRetenue
from .groupe_sorties import (SortieEtHorloges, SortieEtHorloges2, SortieEtHorloges5, SortieEtHorloges40,
                             SortiesTenues)
from .concurrence import AutreEcrivain, DeuxCompagnons, UneInstanceSansFenetre
from .journal_saisies import DisquePlein, JournalEnAttente
from .fichiers_recus import FichiersRecus
from .voisins import JournauxNonProuves, PageAbimeeSansDate, VoisinsEtrangers
from .groupe_retrait_arbitre import RetraitApresConnexion
from .tournoi_absent import TournoiAbsent
from .groupe_horloge_jours import HorlogeEnAvanceDeJours
