// The accelerated-system rule language: a group condition, a points condition, a points value and
// an expression evaluated on a few variables each give a value or the arbiter's refusal
// (std::invalid_argument), never anything else.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "acceleration/custom_acceleration.h"

using namespace qovi::db::custom_acceleration;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider d(data, size);
  const int genre = d.ConsumeIntegralInRange(0, 4);
  const std::string texte = d.ConsumeRemainingBytesAsString();
  try {
    switch (genre) {
      case 0:
        _condition_groupe(texte);
        break;
      case 1:
        _condition_points(texte);
        break;
      case 2:
        _points(texte);
        break;
      case 3:
        lire_decimal(texte);
        break;
      default: {
        Variables v;
        v["elo"] = 1800;
        v["ronde"] = 3;
        v["base1"] = 1500;
        v["points"] = 1.5;
        evaluer(texte, v);
      }
    }
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
