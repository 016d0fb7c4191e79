// A pairing system on large fields: each case is generated, paired once in a child process (so that its
// peak memory is its own), timed, and its pairs compared with those recorded under pairs/.
//   bench_pairing_scale [--system S] [--record] [--pairs-to DIR] [--fields DIR] [--limit S] [case...]
// --system: dutch (default), burstein, dubov, double-swiss or keizer; no case: every case of that system.
// --record writes the pairs of the cases run (those finished) as the recorded ones.
// --pairs-to writes every case's pairs to DIR, to compare a case not recorded with another build's run.
// --fields keeps the generated fields in DIR (default: ./fields), built on the first run that needs them.
// --limit stops every case's pairing after S seconds instead of its own limit ("not finished in S s").
// A pair list that differs from the recorded one is reported on standard error and fails the run.
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "factory/factory.h"
#include "field.h"

namespace {

using namespace matchloom;
namespace fs = std::filesystem;

struct Case {
  std::string Name;
  bench::FieldPlan Plan;
  int LimitSeconds = 0;  // 0: none
};

constexpr auto generated = bench::FieldKind::Generated;

// Odd fields (a pairing-allocated bye) beside even ones; pairs are recorded for all but p5001 and d9999 (the
// generator stops at four-digit start numbers). The d cases: two rounds paired and played
// by the engine's generator, seed as written, then round 3. The r cases time round 1 of those players (one
// score group), the s cases round 2.
const std::vector<Case> dutchCases = {
    {"p1000", {1000, 2, 11}},
    {"p1001", {1001, 2, 12}},
    {"p1500", {1500, 2, 13}},
    {"p1501", {1501, 3, 14}},
    {"p2000", {2000, 2, 15}},
    {"p2001", {2001, 2, 16}},
    {"p3000", {3000, 2, 17}},
    {"p3001", {3001, 2, 18}},
    {"p5000", {5000, 2, 19}},
    {"p5001", {5001, 2, 20}},
    {"d2000", {2000, 2, 6301, generated}},
    {"d3000", {3000, 2, 6302, generated}},
    {"d3001", {3001, 2, 6303, generated}},
    {"d5000", {5000, 2, 6304, generated}},
    {"d9999", {9999, 2, 6305, generated}},
    {"r3000", {3000, 0, 6302, generated}},
    {"r5000", {5000, 0, 6304, generated}},
    {"r9999", {9999, 0, 6305, generated}},
    {"s3000", {3000, 1, 6302, generated}},
    {"s5000", {5000, 1, 6304, generated}},
    {"s9999", {9999, 1, 6305, generated}},
};

// The other systems' cases stop after this long unless --limit says otherwise: what today's engine pairs
// at all finishes well within it.
constexpr int systemLimit = 1200;

// "o": two rounds paired by the timed system itself, then round 3; "d": two rounds paired by the Dutch
// pairer, then round 3 by the timed system; "r": round 1. Events of nine rounds, but Burstein's of three:
// its first rounds, half the event's and at most four, are seeding rounds paired by the Dutch pairer, so
// in a longer event its round 3 would be Dutch pairs on a Dutch-made field. A d field of nine rounds with
// the seed of a Dutch case is that case's field.
int eventRounds(const PairingSystem& system) { return system == PairingBurstein ? 3 : 9; }

Case own(const PairingSystem& system, std::string name, int players, std::uint64_t seed) {
  return {std::move(name), {players, 2, seed, generated, system, eventRounds(system)}, systemLimit};
}
Case dutchMade(const PairingSystem& system, std::string name, int players, std::uint64_t seed) {
  return {std::move(name), {players, 2, seed, generated, PairingDutch, eventRounds(system)}, systemLimit};
}
Case firstRound(const PairingSystem& system, std::string name, int players, std::uint64_t seed) {
  return {std::move(name), {players, 0, seed, generated, system, eventRounds(system)}, systemLimit};
}
// "s": round 2, after one round paired by the system itself.
Case secondRound(const PairingSystem& system, std::string name, int players, std::uint64_t seed) {
  return {std::move(name), {players, 1, seed, generated, system, eventRounds(system)}, systemLimit};
}

// Burstein and Dubov: pairs recorded up to 1,001 players, and for Dubov's o3000 (the engine before the
// change took 594 s); the 3,000-player cases are the goals' sizes.
std::vector<Case> swissCases(const PairingSystem& s) {
  return {
      own(s, "o100", 100, 7101),         own(s, "o101", 101, 7102),        own(s, "o300", 300, 7103),
      own(s, "o301", 301, 7104),         own(s, "o1000", 1000, 7105),      own(s, "o1001", 1001, 7106),
      own(s, "o3000", 3000, 7107),       dutchMade(s, "d100", 100, 7201),  dutchMade(s, "d101", 101, 7202),
      dutchMade(s, "d300", 300, 7203),   dutchMade(s, "d301", 301, 7204),  dutchMade(s, "d1000", 1000, 7205),
      dutchMade(s, "d1001", 1001, 7206), dutchMade(s, "d3000", 3000, 6302)};
}

// Double-Swiss: round 3 on small fields, round 1 up to the goal's 1,000 players.
std::vector<Case> doubleSwissCases() {
  const PairingSystem& s = PairingDoubleSwiss;
  return {
      own(s, "o100", 100, 7101),        own(s, "o101", 101, 7102),         own(s, "o200", 200, 7107),
      own(s, "o201", 201, 7108),        dutchMade(s, "d100", 100, 7201),   dutchMade(s, "d101", 101, 7202),
      dutchMade(s, "d200", 200, 7207),  dutchMade(s, "d201", 201, 7208),   firstRound(s, "r100", 100, 7301),
      firstRound(s, "r101", 101, 7302), firstRound(s, "r200", 200, 7303),  firstRound(s, "r201", 201, 7304),
      firstRound(s, "r300", 300, 7305), firstRound(s, "r1000", 1000, 7306)};
}

// The same kind of case in an event of three rounds, its round 3 the last: Keizer pairs its last round
// otherwise than the others, and far more slowly.
Case lastOfThree(Case c) {
  c.Name += "l";
  c.Plan.TotalRounds = 3;
  return c;
}

// "f" (Keizer): round 4 after three rounds paired by Keizer in an event of three, past its last round: the
// top-down pass fails on these fields and the weighted matching pairs the round.
Case fourthRound(std::string name, int players, std::uint64_t seed) {
  return {std::move(name), {players, 3, seed, generated, PairingKeizer, 3}, systemLimit};
}

// Keizer: the goals' 1,000, 3,000 and 5,000 players on both kinds of field, round 3 of nine and of three,
// and round 2, the slow one.
std::vector<Case> keizerCases() {
  const PairingSystem& s = PairingKeizer;
  std::vector<Case> cases = {own(s, "o100", 100, 7101),         own(s, "o101", 101, 7102),
                             own(s, "o1000", 1000, 7105),       own(s, "o1001", 1001, 7106),
                             own(s, "o3000", 3000, 7107),       own(s, "o5000", 5000, 7109),
                             dutchMade(s, "d100", 100, 7201),   dutchMade(s, "d1000", 1000, 7205),
                             dutchMade(s, "d3000", 3000, 6302), dutchMade(s, "d5000", 5000, 6304)};
  for (std::size_t i = 0, n = cases.size(); i < n; ++i) cases.push_back(lastOfThree(cases[i]));
  for (const int players : {100, 101, 1000, 1001, 3000, 5000})
    cases.push_back(secondRound(s, fmt::format("s{}", players), players, 7400 + players % 1000));
  cases.push_back(fourthRound("f3000", 3000, 4));
  cases.push_back(fourthRound("f5000", 5000, 7));
  return cases;
}

std::vector<Case> casesOf(const PairingSystem& system) {
  if (system == PairingDutch) return dutchCases;
  if (system == PairingBurstein || system == PairingDubov) return swissCases(system);
  if (system == PairingDoubleSwiss) return doubleSwissCases();
  if (system == PairingKeizer) return keizerCases();
  throw std::runtime_error("no cases for the system " + system);
}

const fs::path recordedRoot = fs::path(REPO_ROOT) / "bench/matchloom_scale/pairs";

// The Dutch pairer's pairs sit at the top of pairs/, every other system's in a folder of its own.
fs::path recordedDir(const PairingSystem& system) {
  return system == PairingDutch ? recordedRoot : recordedRoot / system;
}

// Board by board "white black", then "id 0" for the pairing-allocated bye and "id 0 type" for any other.
std::string pairList(const PairingResult& r) {
  std::string out;
  for (const auto& g : r.Pairings) out += g.WhiteID + " " + g.BlackID + "\n";
  for (const auto& b : r.Byes)
    out += b.Type == ByePAB ? b.PlayerID + " 0\n" : fmt::format("{} 0 {}\n", b.PlayerID, String(b.Type));
  return out;
}

// On a shared machine the processor time says more than the wall clock; both are printed.
double cpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Where the generated fields are kept between runs (--fields DIR); one file per plan, so that the
// systems' d cases share the Dutch-made fields.
fs::path fieldsDir = "fields";

fs::path fieldFile(const bench::FieldPlan& p) {
  return fieldsDir /
         fmt::format("{}-{}-r{}of{}-{}.trf", p.Maker, p.Players, p.PlayedRounds, p.TotalRounds, p.Seed);
}

// In the child: the pairing's processor and wall-clock seconds on the first line, then the pair list.
std::string pairCase(const PairingSystem& system, const Case& c) {
  const TournamentState state = c.Plan.Kind == generated
                                    ? bench::GeneratedFieldState(readFile(fieldFile(c.Plan)), system)
                                    : bench::GenerateField(c.Plan);
  auto pairer = factory::NewPairer(system, state.PairingConfig.Options);
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = cpuSeconds();
  const PairingResult result = pairer->Pair(Context(), state);
  const double cpu = cpuSeconds() - cpuStart;
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return fmt::format("{:.2f} {:.2f}\n", cpu, took.count()) + pairList(result);
}

struct Outcome {
  std::string Seconds, Pairs;  // "cpu wall", or what went wrong
  long PeakKiB = 0;
  bool Finished = false;
};

// The child's whole text, or nothing once `limitSeconds` (0: none) have passed: the child is then killed.
bool readUntil(int fd, pid_t pid, int limitSeconds, std::string& text) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::seconds(limitSeconds);
  char buf[65536];
  for (;;) {
    int waitMs = -1;
    if (limitSeconds > 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) {
        ::kill(pid, SIGKILL);
        return false;
      }
      waitMs = static_cast<int>(std::min<long long>(left, 60'000));
    }
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, waitMs);
    if (ready < 0 && errno != EINTR) throw std::runtime_error("poll failed");
    if (ready <= 0) continue;
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return true;
    text.append(buf, static_cast<std::size_t>(n));
  }
}

// Runs `work` in a child process, so that the peak memory is its own; its text is split after the first
// line.
template <class Work>
Outcome inChild(Work&& work, int limitSeconds) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
  std::fflush(stdout);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::close(fds[0]);
    std::string text;
    try {
      text = work();
    } catch (const std::exception& e) {
      text = fmt::format("error {}\n", e.what());
    }
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
      if (n <= 0) ::_exit(1);
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string text;
  const bool finished = readUntil(fds[0], pid, limitSeconds, text);
  ::close(fds[0]);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  Outcome o;
  o.PeakKiB = usage.ru_maxrss;
  if (!finished) {
    o.Seconds = fmt::format("not finished in {} s", limitSeconds);
    return o;
  }
  const auto eol = text.find('\n');
  o.Seconds = text.substr(0, eol);
  o.Pairs = eol == std::string::npos ? "" : text.substr(eol + 1);
  o.Finished = WIFEXITED(status) && WEXITSTATUS(status) == 0 && o.Seconds.rfind("error ", 0) != 0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) o.Seconds = "crashed";
  return o;
}

// Fields are built once; their rounds may be slow, but not without end.
constexpr int fieldLimit = 3600;

// A generated case's field, built in a child of its own when it is not kept yet; false when that failed.
bool ensureField(const Case& c) {
  if (c.Plan.Kind != generated || fs::exists(fieldFile(c.Plan))) return true;
  fs::create_directories(fieldsDir);
  const Outcome o = inChild([&] { return "ok\n" + bench::GeneratedFieldText(c.Plan); }, fieldLimit);
  if (o.Seconds != "ok") {
    fmt::print(stderr, "{}: field not generated: {}\n", c.Name, o.Seconds);
    return false;
  }
  // A name of its own, since two runs may build the same field at once.
  const fs::path part = fmt::format("{}.{}.part", fieldFile(c.Plan).string(), ::getpid());
  std::ofstream(part, std::ios::binary) << o.Pairs;
  fs::rename(part, fieldFile(c.Plan));
  return true;
}

// "line N: recorded ..., now ...", the first line where the two lists part.
std::string firstDifference(const std::string& recorded, const std::string& now) {
  std::istringstream a(recorded), b(now);
  std::string x, y;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, x));
    const bool moreB = static_cast<bool>(std::getline(b, y));
    if (!moreA && !moreB) return "same lines";
    if (!moreA || !moreB || x != y)
      return fmt::format("line {}: recorded \"{}\", now \"{}\"", line, moreA ? x : "(end)",
                         moreB ? y : "(end)");
  }
}

struct Run {
  PairingSystem System = PairingDutch;
  bool Record = false;
  fs::path PairsTo;
  int Limit = -1;  // -1: each case's own
};

// One case: the row printed, false when its pairs differ from the recorded ones or it failed.
bool runCase(const Run& run, const Case& c) {
  if (!ensureField(c)) return false;
  const int limit = run.Limit >= 0 ? run.Limit : c.LimitSeconds;
  const Outcome o = inChild([&] { return pairCase(run.System, c); }, limit);
  const fs::path file = recordedDir(run.System) / (c.Name + ".pairs");
  if (!run.PairsTo.empty() && o.Finished) {
    fs::create_directories(run.PairsTo);
    std::ofstream(run.PairsTo / (c.Name + ".pairs"), std::ios::binary) << o.Pairs;
  }
  bool ok = true;
  std::string same = "no record";
  if (!o.Finished) {
    same = o.Seconds;
    ok = o.Seconds.rfind("not finished", 0) == 0;
  } else if (run.Record) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << o.Pairs;
    same = "recorded";
  } else if (fs::exists(file)) {
    const std::string before = readFile(file);
    ok = before == o.Pairs;
    same = ok ? "yes" : "NO";
    if (!ok)
      fmt::print(stderr, "PAIRS DIFFER: {} {}: {}\n", run.System, c.Name, firstDifference(before, o.Pairs));
  }
  std::string cpu = "-", wall = "-";
  if (o.Finished) std::istringstream(o.Seconds) >> cpu >> wall;
  fmt::print("{:<8} {:>7} {:>8} {:>8} {:>8.1f}  {}\n", c.Name, c.Plan.Players, cpu, wall,
             static_cast<double>(o.PeakKiB) / 1024.0, same);
  std::fflush(stdout);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Run run;
  std::vector<std::string> wanted;
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string a = argv[i];
      if (a == "--record")
        run.Record = true;
      else if (a == "--pairs-to" && i + 1 < argc)
        run.PairsTo = argv[++i];
      else if (a == "--fields" && i + 1 < argc)
        fieldsDir = argv[++i];
      else if (a == "--system" && i + 1 < argc)
        run.System = ParsePairingSystem(argv[++i]);
      else if (a == "--limit" && i + 1 < argc)
        run.Limit = std::stoi(argv[++i]);
      else
        wanted.push_back(a);
    }
    const std::vector<Case> cases = casesOf(run.System);
    for (const std::string& w : wanted)
      if (std::none_of(cases.begin(), cases.end(), [&](const Case& c) { return c.Name == w; }))
        throw std::runtime_error(fmt::format("no case {} for the system {}", w, run.System));
    bool allSame = true;
    fmt::print("system {}\n{:<8} {:>7} {:>8} {:>8} {:>8}  {}\n", run.System, "case", "players", "cpu s",
               "wall s", "peak MB", "pairs identical");
    for (const Case& c : cases)
      if (wanted.empty() || std::find(wanted.begin(), wanted.end(), c.Name) != wanted.end())
        allSame = runCase(run, c) && allSame;
    if (!allSame) fmt::print(stderr, "FAILED: pairs differ from the recorded ones, or a case failed\n");
    return allSame ? 0 : 1;
  } catch (const std::exception& e) {
    fmt::print(stderr, "bench_pairing_scale: {}\n", e.what());
    return 2;
  }
}
