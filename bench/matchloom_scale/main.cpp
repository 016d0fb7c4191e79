// The Dutch pairer on large fields: each case is generated, paired once in a child process (so that its
// peak memory is its own), timed, and its pairs compared with those recorded under pairs/.
//   bench_pairing_scale [--record] [--pairs-to DIR] [--fields DIR] [case...]   (no case: every case below)
// --pairs-to writes every case's pairs to DIR, to compare a case not recorded with another build's run.
// --fields keeps the generated d fields in DIR (default: ./fields), built on the first run that needs them.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "field.h"
#include "pairing/dutch/dutch.h"

namespace {

using namespace matchloom;
namespace fs = std::filesystem;

struct Case {
  std::string Name;
  bench::FieldPlan Plan;
};

constexpr auto dutch = bench::FieldKind::Dutch;

// Odd fields (a pairing-allocated bye) beside even ones; pairs are recorded for all but p5001 and d9999 (the
// generator stops at four-digit start numbers). The d cases: two rounds paired and played
// by the engine's generator, seed as written, then round 3. The r cases time round 1 of those players (one
// score group), the s cases round 2.
const std::vector<Case> cases = {
    {"p1000", {1000, 2, 11}},          {"p1001", {1001, 2, 12}},          {"p1500", {1500, 2, 13}},
    {"p1501", {1501, 3, 14}},          {"p2000", {2000, 2, 15}},          {"p2001", {2001, 2, 16}},
    {"p3000", {3000, 2, 17}},          {"p3001", {3001, 2, 18}},          {"p5000", {5000, 2, 19}},
    {"p5001", {5001, 2, 20}},          {"d2000", {2000, 2, 6301, dutch}}, {"d3000", {3000, 2, 6302, dutch}},
    {"d3001", {3001, 2, 6303, dutch}}, {"d5000", {5000, 2, 6304, dutch}}, {"d9999", {9999, 2, 6305, dutch}},
    {"r3000", {3000, 0, 6302, dutch}}, {"r5000", {5000, 0, 6304, dutch}}, {"r9999", {9999, 0, 6305, dutch}},
    {"s3000", {3000, 1, 6302, dutch}}, {"s5000", {5000, 1, 6304, dutch}}, {"s9999", {9999, 1, 6305, dutch}},
};

const fs::path recorded = fs::path(REPO_ROOT) / "bench/matchloom_scale/pairs";

// Board by board "white black", then "id 0" for the bye.
std::string pairList(const PairingResult& r) {
  std::string out;
  for (const auto& g : r.Pairings) out += g.WhiteID + " " + g.BlackID + "\n";
  for (const auto& b : r.Byes)
    if (b.Type == ByePAB) out += b.PlayerID + " 0\n";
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

// Where the d cases' fields are kept between runs (--fields DIR).
fs::path fieldsDir = "fields";

fs::path fieldFile(const Case& c) { return fieldsDir / (c.Name + ".trf"); }

// In the child: the pairing's processor and wall-clock seconds on the first line, then the pair list.
std::string pairCase(const Case& c) {
  const TournamentState state = c.Plan.Kind == bench::FieldKind::Dutch
                                    ? bench::DutchFieldState(readFile(fieldFile(c)))
                                    : bench::GenerateField(c.Plan);
  auto pairer = dutch::NewFromMap(state.PairingConfig.Options);
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = cpuSeconds();
  const PairingResult result = pairer->Pair(Context(), state);
  const double cpu = cpuSeconds() - cpuStart;
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return fmt::format("{:.2f} {:.2f}\n", cpu, took.count()) + pairList(result);
}

struct Outcome {
  std::string Seconds, Pairs;  // "cpu wall"
  long PeakKiB = 0;
};

// Runs `work` in a child process, so that the peak memory is its own; its text is split after the first
// line.
template <class Work>
Outcome inChild(Work&& work) {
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
  char buf[65536];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  Outcome o;
  o.PeakKiB = usage.ru_maxrss;
  const auto eol = text.find('\n');
  o.Seconds = text.substr(0, eol);
  o.Pairs = eol == std::string::npos ? "" : text.substr(eol + 1);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) o.Seconds = "crashed";
  return o;
}

// A d case's field, generated in a child of its own when it is not kept yet; false when that failed.
bool ensureField(const Case& c) {
  if (c.Plan.Kind != bench::FieldKind::Dutch || fs::exists(fieldFile(c))) return true;
  fs::create_directories(fieldsDir);
  const Outcome o = inChild([&] { return "ok\n" + bench::DutchFieldText(c.Plan); });
  if (o.Seconds != "ok") {
    fmt::print(stderr, "{}: field not generated: {}\n", c.Name, o.Seconds);
    return false;
  }
  const fs::path part = fieldFile(c).string() + ".part";
  std::ofstream(part, std::ios::binary) << o.Pairs;
  fs::rename(part, fieldFile(c));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool record = false;
  fs::path pairsTo;
  std::vector<std::string> wanted;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--record")
      record = true;
    else if (a == "--pairs-to" && i + 1 < argc)
      pairsTo = argv[++i];
    else if (a == "--fields" && i + 1 < argc)
      fieldsDir = argv[++i];
    else
      wanted.push_back(a);
  }
  bool allSame = true;
  fmt::print("{:<8} {:>7} {:>8} {:>8} {:>8}  {}\n", "case", "players", "cpu s", "wall s", "peak MB",
             "pairs identical");
  for (const Case& c : cases) {
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), c.Name) == wanted.end()) continue;
    if (!ensureField(c)) {
      allSame = false;
      continue;
    }
    const Outcome o = inChild([&] { return pairCase(c); });
    const fs::path file = recorded / (c.Name + ".pairs");
    if (!pairsTo.empty()) std::ofstream(pairsTo / (c.Name + ".pairs"), std::ios::binary) << o.Pairs;
    std::string same = "no record";
    if (record && !o.Pairs.empty()) {
      fs::create_directories(recorded);
      std::ofstream(file, std::ios::binary) << o.Pairs;
      same = "recorded";
    } else if (fs::exists(file)) {
      const bool ok = !o.Pairs.empty() && readFile(file) == o.Pairs;
      allSame = allSame && ok;
      same = ok ? "yes" : "no";
    }
    std::istringstream times(o.Seconds);
    std::string cpu, wall;
    times >> cpu >> wall;
    fmt::print("{:<8} {:>7} {:>8} {:>8} {:>8.1f}  {}\n", c.Name, c.Plan.Players, cpu, wall,
               static_cast<double>(o.PeakKiB) / 1024.0, same);
    std::fflush(stdout);
  }
  return allSame ? 0 : 1;
}
