"""The lists the suite's checks are measured against, kept in one place so that they shrink easily."""

# Commands whose module is being built elsewhere: they still answer "pas disponible".
EXEMPTES_PAS_DISPONIBLE = {
    "Prix du tournoi...",
    "Classement par clubs...",
    "Zip pour le support...",
    "Simulation...",
}

# Commands the menu walk does not run: they end the program or close what the walk works on.
NON_LANCEES = {"Quitter", "Fermer", "Fermer tout", "Fermer l'événement"}

# Steps that need a mend made on another branch; cleared when the branches meet.
ECHECS_ATTENDUS = set()
