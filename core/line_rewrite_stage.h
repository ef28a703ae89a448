// LineRewriteStage: the merged file read and its lines rewritten on a thread of their own, a few blocks ahead of the export's line pass.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "export_line_pass.h"

// One line of a block: [begin, end) its bytes as read, [end, next) its terminator, all offsets in
// the block's bytes; a changed line's new bytes are [newBegin, newEnd) of the block's rewritten.
struct RewrittenLine {
  std::size_t begin, end, next;
  std::size_t newBegin, newEnd;
  bool crLf;
  bool changed;
};

// What one read gave: the whole lines it completed, in the order of the file.
struct RewrittenBlock {
  enum class End { More, AtEnd, ReadFailed };
  std::vector<char> bytes;  // its first size: the unfinished line of the read before, then this read's bytes
  std::size_t size = 0;
  std::string rewritten;
  std::vector<RewrittenLine> lines;
  End end = End::More;

  std::string_view Line(const RewrittenLine& line) const {
    return line.changed ? std::string_view(rewritten).substr(line.newBegin, line.newEnd - line.newBegin)
                        : std::string_view(bytes.data() + line.begin, line.end - line.begin);
  }
};

// Reads up to size bytes into into, fewer only at the end; 0 at the end, -1 on failure (InputFile::Read).
using ReadBytes = std::function<std::ptrdiff_t(char* into, std::size_t size)>;

// Reads as the line pass would with rewrite: the same reads (blockSize at first, twice that
// whenever a line fills it, so that rewrite sees every line whole), the lines ended at CR, CR LF
// or the file's end. rewrite is called from the stage's thread only, line after line; what it
// keeps is the caller's to read once the stage is gone. A rewritten line must hold no CR.
class LineRewriteStage {
 public:
  LineRewriteStage(ReadBytes read, const LineRewrite& rewrite, std::size_t blockSize);
  LineRewriteStage(const LineRewriteStage&) = delete;
  LineRewriteStage& operator=(const LineRewriteStage&) = delete;
  // Stops the reads wherever they are and waits for the thread.
  ~LineRewriteStage();

  // The next block, valid until the next call. After a block that is AtEnd or ReadFailed there is
  // none. What the rewrite threw is thrown here, in the place of the block it was working on.
  const RewrittenBlock& Next();

 private:
  static constexpr std::size_t kBlocks = 3;  // one being read, one waiting, one in the line pass

  void Run();
  void Fill(RewrittenBlock& block, std::size_t kept, std::size_t capacity, std::size_t& used);
  RewrittenBlock* TakeFree();
  void Hand(RewrittenBlock* block);

  ReadBytes read_;
  const LineRewrite& rewrite_;
  std::size_t blockSize_;
  std::deque<RewrittenBlock> blocks_;  // never moved: the lists point into it

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<RewrittenBlock*> free_;  // guarded by mutex_, as are the three below
  std::deque<RewrittenBlock*> ready_;  // in the file's order, the first at the front
  bool stop_ = false;
  bool finished_ = false;
  std::exception_ptr thrown_;
  RewrittenBlock* handed_ = nullptr;  // the line pass's block, which goes back on its next call
  std::thread thread_;
};
