from .identite import Identite
from .cache import Cache
from .saisies import Saisies
from .arbitre import Arbitre
from .websocket import WebSocket
from .surveillance import Surveillance
from .limites import Limites
from .charge import Charge
