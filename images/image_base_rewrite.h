// ImageBaseRewrite: the export's rewrite of every image address the source service still holds to the place the user uploaded the images to.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "address_decisions.h"
#include "cp932_utf8.h"
#include "image_manifest.h"
#include "image_map.h"
#include "mirror_path.h"
#include "service_address.h"

class ImageBaseRewrite {
 public:
  // source: the service the images are on; imageBase: ParseImageBase's form. Each address that
  // `images` lists becomes imageBase, "/" and its file's path below the download folder.
  ImageBaseRewrite(ServiceAddress source, std::string imageBase);

  // With the download folder: only addresses whose file the folder's manifest has as saved, and
  // which is still there, are replaced, by the path the manifest gives. False with reason set
  // when the folder has no manifest or it cannot be read.
  bool UseFolder(const std::filesystem::path& folder, std::string& reason);

  // With the user's table of new addresses (read cleanly): an address it has, by itself or by its
  // file's name (in the folder, or the address's own), goes where the table says; a line with no
  // new address leaves it on the source. The rest as above, or, with an empty imageBase, left.
  void UseMap(ImageMap map) { map_.emplace(std::move(map)); }

  // The export's LineRewrite: a line of the merged file, in code page 932.
  bool operator()(std::string_view line, std::string& rewritten);

  std::uint64_t replaced() const { return replaced_; }
  // Root-relative links to the blog's own articles, made absolute on the source (AbsoluteArticleLinks).
  std::uint64_t articleLinks() const { return articleLinks_; }
  // With a folder or a table: the addresses left on the source, each once, in first-seen order (UTF-8).
  std::vector<std::string> leftOnSource() const;
  std::size_t leftOnSourceCount() const { return leftEnds_.size(); }
  // With a folder: the service ("http://127.0.0.1:8080") of a saved image in its record that is not
  // the source's, when no saved image of the record is on the source; nullopt otherwise. Why an
  // export can replace nothing: the record was made with another --base.
  std::optional<std::string> RecordedOtherService() const;
  const ServiceAddress& source() const { return source_; }

 private:
  std::optional<std::string> NewAddress(std::string_view address);
  std::optional<std::string> Decide(const std::string& absolute, std::string_view key);
  void Leave(std::string_view absolute);

  ServiceAddress source_;
  std::string imageBase_;
  Cp932ToUtf8 decoder_;
  std::string keyPrefix_;  // AddressKey of the source's root: a root-relative address's key is it and the address
  // Kept from address to address, as nearly every address would allocate each of them.
  std::string text_;      // the address being looked at, decoded
  std::string absolute_;  // and made absolute
  std::string key_;       // and its AddressKey
  std::string built_;  // the line being rewritten
  MirrorPaths paths_;  // without a folder: the paths a download into an empty folder gives
  std::optional<ImageManifest> manifest_;
  std::optional<ImageMap> map_;
  std::filesystem::path folder_;
  std::uint64_t replaced_ = 0;
  std::uint64_t articleLinks_ = 0;
  std::string leftText_;  // the addresses left on the source, one after the other
  std::vector<std::size_t> leftEnds_;
  AddressDecisions decided_;  // by AddressKey: an address's new form
};
