"""The rounds of a driven team event written in the forms a venue's program writes them in.

Each round is kept as what happened on its boards (`Event.details`); a form is a way of writing it: an empty
board's present player named against the absent one or written "+" or "F" alone, the absent player's own
cell blank, "-" or "Z"; a team that stayed away named, in cells or as a 330 record; a team's rest as 240
records and F cells on its roster or on its line-up; the pairing-allocated bye as a 320 record, U cells or
both; 300 line-ups and the 352 colour record given or not. A mixed form draws every board's pair of cells on
its own from all the forms a cell takes (a board neither player came to among them, and a cell without
opponent with its opponent and colour fields written either way). The named form names every board and is the
reference: every other form of a round must give the same standings, tie-breaks, game counts, `check --team`
verdict and next pairing.
"""

import json
import os
import random
import subprocess

# A form: the style of each part of a round. "named" everywhere is the reference; `None` for lineups and
# c352 keeps what the event writes.
NAMED = dict(empty="named", absent="named", neither="named", noshow="named", rest="rec+roster", pab="320+U",
             decl="rec_roster", hz="cells", reserves="*", lineups=None, c352=None, text="plain", alone="0000 -",
             case="lower")

FORMS = [
    ("named", {}),
    ("+ blank", dict(empty="+", absent="blank", noshow="cells", rest="cells_roster", pab="U", decl="cells_roster")),
    ("F blank", dict(empty="F", absent="blank", noshow="cells", rest="cells_lineup", pab="320", decl="cells_lineup",
                     lineups="flip")),
    ("+ minus", dict(empty="+", absent="-", noshow="cells", rest="rec", decl="rec_lineup", c352="flip")),
    ("F minus", dict(empty="F", absent="-", noshow="330", rest="rec_lineup", pab="U", decl="cells_roster",
                     hz="rec", lineups="flip")),
    ("+ Z", dict(empty="+", absent="Z", noshow="330", rest="rec_lineup+cells_roster", decl="rec_roster",
                 reserves="blank", c352="flip", text="padded")),
    ("300 and 352 flipped", dict(lineups="flip", c352="flip")),
    ("mixed", "mixed"),
    ("mixed again", "mixed"),
    ("mixed a third time", "mixed"),
]

# A board neither player came to: both named "-" against each other, or each cell alone ("-", "Z" or blank),
# home player first.
NEITHER = ["named"] + [f"{h} {a}" for h in ("-", "Z", "blank") for a in ("-", "Z", "blank")]

CHOICES = dict(empty=["named", "+", "F"], absent=["blank", "-", "Z"], neither=NEITHER,
               noshow=["named", "cells", "330"], alone=["0000 -", "0000  ", "     -", "      "],
               case=["lower", "upper"],
               rest=["rec+roster", "rec", "rec_lineup", "cells_roster", "cells_lineup", "rec_lineup+cells_roster"],
               pab=["320+U", "320", "U"], decl=["rec_roster", "rec_lineup", "cells_roster", "cells_lineup"],
               hz=["cells", "rec"], reserves=["*", "blank"], lineups=[None, "flip"], c352=[None, "flip"],
               text=["plain", "padded"])


class Styler:
    """The style of each part of one round: a form's own, or for a mixed form a draw per part (the same on
    every call, so that a shrunk form writes its parts as the whole one did); parts left out of `only`, and
    styles left out of `keys`, keep the named form's."""

    def __init__(self, styles, draw="", only=None, keys=None):
        self.styles = styles
        self.draw = draw
        self.only = only
        self.keys = keys
        self.loose = False  # set by the writer when the file cannot tell who met whom
        self.roster_bye = None  # set by the writer to the colour record's presence for a bye it writes in
        # U cells on a whole roster beside a rest, every roster holding a reserve

    def get(self, part, key):
        # A board's part is its match's, with its own draw: every board's pair of cells on its own.
        whole = part.split(" board ")[0]
        if self.only is not None and whole not in self.only:
            return NAMED[key]
        if self.keys is not None and key not in self.keys:
            return NAMED[key]
        if self.styles == "mixed":
            return random.Random(f"{self.draw}:{part}:{key}").choice(CHOICES[key])
        return self.styles.get(key, NAMED[key])


def blank_cell():
    return " " * 8


def cell(opponent, colour, result, alone="0000 -", case="lower"):
    """A player's cell; one without opponent writes its opponent and colour fields as `alone` gives them
    ("0000" or blanks, "-" or a blank: TRF reads each as none), a colour letter in `case`."""
    if opponent == 0:
        return f"{alone} {result}"
    return f"{opponent:04d} {colour.upper() if case == 'upper' else colour} {result}"


def lonely(match):
    """A match with a team that stayed away or no board played by both teams: without line-up records the
    cells alone name it, which they can for one such match a round."""
    return match["kind"] in ("noshow", "330", "uncommon")


def round_parts(ev, r):
    """The parts of round r (1-based) a form may write its way: its matches, rests and bye."""
    d = ev.details[r - 1]
    parts = [f"match {i}" for i in range(len(d["matches"]))]
    parts += [f"rest {t}" for t in d["rests"]] + (["pab"] if d["pab"] else [])
    return parts


def write_round(ev, r, styler):
    """Cells (start number -> text) and records (300, 330, 240) of round r, and whether the 320 record
    gives its bye."""
    d = ev.details[r - 1]
    cells = {}
    records = []
    for n in ev.ratings:
        if n in d["declared"]:
            cells[n] = cell(0, "-", d["declared"][n])
        else:
            cells[n] = cell(0, "-", "*") if styler.get("round", "reserves") == "*" else blank_cell()
    pab_in_320 = False
    if d["pab"]:
        style = styler.get("pab", "pab")
        if ev.pab_value != (1.0, ev.boards * 0.5) and style == "U":
            style = "320+U"  # U cells alone say a drawn match: another value needs its record
        c352 = ev.colour_record != (styler.get("file", "c352") == "flip")
        rested = any(ev.details[k]["rests"] for k in range(r))
        reserves = min(len(roster) for roster in ev.rosters) > ev.boards
        if style == "U" and reserves and not rested and not c352 and not ev.write_lineups:
            # U cells on a whole roster, every roster holding a reserve, nothing giving the boards and no
            # rest showing how the file writes a team at no board: they read as rosters of as many boards,
            # every match short of its last ones. The record tells.
            style = "320+U"
        if style == "U" and reserves and rested:
            styler.roster_bye = c352
        pab_in_320 = style in ("320", "320+U")
        for n in ev.rosters[d["pab"] - 1]:
            if n not in d["declared"]:
                cells[n] = cell(0, "-", "U", styler.get("pab", "alone")) if style in ("U", "320+U") else blank_cell()
    f_lonely = False
    cell_lonely = []
    for i, m in enumerate(d["matches"]):
        part = f"match {i}"
        lineups = styler.get(part, "lineups")
        with_300 = ev.write_lineups != (lineups == "flip")
        empty, absent, noshow = (styler.get(part, k) for k in ("empty", "absent", "noshow"))
        if lonely(m) and not with_300:
            # Only one match of the round can be left to the cells alone, or two teams away whose opponents
            # won every board "+": each present team met one of the teams away, whichever.
            away = m["kind"] != "uncommon"
            if away and noshow == "330":
                pass
            elif (away and noshow == "named") or empty == "named":
                noshow, empty = "named", "named"
            elif cell_lonely and not (away and empty == "+" and cell_lonely == ["away +"]):
                noshow, empty = "named", "named"
            else:
                cell_lonely.append("away +" if away and empty == "+" else "other")
                # Two teams away: each present team met one of them, the file cannot tell which, so
                # neither the winners' tie-breaks (valued against the team beaten) nor the check's
                # reading of the round are the named form's.
                styler.loose = styler.loose or len(cell_lonely) == 2
        if m["kind"] in ("noshow", "330") and noshow == "named":
            empty = "named"
        if m["kind"] in ("noshow", "330") and noshow == "330":
            kind = "+-" if m["absent_side"] == 1 else "-+"
            records.append(f"330 {kind} {r:3d} {m['home']:3d} {m['away']:3d}")
            # Nothing of either team is written, a bye asked for by one of its players neither.
            for team in (m["home"], m["away"]):
                for n in ev.rosters[team - 1]:
                    cells[n] = blank_cell()
            continue
        if m["kind"] in ("noshow", "330"):
            # Zero-point byes on a whole team are its absence declared before the round: it was not paired.
            if absent == "Z":
                absent = "blank"
            side = m["absent_side"]
            for n in ev.rosters[(m["home"], m["away"])[side] - 1]:
                cells[n] = blank_cell()
        if lonely(m) and empty == "F" and not with_300:
            f_lonely = True
        for n in m["out"]:
            # A player who did not come while his team moved up sits at no board.
            cells[n] = cell(0, "-", "Z", styler.get(part, "alone")) if absent in ("named", "-", "Z") else blank_cell()
        shown = [[], []]  # the 300 line-ups: 0 for an empty board
        for k, b in enumerate(m["boards"]):
            h, a = b["players"]
            home_white = b["home_white"]
            colour = ("w", "b") if home_white else ("b", "w")
            board = f"{part} board {k}"
            case, alone = styler.get(board, "case"), styler.get(board, "alone")
            if styler.styles == "mixed" and not lonely(m):
                empty, absent = styler.get(board, "empty"), styler.get(board, "absent")
            if b["absent"] is None:
                cells[h] = cell(a, colour[0], b["results"][0], case=case)
                cells[a] = cell(h, colour[1], b["results"][1], case=case)
                shown[0].append(h)
                shown[1].append(a)
                continue
            if b["absent"] == "nobody":
                # Both teams moved up and fielded nobody at the last board: its absentees are no board's.
                shown[0].append(0)
                shown[1].append(0)
                for n in (h, a):
                    cells[n] = cell(0, "-", "Z", alone) if absent in ("named", "-", "Z") else blank_cell()
                continue
            if b["absent"] == "both":
                shown[0].append(h)
                shown[1].append(a)
                neither = styler.get(board, "neither")
                if neither != "named" and "-" not in neither.split() and not with_300:
                    neither = "- -"  # nobody written at a board is no board without line-ups
                if neither == "named":
                    cells[h] = cell(a, colour[0], "-", case=case)
                    cells[a] = cell(h, colour[1], "-", case=case)
                    continue
                for n, how in zip((h, a), neither.split()):
                    cells[n] = blank_cell() if how == "blank" else cell(0, "-", how, alone)
                continue
            present, gone = (a, h) if b["absent"] == 0 else (h, a)
            pc, gc = (colour[1], colour[0]) if b["absent"] == 0 else colour
            if empty == "named" and b["unnamed"]:
                cells[present] = cell(0, "-", "+", alone)
                cells[gone] = cell(0, "-", "Z", alone)
                shown[0].append(0 if b["absent"] == 0 else h)
                shown[1].append(0 if b["absent"] == 1 else a)
                continue
            if empty == "named":
                cells[present] = cell(gone, pc, "+", case=case)
                cells[gone] = cell(present, gc, "-", case=case)
                shown[0].append(h)
                shown[1].append(a)
                continue
            cells[present] = cell(0, "-", empty, alone)
            if absent == "-":
                cells[gone] = cell(0, "-", "-", alone)
            elif absent == "Z":
                cells[gone] = cell(0, "-", "Z", alone)
            elif absent == "blank" and m["kind"] not in ("noshow", "330"):
                cells[gone] = blank_cell()
            shown[0].append(0 if b["absent"] == 0 else h)
            shown[1].append(0 if b["absent"] == 1 else a)
        if with_300:
            for team, opponent, board in ((m["home"], m["away"], shown[0]), (m["away"], m["home"], shown[1])):
                records.append(f"300 {r:03d} {team:03d} {opponent:03d} " + " ".join(f"{n:04d}" for n in board))
    for t in d["rests"]:
        style = styler.get(f"rest {t}", "rest")
        if f_lonely and "rec" not in style:
            # F cells on a line-up are a rest or the forfeit wins of a team whose opponent stayed away: the
            # record tells which.
            style = "rec+" + style
        records += rest_records(ev, t, r, style)
        for n in rest_cells(ev, t, style):
            cells[n] = cell(0, "-", "F", styler.get(f"rest {t}", "alone"))
        for n in set(ev.rosters[t - 1]) - set(rest_cells(ev, t, style)):
            cells[n] = blank_cell()
    return cells, records, pab_in_320


def rest_records(ev, team, r, style):
    roster = ev.rosters[team - 1]
    if style.startswith("rec_lineup"):
        return [f"240 F {r:3d}" + "".join(f" {n:4d}" for n in roster[: ev.boards])]
    if style.startswith("rec"):
        return [f"240 F {r:3d}" + "".join(f" {n:4d}" for n in roster)]
    return []


def rest_cells(ev, team, style):
    roster = ev.rosters[team - 1]
    if style.endswith("cells_roster") or style == "rec+roster":
        return roster
    if style.endswith("cells_lineup"):
        return roster[: ev.boards]
    return []


def declaration(ev, r, styler, declared, rests):
    """Cells and records of round r to pair: its rests and its players' half or zero point byes."""
    cells, records = {}, []
    hz = styler.get("next", "hz")
    by_type = {}
    for n, kind in sorted(declared.items()):
        if hz == "rec":
            by_type.setdefault(kind, []).append(n)
        else:
            cells[n] = cell(0, "-", kind)
    for kind, players in sorted(by_type.items()):
        records.append(f"240 {kind} {r:3d}" + "".join(f" {n:4d}" for n in players))
    for t in rests:
        style = styler.get(f"next rest {t}", "decl")
        records += rest_records(ev, t, r, style)
        for n in rest_cells(ev, t, style):
            cells[n] = cell(0, "-", "F")
    return cells, records


def write_file(ev, rounds_planned, played, form_round=None, styler=None, next_round=None):
    """The event's first `played` rounds in the named form, round `form_round` in `styler`'s form, and the
    declarations of the round to pair when `next_round` gives them (declared, rests, styler)."""
    named = Styler(NAMED)
    styler = styler or named
    c352 = ev.colour_record
    if styler.get("file", "c352") == "flip":
        c352 = not c352
    lines = ["012 Driven team event", "092 Team Swiss", f"XXR {rounds_planned}", "XXC white1"]
    if c352:
        lines.append("352 " + ("WB" * ev.boards)[: ev.boards])
    if ev.scoring_record:
        lines.append(ev.scoring_record)
    cells = {n: [] for n in ev.ratings}
    records = []
    pabs = []
    for r in range(1, played + 1):
        round_cells, round_records, in_320 = write_round(ev, r, styler if r == form_round else named)
        for n in ev.ratings:
            cells[n].append(round_cells[n])
        records += round_records
        pabs.append(ev.details[r - 1]["pab"] if in_320 else 0)
    if next_round is not None:
        declared, rests, next_styler = next_round
        next_cells, next_records = declaration(ev, played + 1, next_styler, declared, rests)
        for n, text in next_cells.items():
            cells[n].append(text)
        records += next_records
    for n in sorted(ev.ratings):
        row = list(cells[n])
        while row and not row[-1].strip():
            row.pop()
        text = f"001 {n:>4}      {'Player ' + str(n):<33} {ev.ratings[n]:>4}{'':28}{0.0:>4.1f} {n:>4}"
        lines.append(text + "".join("  " + c for c in row))
    for t, roster in enumerate(ev.rosters, 1):
        head = f"310 {t:>3} {'Team ' + str(t):<32} FRA"
        lines.append(f"{head:<73}" + " ".join(f"{m:>4}" for m in roster))
    if any(pabs):
        mp, gp = ev.pab_value
        lines.append(f"320 {mp:>4.1f} {gp:>4.1f}" + "".join(f" {t:03d}" for t in pabs))
    lines += sorted(records, key=lambda x: (x[:3], x))
    if styler.get("file", "text") == "padded":
        # An editor that pads its lines and ends them the DOS way: trailing blanks are no part of a record.
        return "".join(line + "  \r\n" for line in lines)
    return "\n".join(lines) + "\n"


def run(args):
    return subprocess.run(args, capture_output=True, text=True)


def outcome(binary, path, pair_path):
    """What the engine says of a file: team standings with their tie-breaks, the check's verdict, and the
    next round's pairing (from the file with the round to pair's declarations)."""
    out = run([binary, "standings", "--team", "--scoring", "team", path, "--json"])
    if out.returncode != 0:
        standings = f"refused: {out.stderr.strip()}"
    else:
        standings = {}
        for row in json.loads(out.stdout)["standings"]:
            standings[int(row["playerId"])] = (row["rank"], row["team"]["Match"], row["team"]["Game"],
                                               tuple((t["id"], t["value"]) for t in row["tieBreakers"]),
                                               tuple(row[k] for k in ("gamesPlayed", "wins", "draws", "losses")))
    check = run([binary, "check", "--team", path])
    verdict = "OK" if check.returncode == 0 else (check.stdout.strip() + " " + check.stderr.strip()).strip()
    pairing = None
    if pair_path:
        out = run([binary, "pair", "--team", pair_path, "--json"])
        if out.returncode != 0:
            pairing = f"refused (exit {out.returncode})"
        else:
            answer = json.loads(out.stdout)
            pairing = (sorted((p["white"], p["black"]) for p in answer["pairings"]),
                       sorted((b["player"], b["type"]) for b in answer.get("teamByes", [])))
    return dict(standings=standings, check=verdict, pairing=pairing)


def difference(named, got, loose=False):
    """The first way in which a form's outcome differs from the named form's, or None; a loose form is held
    to its match and game points and its next pairing only."""
    if loose:
        points = [{t: row[1:3] for t, row in o["standings"].items()} if isinstance(o["standings"], dict)
                  else o["standings"] for o in (named, got)]
        if points[0] != points[1]:
            for t in sorted(points[0]):
                if points[0][t] != points[1].get(t):
                    return f"match and game points of team {t}: named {points[0][t]}, got {points[1].get(t)}"
            return f"standings: named {points[0]!s:.200}, got {points[1]!s:.200}"
        if named["pairing"] != got["pairing"]:
            return f"next pairing: named {named['pairing']}, got {got['pairing']}"
        return None
    if named["standings"] != got["standings"]:
        if isinstance(named["standings"], str) or isinstance(got["standings"], str):
            return f"standings: named {named['standings']!s:.200}, got {got['standings']!s:.200}"
        # A team's own figures first: a rank moves only because some team's figures did.
        for own in (True, False):
            for t in sorted(named["standings"]):
                a, b = named["standings"][t], got["standings"].get(t)
                if (a[1:] != b[1:] if own and b else a != b):
                    return f"standings of team {t}: named {describe(a)}, got {describe(b)}"
    if (named["check"] == "OK") != (got["check"] == "OK"):
        return f"check --team: named {named['check']!r}, got {got['check']!r}"
    if named["pairing"] != got["pairing"]:
        return f"next pairing: named {named['pairing']}, got {got['pairing']}"
    return None


def describe(row):
    if row is None:
        return "no row"
    rank, mp, gp, tbs, counts = row
    return (f"rank {rank}, {mp:g} MP / {gp:g} GP, " + ", ".join(f"{k} {v:g}" for k, v in tbs)
            + ", played/won/drawn/lost " + "/".join(str(c) for c in counts))


class FormsCheck:
    """Writes each played round of an event in every form and compares the engine's outcome with the
    named form's; a difference is shrunk to the fewest parts of the round written otherwise, and its file
    pair kept."""

    def __init__(self, binary, workdir, keep, seed, stats):
        self.binary = binary
        self.workdir = workdir
        self.keep = keep
        self.seed = seed
        self.stats = stats
        self.reference = None

    def write(self, folder, tag, ev, r, styler, next_round):
        path = os.path.join(folder, f"{tag}.trf")
        with open(path, "w") as f:
            f.write(write_file(ev, ev.rounds_planned, r, r, styler))
        pair_path = None
        if next_round is not None:
            pair_path = os.path.join(folder, f"{tag}_pair.trf")
            declared, rests = next_round
            with open(pair_path, "w") as f:
                f.write(write_file(ev, ev.rounds_planned, r, r, styler, (declared, rests, styler or Styler(NAMED))))
        return path, pair_path

    def outcome_of(self, ev, r, styler, next_round):
        """The engine's outcome of the form, and whether it is held loosely."""
        got = outcome(self.binary, *self.write(self.workdir, "form", ev, r, styler, next_round))
        return got, styler.loose

    def differs(self, ev, r, styler, next_round):
        got, loose = self.outcome_of(ev, r, styler, next_round)
        return difference(self.reference, got, loose)

    def named(self, ev, event, r, next_round):
        """The named form's outcome, checked against the driver's own count; None when it holds (else its
        files are kept)."""
        failure = self.named_against_count(ev, r, next_round)
        if failure and self.keep:
            folder = os.path.join(self.keep, f"seed{self.seed}_event{event}_round{r}_named")
            os.makedirs(folder, exist_ok=True)
            self.write(folder, "named", ev, r, None, next_round)
            failure += f" [files: {folder}]"
        return failure

    def named_against_count(self, ev, r, next_round):
        self.reference = outcome(self.binary, *self.write(self.workdir, "named", ev, r, None, next_round))
        standings = self.reference["standings"]
        if isinstance(standings, str):
            return f"named form: standings {standings}"
        if self.reference["check"] != "OK":
            return f"named form: check --team: {self.reference['check']}"
        for t in ev.team_numbers():
            row = standings.get(t)
            if row is None:
                return f"named form: no standings row for team {t}"
            if abs(row[1] - ev.match_points[t]) > 1e-9 or abs(row[2] - ev.game_points[t]) > 1e-9:
                return (f"named form: team {t} {row[1]:g} MP / {row[2]:g} GP, counted board by board "
                        f"{ev.match_points[t]:g} / {ev.game_points[t]:g}")
        return None

    def check(self, ev, event, r, next_round):
        """Every form of round r against the named form; the failures as text."""
        failures = []
        parts = round_parts(ev, r) + ["round", "file"]
        if next_round is not None:
            parts += ["next"] + [f"next rest {t}" for t in next_round[1]]
        for k, (name, styles) in enumerate(FORMS[1:]):
            draw = f"{self.seed}:{event}:{r}:{k}"
            styler = Styler(styles, draw)
            why = self.differs(ev, r, styler, next_round)
            self.stats["forms compared"] += 1
            self.stats["forms held to their points"] += styler.loose
            if styler.roster_bye is not None:
                self.stats["byes in U cells on rosters with reserves beside a rest, " +
                           ("with 352" if styler.roster_bye else "no 352")] += 1
            if why is None:
                continue
            self.stats["forms failed"] += 1
            only, keys = self.shrink(ev, r, styles, draw, parts, next_round)
            styler = Styler(styles, draw, only, keys)
            why = self.differs(ev, r, styler, next_round) or why
            where = self.keep_pair(ev, event, r, name, styler, next_round)
            failures.append(f"seed {self.seed} event {event} round {r} form {name!r} (written so: "
                            f"{', '.join(sorted(only))}; styles: {', '.join(sorted(keys))}): {why}"
                            + (f" [files: {where}]" if where else ""))
        return failures

    def shrink(self, ev, r, styles, draw, parts, next_round):
        """The fewest parts of the round, then the fewest of the form's styles, that written in the form
        still make it differ."""
        def differs(only, keys):
            return self.differs(ev, r, Styler(styles, draw, set(only), set(keys)), next_round) is not None

        only, keys = list(parts), list(NAMED)
        for part in parts:
            trial = [p for p in only if p != part]
            if differs(trial, keys):
                only = trial
        for key in list(NAMED):
            trial = [k for k in keys if k != key]
            if differs(only, trial):
                keys = trial
        return set(only), set(keys)

    def keep_pair(self, ev, event, r, name, styler, next_round):
        if not self.keep:
            return None
        folder = os.path.join(self.keep, f"seed{self.seed}_event{event}_round{r}_{name.replace(' ', '_')}")
        os.makedirs(folder, exist_ok=True)
        self.write(folder, "named", ev, r, None, next_round)
        self.write(folder, "form", ev, r, styler, next_round)
        return folder
