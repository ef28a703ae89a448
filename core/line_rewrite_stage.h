// LineRewriteStage: the merged file read and its lines rewritten on threads of their own, a few blocks ahead of the export's line pass.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "export_line_pass.h"

// One line of a block: [begin, end) its bytes, [end, next) its terminator, all offsets in the block's data().
struct RewrittenLine {
  std::size_t begin, end, next;
  bool crLf;
};

// What one read gave: the whole lines it completed, in the order of the file, as rewritten.
struct RewrittenBlock {
  enum class End { More, AtEnd, ReadFailed };
  std::vector<char> bytes;  // its first size: the unfinished line of the read before, then this read's bytes
  std::size_t size = 0;
  std::size_t linesEnd = 0;  // where the line that goes on in the next block begins
  // Once a line is rewritten, the block's lines laid out again, each rewritten one in its new
  // bytes, so that the line pass still hands on a block in one piece.
  std::string relaid;
  bool isRelaid = false;
  std::vector<RewrittenLine> lines;
  End end = End::More;

  const char* data() const { return isRelaid ? relaid.data() : bytes.data(); }
  std::string_view Line(const RewrittenLine& line) const { return {data() + line.begin, line.end - line.begin}; }
};

// Reads up to size bytes into into, fewer only at the end; 0 at the end, -1 on failure (InputFile::Read).
using ReadBytes = std::function<std::ptrdiff_t(char* into, std::size_t size)>;

// Reads as the line pass would with rewrite: the same reads (blockSize at first, twice that
// whenever a line fills it, so that rewrite sees every line whole), the lines ended at CR, CR LF
// or the file's end. Each of the rewrite's lanes has a thread of its own, which reads a batch of
// blocks (the lanes take turns at the file) and rewrites its lines; the blocks are handed on in
// the file's order. What a lane keeps is the caller's to read once the stage is gone.
class LineRewriteStage {
 public:
  LineRewriteStage(ReadBytes read, const LineRewrite& rewrite, std::size_t blockSize);
  LineRewriteStage(const LineRewriteStage&) = delete;
  LineRewriteStage& operator=(const LineRewriteStage&) = delete;
  // Stops the reads wherever they are and waits for the threads.
  ~LineRewriteStage();

  // The next block, valid until the next call. After a block that is AtEnd or ReadFailed there is
  // none. What the rewrite threw is thrown here, in the place of the block it was working on.
  const RewrittenBlock& Next();

 private:
  // A lane reads and rewrites a batch at a time, and the two sides wake each other once a batch:
  // a wake-up per 64 KB block, both ways, cost more than the line pass itself.
  static constexpr std::size_t kBatch = 8;
  struct Batch {
    std::vector<RewrittenBlock> blocks = std::vector<RewrittenBlock>(kBatch);
    std::size_t filled = 0;     // blocks read
    std::size_t rewritten = 0;  // of those, rewritten: fewer only when the next one threw
    std::uint64_t number = 0;   // in the file's order
    std::exception_ptr thrown;
  };

  void Run(std::size_t lane);
  Batch* TakeFree();
  void Hand(Batch* batch);
  void Read(Batch& batch);
  void Rewrite(RewrittenBlock& block, std::size_t lane);

  ReadBytes read_;
  const LineRewrite rewrite_;  // a copy: a lambda given for it lasts only as long as the call
  std::deque<Batch> batches_;  // never moved: the lists point into it

  std::mutex readMutex_;  // one lane reads at a time; it guards the four below
  std::uint64_t nextNumber_ = 0;
  std::size_t capacity_;     // what the next read fills, as the line pass's buffer
  std::vector<char> carry_;  // the unfinished line the next read goes on from
  bool readEnded_ = false;

  std::mutex mutex_;  // guards all below but the threads
  std::condition_variable freed_;      // lanes wait on it for free_
  std::condition_variable handedOn_;   // the line pass waits on it for its next batch in ready_
  std::vector<Batch*> free_;
  std::vector<Batch*> ready_;  // rewritten, in any order
  std::uint64_t wanted_ = 0;   // the number of the line pass's next batch
  std::size_t lanesWaiting_ = 0;
  bool passWaits_ = false;
  bool stop_ = false;
  std::size_t lanesEnded_ = 0;
  Batch* current_ = nullptr;  // the line pass's batch, and its block handed on last
  std::size_t at_ = 0;
  std::vector<std::thread> threads_;
};
