// Fuzz target: ReadTextLine over any bytes and any buffer size gives the lines of the plain model.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_scratch.h"
#include "text_line_reader.h"
#include "text_models.h"

// The first byte picks the buffer size, small enough that CR LF, double-byte characters and
// "src=" fall across reads; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t bufferSize = data[0] >= 0xF0 ? 4096 : 1 + data[0] % 16;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  fuzz::FreshScratch();
  fuzz::Write("page", bytes);
  InputFile file;
  fuzz::Check(file.Open("page"), "the page does not open");
  TextLineReader reader(file, bufferSize);

  const std::vector<std::string> expected = model::Lines(bytes);
  std::string line;
  for (std::size_t index = 0;; ++index) {
    const LineRead got = reader.ReadTextLine(line);
    fuzz::Check(got != LineRead::Error, "a read error on a plain file");
    if (got == LineRead::End) {
      fuzz::Check(index == expected.size(), "the reader ends before the model's last line");
      break;
    }
    fuzz::Check(index < expected.size(), "the reader yields more lines than the model");
    fuzz::Check(line == expected[index], "a line differs from the model's");
  }
  // The end stays the end.
  fuzz::Check(reader.ReadTextLine(line) == LineRead::End && line.empty(), "reading past the end yields more");
  fuzz::Check(file.Close(), "the page does not close");
  return 0;
}
