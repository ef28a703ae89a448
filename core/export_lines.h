// The export's line copies: the merged file's lines with the destination's terminator, in bounded memory.
#pragma once

#include <cstddef>

#include "cp932_utf8.h"
#include "file_io.h"

enum class LineCopyOutcome { Copied, ReadFailed, WriteFailed };

// Both write what reading every line of in with ReadTextLine and writing each line followed by
// the terminator would write, but they hold one block, never a whole line, so a merged file
// with no line ends costs no more memory than any other. A last line with no terminator gets one.

// Shift_JIS: the bytes unchanged, CR LF after every line. A CR that no LF follows gets an LF
// after it; everything else is copied in whole blocks.
LineCopyOutcome CopyLinesWithCrLf(InputFile& in, OutputFile& out, std::size_t blockSize = 1 << 20);

// UTF-8: every line decoded from code page 932, LF after it.
LineCopyOutcome ConvertLinesToUtf8(InputFile& in, OutputFile& out, Cp932ToUtf8& decoder,
                                   std::size_t blockSize = 1 << 20);
