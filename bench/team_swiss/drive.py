#!/usr/bin/env python3
"""Whole team Swiss events driven through the engine program, round after round.

Teams are numbered the usual way (team t holds the next block of start numbers) or by rating over the
field, rosters have reserves, files carry or lack a colour record and a scoring record, some players declare
byes before a round, some boards are forfeited or left empty, and odd fields give a team a pairing-allocated
bye. Each round is paired by `matchloom pair --team` (JSON and list), its results are drawn and written
back, and `matchloom check --team` must agree with the stored round. At the end the engine's team standings
must give every team the match and game points counted here, twice: while drawing, and read back from the
players' cells.

    python3 bench/team_swiss/drive.py build/matchloom/cmd/matchloom/matchloom --events 120 --seed 1

With --forms the events also have rests, players moved up and 320 values other than a drawn match, and
every round played is written again in each form of forms.py, which must read as its named form.
"""

import argparse
import json
import os
import random
import shutil
import sys
import tempfile

import forms
from forms import run

WIN, DRAW = 2.0, 1.0  # match points
# The engine refused a round that cannot exist: every complete pairing repeats a match (or no team may
# take the bye).
DEAD_END = "dead end"


# How a file may give the scoring: nothing, or a record that makes the conversion build the scoring options.
SCORING_RECORDS = [None, "362 TW 2.0 TD 1.0 TL 0.0", "162 W  1.0    D  0.5    L  0.0", "XXG game", "XXG match"]


class Event:
    def __init__(self, rng, teams, boards, reserves_everywhere=False):
        self.rng = rng
        self.boards = boards
        self.rosters = []  # start numbers of each team, roster order
        self.ratings = {}
        low = 1 if reserves_everywhere else 0
        sizes = [boards + max(low, rng.choice([0, 0, 1, 1, 2])) for _ in range(teams)]
        # Start numbers: a block per team in board order, or by rating over the whole field, so that a
        # roster in board order does not follow the start numbers.
        self.by_rating = rng.random() < 0.4
        if self.by_rating:
            total = sum(sizes)
            ratings = sorted((rng.randint(1400, 2600) for _ in range(total)), reverse=True)
            numbers = list(range(1, total + 1))
            rng.shuffle(numbers)
            at = 0
            for size in sizes:
                members = sorted(numbers[at : at + size])
                at += size
                # Board order mostly by strength, now and then two neighbours swapped.
                for k in range(size - 1):
                    if rng.random() < 0.25:
                        members[k], members[k + 1] = members[k + 1], members[k]
                self.rosters.append(members)
            for n in range(1, total + 1):
                self.ratings[n] = ratings[n - 1]
        else:
            number = 1
            for size in sizes:
                self.rosters.append(list(range(number, number + size)))
                for n in range(number, number + size):
                    self.ratings[n] = rng.randint(1400, 2600)
                number += size
        self.team_of = {n: t for t, roster in enumerate(self.rosters, 1) for n in roster}
        # A 352 record gives the boards of a match and home's colours on them; without it the engine counts
        # the boards of the matches played, never the roster with its reserves.
        self.colour_record = rng.random() < 0.5
        self.scoring_record = rng.choice(SCORING_RECORDS)
        self.write_lineups = rng.random() < 0.3  # 300 records, 0000 for an empty board
        self.lineups = []  # per round: (round, team, opponent, start numbers by board, 0 when empty)
        self.cells = {n: [] for n in self.ratings}  # one (opponent, colour, result) per round
        self.pab = []  # team of the pairing-allocated bye per round, 0 for none
        self.match_points = {t: 0.0 for t in self.team_numbers()}
        self.game_points = {t: 0.0 for t in self.team_numbers()}
        self.met = set()
        self.forfeit_winners = set()
        self.pairs = []  # per round: the matches paired, (home, away)
        self.forfeits = []  # 330 records: (round, result type, home, away)
        self.rests = []  # 240 F records: (round, team) for a team's full-point bye
        self.details = []  # per round: what happened on its boards, for the forms of forms.py
        self.rounds_planned = 0
        self.forms = False  # rests and players moved up too
        self.pab_value = (DRAW, boards * 0.5)  # match and game points of the team's pairing-allocated bye

    def team_numbers(self):
        return range(1, len(self.rosters) + 1)

    def trf(self, rounds_planned, declared=None, rests=()):
        colours = ("WB" * self.boards)[: self.boards]
        lines = ["012 Driven team event", "092 Team Swiss", f"XXR {rounds_planned}", "XXC white1"]
        if self.colour_record:
            lines.append(f"352 {colours}")
        if self.scoring_record:
            lines.append(self.scoring_record)
        for n in sorted(self.ratings):
            cells = list(self.cells[n])
            if declared and n in declared:
                cells.append((0, "-", declared[n]))
            text = f"001 {n:>4}      {'Player ' + str(n):<33} {self.ratings[n]:>4}{'':28}{0.0:>4.1f} {n:>4}"
            # A player whose team fielded nobody, or whose match a 330 record gives, has a blank cell.
            text += "".join("  " + (" " * 8 if r == " " else f"{o:04d} {c} {r}") for o, c, r in cells)
            lines.append(text)
        for t, roster in enumerate(self.rosters, 1):
            head = f"310 {t:>3} {'Team ' + str(t):<32} FRA"
            lines.append(f"{head:<73}" + " ".join(f"{m:>4}" for m in roster))
        if any(self.pab):
            mp, gp = self.pab_value
            lines.append(f"320 {mp:>4.1f} {gp:>4.1f}" + "".join(f" {t:03d}" for t in self.pab))
        if self.write_lineups:
            for r, team, opponent, board in self.lineups:
                lines.append(f"300 {r:03d} {team:03d} {opponent:03d} " + " ".join(f"{n:04d}" for n in board))
        for r, kind, home, away in self.forfeits:
            lines.append(f"330 {kind} {r:3d} {home:3d} {away:3d}")
        next_round = len(self.pab) + 1
        for r, team in self.rests + [(next_round, t) for t in rests]:
            lines.append(f"240 F {r:3d}" + "".join(f" {n:4d}" for n in self.rosters[team - 1]))
        return "\n".join(lines) + "\n"


def board_result(rng, white, black, ratings):
    if rng.random() < 1 / 30:
        return ("+", "-") if rng.random() < 0.5 else ("-", "+")
    expected = 1 / (1 + 10 ** ((ratings[black] - ratings[white]) / 400))
    draw = 0.3
    x = rng.random()
    if x < draw:
        return "=", "="
    return ("1", "0") if (x - draw) / (1 - draw) < expected else ("0", "1")


POINTS = {"1": 1.0, "0": 0.0, "=": 0.5, "+": 1.0, "-": 0.0}


def play_round(ev, rng, pairings, pab, declared, stats, rests=()):
    detail = dict(matches=[], pab=pab, rests=list(rests), declared=dict(declared))
    ev.details.append(detail)
    played = {}
    absent = set()  # players whose board their team left empty
    blank = set()  # players of a team that fielded nobody, or of a match a 330 record gives
    r = len(ev.pab) + 1
    ev.pairs.append(list(pairings))
    # Without line-up records a match of which no board has both teams is named by the cells alone: the
    # engine reads it when the round leaves no other team to have played it, so one such match a round.
    uncommon = 0
    for home, away in pairings:
        # A whole match lost by forfeit now and then: it gives no meeting. Written in the players' cells,
        # or as a 330 record with the cells of both teams blank.
        whole = rng.random() < 0.01
        if not whole and rng.random() < 0.02:
            kind = rng.choice(["+-", "-+"])
            ev.forfeits.append((r, kind, home, away))
            for team in (home, away):
                blank.update(ev.rosters[team - 1])
            winner = home if kind == "+-" else away
            ev.match_points[winner] += WIN
            ev.game_points[winner] += ev.boards
            ev.forfeit_winners.add(winner)
            stats["330 forfeits"] += 1
            teams = [[n for n in ev.rosters[t - 1] if n not in declared][: ev.boards] for t in (home, away)]
            loser = 1 if kind == "+-" else 0
            boards = [dict(players=(h, a), absent=loser, home_white=b % 2 == 0, results=None, unnamed=False)
                      for b, (h, a) in enumerate(zip(*teams))]
            detail["matches"].append(dict(kind="330", home=home, away=away, absent_side=loser, boards=boards,
                                          out=[]))
            continue
        lineups = []
        for team in (home, away):
            free = [n for n in ev.rosters[team - 1] if n not in declared]
            lineups.append(free[: ev.boards])
        boards = min(len(lineups[0]), len(lineups[1]))
        names = [list(lineups[0]), list(lineups[1])]  # who sits, or would have sat, at each board
        kind, absent_side, out, out_short, neither = "plain", None, [], [], None
        stats["boards"] += boards
        lonely = not whole and (ev.write_lineups or uncommon == 0) and rng.random() < 0.04
        if lonely and rng.random() < 0.5:
            # A whole team stays away: its players' cells blank, the other team wins every board.
            side = rng.randrange(2)
            blank.update(ev.rosters[(home, away)[side] - 1])
            lineups[side] = [0] * boards
            stats["teams that fielded nobody"] += 1
            uncommon += 1
            kind, absent_side = "noshow", side
        elif lonely and boards > 1:
            # Each board left empty by one team or the other, both teams leaving at least one.
            sides = [b % 2 for b in range(boards)]
            rng.shuffle(sides)
            for b, side in enumerate(sides):
                absent.add(lineups[side][b])
                lineups[side][b] = 0
            stats["matches without a common board"] += 1
            uncommon += 1
            kind = "uncommon"
        # Now and then a team leaves a board empty, mostly the last one: its player does not come.
        elif not whole and boards > 1 and rng.random() < 1 / 15:
            side = rng.randrange(2)
            b = boards - 1 if rng.random() < 0.6 else rng.randrange(boards)
            absent.add(lineups[side][b])
            lineups[side][b] = 0
        elif ev.forms and not whole and rng.random() < 0.15:
            # A player does not come and his team moves the players below him up a board, a reserve
            # filling the last one; without a reserve the last board stays empty. Now and then both teams.
            both = rng.random() < 0.5
            short = False
            for side in rng.sample([0, 1], 2 if both else 1):
                team = (home, away)[side]
                k = rng.randrange(boards)
                gone = lineups[side][k]
                moved = [n for n in ev.rosters[team - 1] if n not in declared and n != gone][:boards]
                if len(moved) < boards:
                    # Both teams short: the last board has nobody of either, and the cells nobody at it.
                    short = True
                    out_short.append(gone)
                    names[side] = moved + [gone]
                    moved.append(0)
                else:
                    names[side] = list(moved)
                    out.append(gone)
                absent.add(gone)
                lineups[side] = moved
                stats["teams moved up"] += 1
        elif ev.forms and not whole and boards > 1 and rng.random() < 0.05:
            # A board neither player came to, inside a match otherwise played: a double forfeit.
            neither = rng.randrange(boards)
            stats["boards neither player came to"] += 1
        for team, opponent, board in ((home, away, lineups[0]), (away, home, lineups[1])):
            ev.lineups.append((r, team, opponent, board[:boards]))
        home_gp = away_gp = 0.0
        forfeited = True
        board_details = []
        for b in range(boards):
            h, a = lineups[0][b], lineups[1][b]
            board = dict(players=(names[0][b], names[1][b]), absent=None, home_white=b % 2 == 0, results=None)
            # The board left empty below players moved up: nobody was fielded there, nobody to name.
            board["unnamed"] = b == boards - 1 and (names[0][b] in out_short or names[1][b] in out_short)
            board_details.append(board)
            if h == 0 and a == 0:
                board["absent"] = "nobody"
                stats["boards with nobody"] += 1
                continue
            if b == neither:
                board["absent"] = "both"
                white, black = (h, a) if b % 2 == 0 else (a, h)
                played[white] = (black, "w", "-")
                played[black] = (white, "b", "-")
                continue
            if h == 0 or a == 0:
                board["absent"] = 0 if h == 0 else 1
                # The other team's player wins by forfeit, written "+" or as a full-point bye.
                present = a if h == 0 else h
                win = rng.choice("+F")
                played[present] = (0, "-", win)
                stats["empty boards"] += 1
                stats["empty boards written F"] += win == "F"
                if present == h:
                    home_gp += 1.0
                else:
                    away_gp += 1.0
                continue
            white, black = (h, a) if b % 2 == 0 else (a, h)
            if whole:
                rw, rb = ("+", "-") if white == h else ("-", "+")
            else:
                rw, rb = board_result(rng, white, black, ev.ratings)
            stats["forfeited boards"] += rw in "+-"
            forfeited = forfeited and rw in "+-"
            played[white] = (black, "w", rw)
            played[black] = (white, "b", rb)
            board["results"] = (rw, rb) if white == h else (rb, rw)
            hp, ap = (POINTS[rw], POINTS[rb]) if white == h else (POINTS[rb], POINTS[rw])
            home_gp += hp
            away_gp += ap
        detail["matches"].append(dict(kind=kind, home=home, away=away, absent_side=absent_side, out=out,
                                      boards=board_details))
        # Every board lost by forfeit, drawn so or by chance: the teams have not met.
        ev.game_points[home] += home_gp
        ev.game_points[away] += away_gp
        if home_gp > away_gp:
            ev.match_points[home] += WIN
        elif away_gp > home_gp:
            ev.match_points[away] += WIN
        else:
            ev.match_points[home] += DRAW
            ev.match_points[away] += DRAW
        if not forfeited:
            ev.met.add(frozenset((home, away)))
        elif home_gp != away_gp:
            ev.forfeit_winners.add(home if home_gp > away_gp else away)
    if pab:
        ev.match_points[pab] += ev.pab_value[0]
        ev.game_points[pab] += ev.pab_value[1]
    resting = set()
    for t in rests:
        # The team's full-point bye: a match won on every board, no meeting.
        ev.match_points[t] += WIN
        ev.game_points[t] += ev.boards
        ev.forfeit_winners.add(t)
        ev.rests.append((r, t))
        resting.update(ev.rosters[t - 1])
        stats["rests"] += 1
    for n in ev.ratings:
        if n in resting:
            ev.cells[n].append((0, "-", "F"))
        elif n in played:
            ev.cells[n].append(played[n])
        elif n in blank:
            ev.cells[n].append((0, " ", " "))
        elif n in declared:
            ev.cells[n].append((0, "-", declared[n]))
        elif n in absent:
            ev.cells[n].append((0, "-", "Z"))
        elif pab and n in ev.rosters[pab - 1]:
            ev.cells[n].append((0, "-", "U"))
        else:
            ev.cells[n].append((0, "-", "*"))  # a reserve left out of the line-up: nothing played
    ev.pab.append(pab)


def count_from_cells(ev):
    """Match and game points of every team read back from the players' cells of the file, board by board,
    apart from the tallies kept while drawing the results: a player's points go to his team's match of the
    round; a "+" or "F" without opponent is the win on a board the other team left empty; the team that
    sat out on the pairing-allocated bye has a drawn match on every board."""
    match_points = {t: 0.0 for t in ev.team_numbers()}
    game_points = {t: 0.0 for t in ev.team_numbers()}
    rounds = len(ev.pab)
    for r in range(rounds):
        points = {}  # team -> game points in its match
        for n, cells in ev.cells.items():
            o, _, result = cells[r]
            team = ev.team_of[n]
            if o != 0:
                points[team] = points.get(team, 0.0) + POINTS[result]
            elif result in "+F":
                points[team] = points.get(team, 0.0) + 1.0
        # The match of a team is the one paired, also when no board had both teams.
        recorded = {frozenset((h, a)) for rf, _, h, a in ev.forfeits if rf == r + 1}
        for home, away in ev.pairs[r]:
            if frozenset((home, away)) in recorded:
                continue
            for team, other in ((home, away), (away, home)):
                mine, theirs = points.get(team, 0.0), points.get(other, 0.0)
                game_points[team] += mine
                match_points[team] += WIN if mine > theirs else DRAW if mine == theirs else 0.0
        for rf, kind, home, away in ev.forfeits:
            if rf == r + 1:
                winner = home if kind == "+-" else away
                match_points[winner] += WIN
                game_points[winner] += ev.boards
        if ev.pab[r]:
            match_points[ev.pab[r]] += ev.pab_value[0]
            game_points[ev.pab[r]] += ev.pab_value[1]
        for rf, team in ev.rests:
            if rf == r + 1:
                match_points[team] += WIN
                game_points[team] += ev.boards
    return match_points, game_points


def any_pairing(ev, rests=()):
    """Whether some pairing of every team but those resting, with a bye for a team that has had none when
    the count is odd, repeats no match (small fields only: the search is exhaustive)."""
    teams = [t for t in ev.team_numbers() if t not in rests]

    def pairs(left):
        if not left:
            return True
        first = left[0]
        return any(frozenset((first, o)) not in ev.met and pairs([t for t in left[1:] if t != o]) for o in left[1:])

    if len(teams) % 2 == 0:
        return pairs(teams)
    # A team that won a match by forfeit counts as having had its full point unplayed.
    return any(t not in ev.pab and t not in ev.forfeit_winners and pairs([x for x in teams if x != t]) for t in teams)


def declarations(ev, rng, rests=()):
    """Players who ask for a bye before the round, each team keeping a full line-up."""
    declared = {}
    for t, roster in enumerate(ev.rosters, 1):
        if t in rests:
            continue
        spare = len(roster) - ev.boards
        for n in rng.sample(roster, len(roster)):
            if spare > 0 and rng.random() < 0.15:
                declared[n] = rng.choice("HZ")
                spare -= 1
    return declared


def rests_of_round(ev, rng):
    """Teams given the round off in advance with the team's full-point bye: now and then one or two,
    leaving at least four teams to pair."""
    rests = []
    teams = list(ev.team_numbers())
    while len(teams) - len(rests) > 4 and len(rests) < 2 and rng.random() < 0.3:
        rests.append(rng.choice([t for t in teams if t not in rests]))
    return sorted(rests)


def drive_event(binary, rng, workdir, stats, teams, boards, rounds, forms_check=None, event=0):
    """Plays one event; a form of a round that reads otherwise than its named form goes to
    `forms_check.failures` and the event goes on."""
    # Now and then every team holds a reserve, so that no roster is as long as a match.
    ev = Event(rng, teams, boards, forms_check is not None and rng.random() < 0.3)
    ev.forms = forms_check is not None
    ev.rounds_planned = rounds
    if ev.forms:
        # Regulations may value the bye otherwise than a drawn match: the 320 record says so.
        b = ev.boards
        ev.pab_value = rng.choice([(DRAW, b * 0.5), (DRAW, b * 0.5), (DRAW, b * 0.5 + 0.5), (WIN, b),
                                   (DRAW, b - 0.5)])
    stats["numbered by rating"] += ev.by_rating
    stats["with line-ups (300)"] += ev.write_lineups
    stats["without 352"] += not ev.colour_record
    stats["with a scoring record"] += ev.scoring_record is not None
    path = os.path.join(workdir, "event.trf")
    rests = rests_of_round(ev, rng) if ev.forms else []
    declared = declarations(ev, rng, rests)
    named_pairing = None
    for r in range(1, rounds + 1):
        with open(path, "w") as f:
            f.write(ev.trf(rounds, declared, rests))
        out = run([binary, "pair", "--team", path, "--json"])
        if named_pairing is not None and out.returncode != 0 and not isinstance(named_pairing, str):
            forms_check.failures.append(f"seed {forms_check.seed} event {event} round {r - 1} form 'base': "
                                        f"next pairing refused, named {named_pairing}")
        if out.returncode != 0:
            if len(ev.rosters) <= 12 and not any_pairing(ev, rests):
                return DEAD_END
            return f"round {r}: pair failed: {out.stderr.strip()}"
        answer = json.loads(out.stdout)
        listed = run([binary, "pair", "--team", path]).stdout.split("\n")
        pairings = [(p["white"], p["black"]) for p in answer["pairings"]]
        team_byes = answer.get("teamByes", [])
        if named_pairing is not None:
            got = (sorted(pairings), sorted((b["player"], b["type"]) for b in team_byes))
            if got != named_pairing:
                forms_check.failures.append(f"seed {forms_check.seed} event {event} round {r - 1} form 'base': "
                                            f"next pairing: named {named_pairing}, got {got}")
        seen = [t for p in pairings for t in p] + [b["player"] for b in team_byes]
        if sorted(seen) != list(ev.team_numbers()):
            return f"round {r}: teams paired {sorted(seen)}"
        rematches = [p for p in pairings if frozenset(p) in ev.met]
        if rematches:
            stats["rematches"] += len(rematches)
            return f"round {r}: rematches {rematches}"
        rested = sorted(b["player"] for b in team_byes if b["type"] == "FullPoint")
        if rested != rests:
            return f"round {r}: teams resting {rested}, declared {rests}"
        team_byes = [b for b in team_byes if b["type"] != "FullPoint"]
        pab = 0
        if (teams - len(rests)) % 2 == 1:
            if len(team_byes) != 1 or team_byes[0]["type"] != "PAB":
                return f"round {r}: team byes {team_byes}"
            pab = team_byes[0]["player"]
            if f"{pab} 0" not in listed:
                return f"round {r}: the list output has no bye line for team {pab}"
            stats["byes"] += 1
        elif team_byes:
            return f"round {r}: team byes {team_byes} in an even field"
        stats["declared"] += len(declared)
        play_round(ev, rng, pairings, pab, declared, stats, rests)
        stats["rounds"] += 1
        with open(path, "w") as f:
            f.write(ev.trf(rounds))
        check = run([binary, "check", "--team", path])
        if check.returncode == 0:
            stats["checked"] += 1
        else:
            return f"round {r}: check: {check.stdout.strip()} {check.stderr.strip()}"
        if r < rounds:
            rests = rests_of_round(ev, rng) if ev.forms else []
            declared = declarations(ev, rng, rests)
        if forms_check is not None:
            next_round = (declared, rests) if r < rounds else None
            failure = forms_check.named(ev, event, r, next_round)
            if failure:
                forms_check.failures.append(f"seed {forms_check.seed} event {event} round {r}: {failure}")
                named_pairing = None
            else:
                forms_check.failures += forms_check.check(ev, event, r, next_round)
                named_pairing = forms_check.reference["pairing"]
    out = run([binary, "standings", "--team", "--scoring", "team", path, "--json"])
    if out.returncode != 0:
        return f"standings: {out.stderr.strip()}"
    rows = json.loads(out.stdout)["standings"]
    if len(rows) != teams:
        return f"standings: {len(rows)} rows for {teams} teams"
    recount_mp, recount_gp = count_from_cells(ev)
    for row in rows:
        t = int(row["playerId"])
        mp, gp = row["team"]["Match"], row["team"]["Game"]
        for name, counted_mp, counted_gp in (("drawn", ev.match_points, ev.game_points),
                                             ("read back", recount_mp, recount_gp)):
            if abs(mp - counted_mp[t]) > 1e-9 or abs(gp - counted_gp[t]) > 1e-9:
                return f"standings of team {t}: {mp} / {gp}, {name} {counted_mp[t]} / {counted_gp[t]}"
    stats["teams compared"] += teams
    stats["credited"] += sum(1 for t in ev.pab if t)
    reserves = any(len(roster) > ev.boards for roster in ev.rosters)
    if ev.scoring_record and reserves and not ev.colour_record:
        stats["byes credited beside a scoring record, reserves, no 352"] += sum(1 for t in ev.pab if t)
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--events", type=int, default=120)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--largest", type=int, default=500)
    parser.add_argument("--keep", help="folder for the file of each failed event, and the file pair of each "
                        "form that reads otherwise")
    parser.add_argument("--forms", action="store_true",
                        help="also rests and players moved up, and every round written in each form of forms.py")
    opts = parser.parse_args()
    rng = random.Random(opts.seed)
    stats = dict(events=0, completed=0, rounds=0, checked=0, byes=0, credited=0, rematches=0, declared=0,
                 odd=0)
    stats["dead ends"] = 0  # events stopped where no round exists
    stats.update({"largest field": 0, "fields of 60 or more": 0, "boards": 0, "forfeited boards": 0})
    stats.update({"empty boards": 0, "empty boards written F": 0, "teams compared": 0})
    stats.update({"numbered by rating": 0, "with line-ups (300)": 0, "without 352": 0, "with a scoring record": 0})
    stats["byes credited beside a scoring record, reserves, no 352"] = 0
    stats.update({"matches without a common board": 0, "teams that fielded nobody": 0, "330 forfeits": 0})
    if opts.forms:
        stats.update({"rests": 0, "teams moved up": 0, "boards neither player came to": 0, "boards with nobody": 0, "forms compared": 0,
                      "forms held to their points": 0, "forms failed": 0})
        stats.update({"byes in U cells on rosters with reserves beside a rest, no 352": 0,
                      "byes in U cells on rosters with reserves beside a rest, with 352": 0})
    failures = []
    with tempfile.TemporaryDirectory() as workdir:
        forms_check = forms.FormsCheck(opts.binary, workdir, opts.keep, opts.seed, stats) if opts.forms else None
        if forms_check:
            forms_check.failures = []
        for e in range(opts.events):
            # Mostly small and middle fields, every tenth one large, the last one the largest.
            if opts.largest >= 60:
                teams = rng.randint(60, opts.largest) if e % 10 == 9 else rng.randint(6, 40)
            else:
                teams = rng.randint(6, opts.largest)
            if e == opts.events - 1:
                teams = opts.largest
            boards = rng.randint(2, 6)
            rounds = min(rng.randint(3, 9), teams - 1)
            stats["events"] += 1
            stats["largest field"] = max(stats["largest field"], teams)
            stats["fields of 60 or more"] += teams >= 60
            stats["odd"] += teams % 2
            failure = drive_event(opts.binary, rng, workdir, stats, teams, boards, rounds, forms_check, e)
            if failure == DEAD_END:
                stats["dead ends"] += 1
            elif failure:
                failures.append(f"seed {opts.seed} event {e} ({teams} teams of {boards}, {rounds} rounds): {failure}")
                if opts.keep:
                    os.makedirs(opts.keep, exist_ok=True)
                    shutil.copy(os.path.join(workdir, "event.trf"), os.path.join(opts.keep, f"event{e}.trf"))
            else:
                stats["completed"] += 1
    print(json.dumps(stats))
    for f in failures + (forms_check.failures if forms_check else []):
        print(f)
    if forms_check:
        failures += forms_check.failures
    return 1 if failures or stats["rematches"] else 0


if __name__ == "__main__":
    sys.exit(main())
