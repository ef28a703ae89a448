// The export's line copies: the merged file's lines with the destination's terminator, in bounded memory.
#pragma once

#include <cstddef>
#include <string_view>

#include "cp932_utf8.h"
#include "file_io.h"

enum class LineCopyOutcome { Copied, ReadFailed, WriteFailed };

// Measured on a 100 MB merged file against `cat > tmp && mv`: the copy through mapped 1 MB
// windows ran at 1.1 to 1.7 of it, 4 MB windows at 0.9 to 1.2; read in 64 KB blocks (which stay
// in the processor's cache from the read to the write) at 0.75, in 128 KB to 1 MB blocks lower.
inline constexpr std::size_t kCopyMapSize = 1 << 20;
inline constexpr std::size_t kCopyBlockSize = 64 * 1024;
inline constexpr std::size_t kConvertBlockSize = 64 * 1024;

// Both write what reading every line of in with ReadTextLine and writing each line followed by
// terminator would write, but they hold one block, never a whole line, so a merged file with no
// line ends costs no more memory than any other. A last line with no terminator gets one.

// The lines' bytes unchanged (the merged file is code page 932 already). With CR LF as the
// terminator, the lines that end in CR LF need no change: whole blocks go out as they came in,
// and only a CR that no LF follows gets an LF after it. With mapSize, the blocks are windows of
// that size mapped from the file where the system allows (InputWindows), else blockSize reads.
LineCopyOutcome CopyLines(InputFile& in, OutputFile& out, std::string_view terminator,
                          std::size_t blockSize = kCopyBlockSize, std::size_t mapSize = 0);

// Every line decoded from code page 932 to UTF-8.
LineCopyOutcome ConvertLinesToUtf8(InputFile& in, OutputFile& out, const Cp932ToUtf8& decoder,
                                   std::string_view terminator, std::size_t blockSize = kConvertBlockSize);
