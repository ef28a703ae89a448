// LineRewrite: what the export does to the merged file's lines on their way, on one thread or on several at once.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A lane rewrites one line of the merged file, in its own bytes (code page 932, terminator
// excluded), before it is decoded and written. It returns true with the line's new bytes in
// rewritten (empty on the call), false to keep the line as it is, which costs nothing more. The
// new bytes hold no CR.
//
// Each lane runs on a thread of its own while the lines before are written, and is given whole
// batches of lines, each batch's lines in order. With one lane every line comes to it, in order.
// A rewrite whose new bytes for a line depend on that line alone may give several lanes, which
// then rewrite batches side by side; batchBegins(lane, batch) tells a lane, on its thread, the
// number of the batch whose lines come next (from 0, in the file's order), so that what it keeps
// of them can be put in the file's order afterwards.
class LineRewrite {
 public:
  using Lane = std::function<bool(std::string_view line, std::string& rewritten)>;
  using BatchBegins = std::function<void(std::size_t lane, std::uint64_t batch)>;

  LineRewrite() = default;
  template <class OneLane>
    requires std::invocable<OneLane&, std::string_view, std::string&> && (!std::same_as<OneLane, LineRewrite>)
  LineRewrite(OneLane lane) {  // NOLINT: a lambda is a rewrite of one lane
    lanes_.emplace_back(std::move(lane));
  }
  LineRewrite(std::vector<Lane> lanes, BatchBegins batchBegins)
      : lanes_(std::move(lanes)), batchBegins_(std::move(batchBegins)) {}

  explicit operator bool() const { return !lanes_.empty(); }
  std::size_t laneCount() const { return lanes_.size(); }
  bool Rewrite(std::size_t lane, std::string_view line, std::string& rewritten) const {
    return lanes_[lane](line, rewritten);
  }
  void BeginBatch(std::size_t lane, std::uint64_t batch) const {
    if (batchBegins_) batchBegins_(lane, batch);
  }

 private:
  std::vector<Lane> lanes_;
  BatchBegins batchBegins_;
};
