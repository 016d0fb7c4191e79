// Making a preview from a camera-size photo, and the cheap tests run before it.
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "album/image/exif.h"
#include "album/image/images_essai.h"
#include "album/image/reduire.h"

namespace {

namespace fs = std::filesystem;

// dossier is declared first because the paths of the photos are initialised from it, in
// declaration order.
struct Photos {
  fs::path dossier = fs::temp_directory_path() / ("qw-apercu-bench-" + std::to_string(::getpid()));
  fs::path grande = dossier / "grande.jpg", petite = dossier / "petite.jpg";

  Photos() {
    fs::create_directories(dossier);
    // The casts keep the low 8 bits, so the channels wrap instead of saturating: x = 40, y = 0
    // gives 280, stored as 24. Neighbouring pixels differ, so the JPEG decoder has more than flat
    // areas to work on.
    auto bruit = [](int x, int y, std::uint8_t* p) {
      p[0] = static_cast<std::uint8_t>(x * 7 + y);
      p[1] = static_cast<std::uint8_t>(x ^ y);
      p[2] = static_cast<std::uint8_t>(y * 3);
    };
    qw::essai::jpeg_oriente(qw::essai::motif(4000, 3000, 3, bruit), 6, grande);
    qw::essai::jpeg_oriente(qw::essai::motif(1920, 1080, 3, bruit), 1, petite);
  }
  ~Photos() {
    // The error_code overload reports a failed removal without throwing; an exception leaving a
    // destructor would end the program.
    std::error_code ec;
    fs::remove_all(dossier, ec);
  }
};

// Both photos are encoded once, outside the timed loops.
const Photos& photos() {
  static const Photos p;
  return p;
}

void BM_reduire_4000x3000(benchmark::State& state) {
  const auto& p = photos();
  for (auto _ : state) benchmark::DoNotOptimize(qw::reduire(p.grande, p.dossier / "apercu"));
}
BENCHMARK(BM_reduire_4000x3000)->Unit(benchmark::kMillisecond);

void BM_petite_1920x1080(benchmark::State& state) {
  const auto& p = photos();
  for (auto _ : state) benchmark::DoNotOptimize(qw::_petite(p.petite));
}
BENCHMARK(BM_petite_1920x1080)->Unit(benchmark::kMillisecond);

void BM_orientation(benchmark::State& state) {
  const auto& p = photos();
  for (auto _ : state) benchmark::DoNotOptimize(qw::orientation(p.grande));
}
BENCHMARK(BM_orientation)->Unit(benchmark::kMicrosecond);

}  // namespace
