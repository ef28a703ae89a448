// ImageBaseRewrite: the export's rewrite of every image address the source service still holds to the place the user uploaded the images to.
#include "image_base_rewrite.h"

#include "article_links.h"
#include "file_io.h"
#include "flat_image_names.h"
#include "image_addresses.h"

ImageBaseRewrite::ImageBaseRewrite(ServiceAddress source, std::string imageBase)
    : source_(std::move(source)), imageBase_(std::move(imageBase)) {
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

std::optional<std::string> ImageBaseRewrite::NewAddress(std::string_view address) {
  text_.clear();  // kept from address to address: most lines hold one, and each would allocate
  decoder_.Append(address, text_);
  const std::string absolute = ResolvedAddress(text_, source_);
  const auto [known, first] = decided_.try_emplace(AddressKey(absolute));
  if (first) known->second = Decide(absolute, known->first);
  return known->second;
}

// Once per address: where it goes now.
std::optional<std::string> ImageBaseRewrite::Decide(const std::string& absolute, const std::string& key) {
  if (map_) {
    const ImageRecord* record = manifest_ ? manifest_->Find(absolute) : nullptr;
    const std::string name = record && !record->path.empty() ? record->path : FlatNameOf(absolute).value_or("");
    const std::optional<std::string> mapped = map_->FindByKey(key, name);
    // The table's text goes into a line of code page 932: escaped to ASCII as a request is.
    if (mapped && !mapped->empty()) return RequestAddress(*mapped);
    if (mapped || imageBase_.empty()) {
      left_.push_back(absolute);
      return std::nullopt;
    }
  }
  if (!manifest_) {
    const std::optional<std::string> path = paths_.Claim(absolute);
    if (!path) return std::nullopt;
    return imageBase_ + "/" + PathAsAddress(*path);
  }
  const ImageRecord* record = manifest_->Find(absolute);
  std::error_code error;
  if (record && record->state == ImageState::Saved) {
    const std::filesystem::path file = folder_ / PathFromUtf8(record->path);
    if (std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) == record->size && !error)
      return imageBase_ + "/" + PathAsAddress(record->path);
  }
  // decided_ keeps the answer by the address's key, so each key comes here once: left_ needs no set of its own.
  left_.push_back(absolute);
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
    const std::uint64_t linksBefore = articleLinks_;
    std::string linked = AbsoluteArticleLinks(now, source_, articleLinks_);
    if (articleLinks_ != linksBefore) {
      rewritten = std::move(linked);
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
