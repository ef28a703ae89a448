// Fuzz target: AbsolutizeSrc (and its appending form) over any code page 932 line gives the plain model's line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "archive_merge.h"
#include "fuzz_scratch.h"
#include "text_models.h"

namespace {

// Bases to insert: the real one, an empty one, one of double-byte characters with 0x5C trail bytes,
// and one ending in a lead byte (the "/" after it must stay a character of its own).
constexpr std::string_view kBases[] = {"https://fanblogs.jp", "", "\x83\x5c\x95\x5c", "B\x81", "/"};

}  // namespace

// The first byte picks the base and a prefix already in the output; the rest is the line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view base = kBases[data[0] % std::size(kBases)];
  const std::string prefix = (data[0] & 0x80) ? std::string("\x81", 1) : std::string("kept");
  const std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::string expected = model::Absolutize(line, base);
  fuzz::Check(AbsolutizeSrc(line, base) == expected, "AbsolutizeSrc differs from the model");
  std::string out = prefix;
  AbsolutizeSrcInto(line, base, out);
  fuzz::Check(out == prefix + expected, "AbsolutizeSrcInto differs from the model or touches what was in front");
  return 0;
}
