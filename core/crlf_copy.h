// The Shift_JIS export's fast path: the merged file's lines copied in whole blocks, each line ended by CR LF.
#pragma once

#include <cstddef>

#include "file_io.h"

enum class CrLfCopyOutcome { Copied, ReadFailed, WriteFailed };

// Writes to out what reading every line of in with ReadTextLine and writing each line's bytes
// followed by CR LF would write, without holding a line: a CR that no LF follows gets an LF
// after it, and a last line with no terminator gets CR LF. Memory is one block, whatever the
// lines' lengths.
CrLfCopyOutcome CopyLinesWithCrLf(InputFile& in, OutputFile& out, std::size_t blockSize = 1 << 20);
