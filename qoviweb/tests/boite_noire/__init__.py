from .identite import Identite
from .cache import Cache
from .saisies import Saisies
from .arbitre import Arbitre
from .websocket import WebSocket
from .surveillance import Surveillance
from .limites import Limites
from .charge import Charge
from .groupe.groupe import Groupe
from .groupe.admission import Admission, Echanges
from .coupures import Coupures
from .groupe.membre_admis import MembreAdmis
from .groupe.changements import Changements, ListeChangements, ListeChangementsTemoin, TournoiTranche
from .groupe.copies import CopieSousLeMemeNom, DepartAuDemarrage, DossierCopie, EtatRestaure, ListeRetenue
from .groupe.fourches import Fourches
from .groupe.sorties import (SortieEtHorloges, SortieEtHorloges2, SortieEtHorloges5, SortieEtHorloges40,
                             SortiesTenues)
from .concurrence import AutreEcrivain, DeuxCompagnons, UneInstanceSansFenetre
from .journal_saisies import DisquePlein, JournalEnAttente
from .fichiers_recus import FichiersRecus
from .voisins import JournauxNonProuves, PageAbimeeSansDate, VoisinsEtrangers
from .groupe.retrait_arbitre import DepartServeurArrete, RetraitApresConnexion
from .tournoi_absent import AbimeAuLancement, EvenementModifie, TournoiAbsent
from .groupe.horloge_jours import HorlogeEnAvanceDeJours
from .groupe.salle import SalleSemee
