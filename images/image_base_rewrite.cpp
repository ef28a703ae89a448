// ImageBaseRewrite: the export's rewrite of every image address the source service still holds to the place the user uploaded the images to.
#include "image_base_rewrite.h"

#include <algorithm>
#include <thread>
#include <unordered_set>

#include "article_links.h"
#include "file_io.h"
#include "flat_image_names.h"
#include "image_addresses.h"

ImageBaseRewrite::ImageBaseRewrite(ServiceAddress source, std::string imageBase)
    : source_(std::move(source)), imageBase_(std::move(imageBase)), keyPrefix_(AddressKey(source_.base + "/")) {
  keyPrefix_.pop_back();
  paths_.Reserve(ImageManifestName);
  lanes_.push_back(std::make_unique<Lane>(1));
}

ImageBaseRewrite::Lane::Lane(std::size_t share) : decided((1 << 16) / share) {
  leftText.reserve((1 << 25) / share);  // untouched until used, as the decisions' room
  left.reserve((1 << 18) / share);
}

bool ImageBaseRewrite::UseFolder(const std::filesystem::path& folder, std::string& reason) {
  folder_ = folder;
  manifest_.emplace();
  std::error_code error;
  // A folder without the record is no download folder (a mistyped name, or one made by hand).
  if (!std::filesystem::is_regular_file(folder / PathFromUtf8(ImageManifestName), error)) {
    reason = "no " + std::string(ImageManifestName) + " (images --download " + PathToUtf8(folder) + " first)";
    return false;
  }
  return manifest_->Read(folder, reason);
}

std::optional<std::string_view> ImageBaseRewrite::NewAddress(Lane& lane, std::string_view address) {
  // Code page 932 keeps ASCII as it is: most addresses need no decoding.
  std::string_view text = address;
  if (std::any_of(address.begin(), address.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    lane.text.clear();
    decoder_.Append(address, lane.text);
    text = lane.text;
  }
  // The common addresses, root-relative or the source's base as written, with no "&amp;": their key
  // is the source's and their path, known without a parse.
  std::string_view path;
  if (text.find('&') == std::string_view::npos) {
    if (IsRootRelative(text)) path = text;
    else if (text.starts_with(source_.base) && text.substr(source_.base.size()).starts_with('/')) path = text.substr(source_.base.size());
  }
  if (!path.empty()) {
    lane.key.assign(keyPrefix_).append(path);
  } else {
    lane.absolute = ResolvedAddress(text, source_);
    lane.key = AddressKey(lane.absolute);
  }
  return lane.decided.Get(lane.key, [&]() -> std::optional<std::string> {
    if (!path.empty()) lane.absolute.assign(source_.base).append(path);
    return Decide(lane, lane.absolute, lane.key);
  });
}

void ImageBaseRewrite::Leave(Lane& lane, std::string_view absolute, std::string_view key) {
  lane.leftText += absolute;
  const std::size_t addressEnd = lane.leftText.size();
  lane.leftText += key;
  lane.left.push_back({addressEnd, lane.leftText.size()});
}

LineRewrite ImageBaseRewrite::Lanes(std::size_t count) {
  // Six lanes keep the export's line pass, on its own thread, the slower side; more gain nothing.
  constexpr std::size_t kMostLanes = 6;
  const std::size_t processors = std::thread::hardware_concurrency();
  if (count == 0) count = std::clamp<std::size_t>(processors > 1 ? processors - 1 : 1, 1, kMostLanes);
  if (!manifest_ && !(map_ && imageBase_.empty())) count = 1;
  if (count == 1)
    return LineRewrite([this](std::string_view line, std::string& rewritten) { return (*this)(line, rewritten); });
  while (lanes_.size() < count) lanes_.push_back(std::make_unique<Lane>(count));
  std::vector<LineRewrite::Lane> lanes;
  for (std::size_t at = 0; at < count; ++at)
    lanes.emplace_back([this, &lane = *lanes_[at]](std::string_view line, std::string& rewritten) {
      return RewriteOn(lane, line, rewritten);
    });
  return {std::move(lanes), [this](std::size_t at, std::uint64_t batch) {
            Lane& lane = *lanes_[at];
            lane.batches.push_back({batch, lane.left.size()});
          }};
}

std::uint64_t ImageBaseRewrite::replaced() const {
  std::uint64_t sum = 0;
  for (const auto& lane : lanes_) sum += lane->replaced;
  return sum;
}

std::uint64_t ImageBaseRewrite::articleLinks() const {
  std::uint64_t sum = 0;
  for (const auto& lane : lanes_) sum += lane->articleLinks;
  return sum;
}

// Each lane lists an address once, the first time it meets it. Its batches, put back in the
// file's order, and each address kept the first time any batch lists it, give the order of a
// single lane.
std::vector<std::string> ImageBaseRewrite::leftOnSource() const {
  struct Stretch {
    std::uint64_t batch;
    const Lane* lane;
    std::size_t first, last;
  };
  std::vector<Stretch> stretches;
  std::size_t total = 0;
  for (const auto& lane : lanes_) {
    total += lane->left.size();
    if (lane->batches.empty()) stretches.push_back({0, lane.get(), 0, lane->left.size()});
    for (std::size_t at = 0; at < lane->batches.size(); ++at) {
      const std::size_t last = at + 1 < lane->batches.size() ? lane->batches[at + 1].firstLeft : lane->left.size();
      stretches.push_back({lane->batches[at].number, lane.get(), lane->batches[at].firstLeft, last});
    }
  }
  std::stable_sort(stretches.begin(), stretches.end(), [](const Stretch& a, const Stretch& b) { return a.batch < b.batch; });
  std::vector<std::string> left;
  left.reserve(total);
  std::unordered_set<std::string_view> listed;
  const bool oneLane = lanes_.size() == 1;  // which lists each key once already
  if (!oneLane) listed.reserve(total);
  for (const Stretch& stretch : stretches) {
    const std::string_view text = stretch.lane->leftText;
    for (std::size_t at = stretch.first; at < stretch.last; ++at) {
      const std::size_t begin = at == 0 ? 0 : stretch.lane->left[at - 1].keyEnd;
      const Lane::Left& entry = stretch.lane->left[at];
      if (!oneLane && !listed.insert(text.substr(entry.addressEnd, entry.keyEnd - entry.addressEnd)).second) continue;
      left.emplace_back(text.substr(begin, entry.addressEnd - begin));
    }
  }
  return left;
}

// Once per address: where it goes now.
std::optional<std::string> ImageBaseRewrite::Decide(Lane& lane, const std::string& absolute, std::string_view key) {
  const ImageRecord* record = manifest_ ? manifest_->Find(absolute) : nullptr;
  if (map_) {
    // By the address first; the file's name is worked out only for an address the table does not have.
    const std::string* mapped = map_->ByKey(key);
    if (!mapped) {
      const std::string name = record && !record->path.empty() ? record->path : FlatNameOf(absolute).value_or("");
      if (!name.empty()) mapped = map_->ByName(name);
    }
    // The table's text goes into a line of code page 932: escaped to ASCII as a request is.
    if (mapped && !mapped->empty()) return RequestAddress(*mapped);
    if (mapped || imageBase_.empty()) {
      Leave(lane, absolute, key);
      return std::nullopt;
    }
  }
  if (!manifest_) {
    const std::optional<std::string> path = paths_.Claim(absolute);
    if (!path) return std::nullopt;
    return imageBase_ + "/" + PathAsAddress(*path);
  }
  std::error_code error;
  if (record && record->state == ImageState::Saved) {
    const std::filesystem::path file = folder_ / PathFromUtf8(record->path);
    if (std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) == record->size && !error)
      return imageBase_ + "/" + PathAsAddress(record->path);
  }
  // The lane's decisions keep the answer by the address's key, so each key comes here once a lane:
  // the lane's list needs no set of its own.
  Leave(lane, absolute, key);
  return std::nullopt;
}

bool ImageBaseRewrite::RewriteOn(Lane& lane, std::string_view line, std::string& rewritten) {
  if (line.find('=') == std::string_view::npos) return false;
  // A line with nothing to replace, nearly every line, is looked at and never copied.
  lane.built.clear();
  const bool replaced = RewriteImageAddresses(
      line, source_, [&](std::string_view address) { return NewAddress(lane, address); }, lane.built, &lane.replaced);
  const std::string_view now = replaced ? std::string_view(lane.built) : line;
  lane.linked.clear();
  if (AbsoluteArticleLinks(now, source_, lane.articleLinks, lane.linked)) {
    rewritten.swap(lane.linked);
    return true;
  }
  if (replaced) rewritten.swap(lane.built);
  return replaced;
}

std::optional<std::string> ImageBaseRewrite::RecordedOtherService() const {
  if (!manifest_) return std::nullopt;
  std::optional<std::string> other;
  for (const ImageRecord& record : manifest_->records()) {
    if (record.state != ImageState::Saved) continue;
    if (HostKeyOf(record.address) == source_.hostKey) return std::nullopt;
    if (!other) other = record.address.substr(0, record.address.size() - SplitAddress(record.address).rest.size());
  }
  return other;
}
