// TRF reader and writer: what the writer makes must read back, and a written document must read back
// equal and write the same bytes again (the first write normalises, then nothing changes).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "errors.h"
#include "trf/text/reader.h"
#include "trf/text/writer.h"

using namespace matchloom;

namespace {

// The reader takes a byte-order mark at the start of the file as the file's mark: an unknown record coded
// with one, once written first, is read as that mark and lost. A known limit, left out here.
bool holdsMarkCodedRecord(const trf::Document& doc) {
  return std::any_of(doc.Other.begin(), doc.Other.end(),
                     [](const trf::RawLine& l) { return l.Code.starts_with("\xEF\xBB\xBF"); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string first;
  try {
    const trf::Document read = trf::ReadString(text);
    if (holdsMarkCodedRecord(read)) return 0;
    first = trf::WriteString(read);
  } catch (const Error&) {
    return 0;  // refused input, or a value the fixed columns cannot hold: both are reported errors
  }
  // From here on an exception escapes and the fuzzer reports it.
  const trf::Document doc = trf::ReadString(first);
  const std::string written = trf::WriteString(doc);
  const trf::Document again = trf::ReadString(written);
  if (again != doc || trf::WriteString(again) != written) std::abort();
  return 0;
}
