// Fuzz target: ReadTextLine and ReadTextLineView over any bytes, any buffer size and one reader
// restarted on a second file, give the lines of the plain model; the export's line pass (CR LF
// after every line, or every line as UTF-8 with LF) writes what the model's lines do.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "export_line_pass.h"
#include "file_io.h"
#include "fuzz_scratch.h"
#include "text_line_reader.h"
#include "text_models.h"
#include "utf8_model.h"

namespace {

// Reads the open file to its end and checks every line against the model's; line i is read as a
// view when bit i % 8 of viewMask is set.
void CheckLines(TextLineReader& reader, std::string_view bytes, std::uint8_t viewMask) {
  const std::vector<std::string> expected = model::Lines(bytes);
  std::string copy;
  std::string_view line;
  for (std::size_t index = 0;; ++index) {
    const bool asView = (viewMask >> (index % 8)) & 1;
    LineRead got;
    if (asView) {
      got = reader.ReadTextLineView(line);
    } else {
      got = reader.ReadTextLine(copy);
      line = copy;
    }
    fuzz::Check(got != LineRead::Error, "a read error on a plain file");
    if (got == LineRead::End) {
      fuzz::Check(index == expected.size(), "the reader ends before the model's last line");
      break;
    }
    fuzz::Check(index < expected.size(), "the reader yields more lines than the model");
    fuzz::Check(line == expected[index], "a line differs from the model's");
  }
  // The end stays the end.
  fuzz::Check(reader.ReadTextLine(copy) == LineRead::End && copy.empty(), "reading past the end yields more");
  fuzz::Check(reader.ReadTextLineView(line) == LineRead::End, "reading a view past the end yields more");
}

// The pass's text into a file through a small buffer, as the export writes it.
struct FileSink final : ExportSink {
  explicit FileSink(OutputFile& out) : out(out) {}
  bool Text(std::string_view text, std::span<const EntryEnd>, std::uint64_t) override { return out.Write(text); }
  OutputFile& out;
};

}  // namespace

// Byte 0 picks the buffer size, small enough that CR LF, double-byte characters and "src=" fall
// across reads; byte 1 which lines are read as views; byte 2 where the bytes are cut into two
// files that one reader reads one after the other. The rest is the bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::size_t bufferSize = data[0] >= 0xF0 ? 4096 : 1 + data[0] % 16;
  const std::uint8_t viewMask = data[1];
  // At most a few hundred reads a file: every read is a system call, and more blocks find nothing new.
  const std::string_view bytes(reinterpret_cast<const char*>(data + 3), std::min(size - 3, 256 * bufferSize));
  const std::size_t cut = bytes.size() * data[2] / 255;

  fuzz::FreshScratch();
  fuzz::Write("first", bytes.substr(0, cut));
  fuzz::Write("second", bytes.substr(cut));
  InputFile file;
  TextLineReader reader(file, bufferSize);
  fuzz::Check(file.Open("first"), "the first file does not open");
  reader.Restart();
  CheckLines(reader, bytes.substr(0, cut), viewMask);
  fuzz::Check(file.Close(), "the first file does not close");
  fuzz::Check(file.Open("second"), "the second file does not open");
  reader.Restart();
  CheckLines(reader, bytes.substr(cut), static_cast<std::uint8_t>(~viewMask));
  fuzz::Check(file.Close(), "the second file does not close");

  // The same bytes through the export's line pass, blocks and output buffer as small as the
  // reader's, so that CR LF and double-byte characters are cut between blocks.
  static Cp932ToUtf8 decoder;
  fuzz::Write("whole", bytes);
  for (const bool utf8 : {false, true}) {
    InputFile in;
    fuzz::Check(in.Open("whole"), "the whole file does not open");
    OutputFile out(1 + data[1] % 32);
    fuzz::Check(out.Open("copy"), "the copy cannot be made");
    FileSink sink(out);
    const LinePassResult copied = RunExportLinePass(in, utf8 ? &decoder : nullptr, utf8 ? "\n" : "\r\n", {}, sink, bufferSize);
    fuzz::Check(copied.outcome == LinePassResult::Done, "the copy fails");
    fuzz::Check(in.Close() && out.Close(), "the copy does not close");
    fuzz::Check(fuzz::Read("copy") == model::Export(bytes, utf8),
                utf8 ? "the UTF-8 copy differs from the model's" : "the CR LF copy differs from the model's");
  }
  return 0;
}
