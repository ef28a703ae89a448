// LineRewriteStage: the merged file read and its lines rewritten on a thread of their own, a few blocks ahead of the export's line pass.
#include "line_rewrite_stage.h"

#include <algorithm>
#include <cstring>
#include <utility>

LineRewriteStage::LineRewriteStage(ReadBytes read, const LineRewrite& rewrite, std::size_t blockSize)
    : read_(std::move(read)), rewrite_(rewrite), blockSize_(std::max<std::size_t>(blockSize, 2)), blocks_(kBlocks) {
  for (RewrittenBlock& block : blocks_) free_.push_back(&block);
  thread_ = std::thread([this] { Run(); });
}

LineRewriteStage::~LineRewriteStage() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  freed_.notify_all();
  thread_.join();
}

const RewrittenBlock& LineRewriteStage::Next() {
  std::unique_lock lock(mutex_);
  if (handed_) {
    free_.push_back(handed_);
    handed_ = nullptr;
    if (readerWaits_ && free_.size() >= kBatch) freed_.notify_one();
  }
  if (ready_.empty() && !finished_) {
    if (readerWaits_) freed_.notify_one();  // all it waits for is free now: neither side may sleep on the other
    passWaits_ = true;
    handedOn_.wait(lock, [this] { return !ready_.empty() || finished_; });
    passWaits_ = false;
  }
  if (ready_.empty()) std::rethrow_exception(thrown_);  // the thread ends early only on a throw
  handed_ = ready_.front();
  ready_.pop_front();
  return *handed_;
}

RewrittenBlock* LineRewriteStage::TakeFree() {
  std::unique_lock lock(mutex_);
  if (free_.empty() && !stop_) {
    if (passWaits_) handedOn_.notify_one();  // what it waits for is there: the rest of this batch
    readerWaits_ = true;
    freed_.wait(lock, [this] { return !free_.empty() || stop_; });
    readerWaits_ = false;
  }
  if (stop_) return nullptr;
  RewrittenBlock* block = free_.back();
  free_.pop_back();
  return block;
}

void LineRewriteStage::Hand(RewrittenBlock* block) {
  const std::lock_guard lock(mutex_);
  ready_.push_back(block);
  if (passWaits_ && (ready_.size() >= kBatch || block->end != RewrittenBlock::End::More)) handedOn_.notify_one();
}

void LineRewriteStage::Run() {
  try {
    std::size_t capacity = blockSize_;  // what the reads fill, as the line pass's buffer
    std::size_t kept = 0;               // bytes of an unfinished line at the block's start
    RewrittenBlock* block = TakeFree();
    while (block) {
      std::size_t used = 0;
      Fill(*block, kept, capacity, used);
      if (block->end != RewrittenBlock::End::More) {
        Hand(block);
        break;
      }
      // The unfinished line goes to the front of the next block, which the line pass does not see yet.
      kept = block->size - used;
      if (kept == capacity) capacity *= 2;
      RewrittenBlock* next = TakeFree();
      if (next) {
        if (next->bytes.size() < capacity) next->bytes.resize(capacity);
        std::memcpy(next->bytes.data(), block->bytes.data() + used, kept);
      }
      Hand(block);
      block = next;
    }
  } catch (...) {
    const std::lock_guard lock(mutex_);
    thrown_ = std::current_exception();
  }
  {
    const std::lock_guard lock(mutex_);
    finished_ = true;
  }
  handedOn_.notify_all();
}

// One read after the kept bytes, and its lines; used: where the line that goes on begins.
void LineRewriteStage::Fill(RewrittenBlock& block, std::size_t kept, std::size_t capacity, std::size_t& used) {
  block.rewritten.clear();
  block.lines.clear();
  if (block.bytes.size() < capacity) block.bytes.resize(capacity);
  const std::ptrdiff_t got = read_(block.bytes.data() + kept, capacity - kept);
  if (got < 0) {
    block.end = RewrittenBlock::End::ReadFailed;
    return;
  }
  const bool atEnd = got == 0;
  block.end = atEnd ? RewrittenBlock::End::AtEnd : RewrittenBlock::End::More;
  const std::size_t size = kept + static_cast<std::size_t>(got);
  block.size = size;
  const char* const data = block.bytes.data();
  std::string line;
  const auto add = [&](std::size_t begin, std::size_t end, std::size_t next, bool crLf) {
    // Filled in place: a copy from the stack stalls on each of its halves, line after line.
    RewrittenLine& found = block.lines.emplace_back();
    found.begin = begin;
    found.end = end;
    found.next = next;
    found.crLf = crLf;
    found.changed = false;
    line.clear();
    if (rewrite_(std::string_view(data + begin, end - begin), line)) {
      found.changed = true;
      found.newBegin = block.rewritten.size();
      block.rewritten += line;
      found.newEnd = block.rewritten.size();
    }
  };
  std::size_t lineStart = ForEachCrEndedLine(data, size, atEnd, add);
  if (atEnd && lineStart < size) {  // a last line with no terminator
    add(lineStart, size, size, false);
    lineStart = size;
  }
  used = lineStart;
}
