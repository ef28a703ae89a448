// ImageBaseRewrite: the export's rewrite of every image address the source service still holds to the place the user uploaded the images to.
#include "image_base_rewrite.h"

#include <algorithm>

#include "article_links.h"
#include "file_io.h"
#include "flat_image_names.h"
#include "image_addresses.h"

ImageBaseRewrite::ImageBaseRewrite(ServiceAddress source, std::string imageBase)
    : source_(std::move(source)), imageBase_(std::move(imageBase)), keyPrefix_(AddressKey(source_.base + "/")) {
  keyPrefix_.pop_back();
  leftText_.reserve(1 << 24);  // untouched until used, as the decisions' room
  leftEnds_.reserve(1 << 18);
  paths_.Reserve(ImageManifestName);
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

std::optional<std::string_view> ImageBaseRewrite::NewAddress(std::string_view address) {
  // Code page 932 keeps ASCII as it is: most addresses need no decoding.
  std::string_view text = address;
  if (std::any_of(address.begin(), address.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    text_.clear();
    decoder_.Append(address, text_);
    text = text_;
  }
  // The common addresses, root-relative or the source's base as written, with no "&amp;": their key
  // is the source's and their path, known without a parse.
  std::string_view path;
  if (text.find('&') == std::string_view::npos) {
    if (IsRootRelative(text)) path = text;
    else if (text.starts_with(source_.base) && text.substr(source_.base.size()).starts_with('/')) path = text.substr(source_.base.size());
  }
  if (!path.empty()) {
    key_.assign(keyPrefix_).append(path);
  } else {
    absolute_ = ResolvedAddress(text, source_);
    key_ = AddressKey(absolute_);
  }
  return decided_.Get(key_, [&]() -> std::optional<std::string> {
    if (!path.empty()) absolute_.assign(source_.base).append(path);
    return Decide(absolute_, key_);
  });
}

void ImageBaseRewrite::Leave(std::string_view absolute) {
  leftText_ += absolute;
  leftEnds_.push_back(leftText_.size());
}

std::vector<std::string> ImageBaseRewrite::leftOnSource() const {
  std::vector<std::string> left;
  left.reserve(leftEnds_.size());
  std::size_t begin = 0;
  for (const std::size_t end : leftEnds_) {
    left.emplace_back(leftText_, begin, end - begin);
    begin = end;
  }
  return left;
}

// Once per address: where it goes now.
std::optional<std::string> ImageBaseRewrite::Decide(const std::string& absolute, std::string_view key) {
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
      Leave(absolute);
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
  // decided_ keeps the answer by the address's key, so each key comes here once: the list needs no set of its own.
  Leave(absolute);
  return std::nullopt;
}

bool ImageBaseRewrite::operator()(std::string_view line, std::string& rewritten) {
  if (line.find('=') == std::string_view::npos) return false;
  // A line with nothing to replace, nearly every line, is looked at and never copied.
  built_.clear();
  const bool replaced = RewriteImageAddresses(
      line, source_, [this](std::string_view address) { return NewAddress(address); }, built_, &replaced_);
  const std::string_view now = replaced ? std::string_view(built_) : line;
  if (now.find("/archive/") != std::string_view::npos) {
    linked_.clear();
    if (AbsoluteArticleLinks(now, source_, articleLinks_, linked_)) {
      rewritten.swap(linked_);
      return true;
    }
  }
  if (replaced) rewritten.swap(built_);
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
