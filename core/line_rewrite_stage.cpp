// LineRewriteStage: the merged file read and its lines rewritten on threads of their own, a few blocks ahead of the export's line pass.
#include "line_rewrite_stage.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

LineRewriteStage::LineRewriteStage(ReadBytes read, const LineRewrite& rewrite, std::size_t blockSize)
    : read_(std::move(read)), rewrite_(rewrite), capacity_(std::max<std::size_t>(blockSize, 2)) {
  // A batch for each lane to work on, one the line pass holds and one ready ahead of it per lane.
  const std::size_t lanes = std::max<std::size_t>(rewrite.laneCount(), 1);
  batches_.resize(2 * lanes + 1);
  for (Batch& batch : batches_) free_.push_back(&batch);
  for (std::size_t lane = 0; lane < lanes; ++lane) threads_.emplace_back([this, lane] { Run(lane); });
}

LineRewriteStage::~LineRewriteStage() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  freed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

const RewrittenBlock& LineRewriteStage::Next() {
  if (current_) {
    if (++at_ < current_->rewritten) return current_->blocks[at_];
    if (current_->thrown) std::rethrow_exception(current_->thrown);
  }
  std::unique_lock lock(mutex_);
  if (current_) {
    free_.push_back(current_);
    current_ = nullptr;
    ++wanted_;
    if (lanesWaiting_) freed_.notify_one();
  }
  const auto found = [this] {
    return std::find_if(ready_.begin(), ready_.end(), [this](const Batch* batch) { return batch->number == wanted_; });
  };
  auto next = found();
  if (next == ready_.end()) {
    passWaits_ = true;
    handedOn_.wait(lock, [&] { return (next = found()) != ready_.end() || lanesEnded_ == threads_.size(); });
    passWaits_ = false;
  }
  // Lanes end early only after the batch with the file's end, which the line pass does not ask past.
  if (next == ready_.end()) throw std::logic_error("the rewrite's lanes ended before the file did");
  current_ = *next;
  ready_.erase(next);
  lock.unlock();
  at_ = 0;
  if (current_->rewritten == 0) std::rethrow_exception(current_->thrown);
  return current_->blocks[0];
}

LineRewriteStage::Batch* LineRewriteStage::TakeFree() {
  std::unique_lock lock(mutex_);
  ++lanesWaiting_;
  freed_.wait(lock, [this] { return !free_.empty() || stop_; });
  --lanesWaiting_;
  if (stop_) return nullptr;
  Batch* batch = free_.back();
  free_.pop_back();
  return batch;
}

// A rewritten batch goes on to the line pass.
void LineRewriteStage::Hand(Batch* batch) {
  const std::lock_guard lock(mutex_);
  ready_.push_back(batch);
  if (passWaits_ && batch->number == wanted_) handedOn_.notify_one();
}

void LineRewriteStage::Run(std::size_t lane) {
  while (Batch* batch = TakeFree()) {
    std::exception_ptr readThrew;  // no room for a longer line: the blocks before it still go on
    {
      const std::lock_guard lock(readMutex_);
      if (readEnded_) {  // the batch goes back unread
        const std::lock_guard back(mutex_);
        free_.push_back(batch);
        break;
      }
      batch->number = nextNumber_++;
      try {
        Read(*batch);
      } catch (...) {
        readThrew = std::current_exception();
        readEnded_ = true;
      }
    }
    batch->rewritten = 0;
    batch->thrown = nullptr;
    try {
      rewrite_.BeginBatch(lane, batch->number);
      for (; batch->rewritten < batch->filled; ++batch->rewritten) Rewrite(batch->blocks[batch->rewritten], lane);
    } catch (...) {
      batch->thrown = std::current_exception();
    }
    if (!batch->thrown) batch->thrown = readThrew;
    const bool threw = batch->thrown != nullptr;
    Hand(batch);
    if (threw) break;  // the line pass stops there
  }
  {
    const std::lock_guard lock(mutex_);
    ++lanesEnded_;
  }
  handedOn_.notify_all();
}

// The batch's reads, each after the unfinished line of the read before; the last read of the
// file, or one that fails, ends the batch and the reads.
void LineRewriteStage::Read(Batch& batch) {
  for (batch.filled = 0; batch.filled < kBatch && !readEnded_; ++batch.filled) {
    RewrittenBlock& block = batch.blocks[batch.filled];
    if (block.bytes.size() < capacity_) block.bytes.resize(capacity_);
    const std::size_t kept = carry_.size();
    std::copy(carry_.begin(), carry_.end(), block.bytes.begin());
    const std::ptrdiff_t got = read_(block.bytes.data() + kept, capacity_ - kept);
    block.size = kept + static_cast<std::size_t>(std::max<std::ptrdiff_t>(got, 0));
    block.end = got < 0 ? RewrittenBlock::End::ReadFailed : got == 0 ? RewrittenBlock::End::AtEnd : RewrittenBlock::End::More;
    if (block.end != RewrittenBlock::End::More) {
      readEnded_ = true;
      block.linesEnd = block.size;
      continue;
    }
    block.linesEnd = CrEndedLinesEnd(block.bytes.data(), block.size);
    carry_.assign(block.bytes.data() + block.linesEnd, block.bytes.data() + block.size);
    if (carry_.size() == capacity_) capacity_ *= 2;
  }
}

// The block's lines, each given to the lane as it is found.
void LineRewriteStage::Rewrite(RewrittenBlock& block, std::size_t lane) {
  block.relaid.clear();
  block.isRelaid = false;
  block.lines.clear();
  if (block.end == RewrittenBlock::End::ReadFailed) return;
  const char* const data = block.bytes.data();
  std::string line;
  const auto add = [&](std::size_t begin, std::size_t end, std::size_t next, bool crLf) {
    line.clear();
    const bool changed = rewrite_.Rewrite(lane, std::string_view(data + begin, end - begin), line);
    if (changed && !block.isRelaid) {
      block.relaid.assign(data, begin);
      block.isRelaid = true;
    }
    // Filled in place: a copy from the stack stalls on each of its halves, line after line.
    RewrittenLine& found = block.lines.emplace_back();
    found.crLf = crLf;
    if (!block.isRelaid) {
      found.begin = begin;
      found.end = end;
      found.next = next;
      return;
    }
    found.begin = block.relaid.size();
    if (changed) block.relaid += line;
    else block.relaid.append(data + begin, end - begin);
    found.end = block.relaid.size();
    block.relaid.append(data + end, next - end);
    found.next = block.relaid.size();
  };
  // Up to linesEnd every line has its CR: a CR just before it is no longer waiting for an LF.
  const std::size_t lineStart = ForEachCrEndedLine(data, block.linesEnd, true, add);
  if (block.end == RewrittenBlock::End::AtEnd && lineStart < block.size) add(lineStart, block.size, block.size, false);
}
