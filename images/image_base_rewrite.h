// ImageBaseRewrite: the export's rewrite of every image address the source service still holds to the place the user uploaded the images to.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "address_decisions.h"
#include "cp932_utf8.h"
#include "image_manifest.h"
#include "image_map.h"
#include "line_rewrite.h"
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

  // A line of the merged file, in code page 932, as the export's rewrite gives it (on its first lane).
  bool operator()(std::string_view line, std::string& rewritten) { return RewriteOn(*lanes_.front(), line, rewritten); }
  // The export's rewrite. Where each address's new form depends on the address alone (with a
  // folder or a table, and no mirrored path to claim in the order met), it has count lanes (0: one
  // for each processor but one, up to a few); else one.
  LineRewrite Lanes(std::size_t count = 0);

  std::uint64_t replaced() const;
  // Root-relative links to the blog's own articles, made absolute on the source (AbsoluteArticleLinks).
  std::uint64_t articleLinks() const;
  // With a folder or a table: the addresses left on the source, each once, in first-seen order (UTF-8).
  std::vector<std::string> leftOnSource() const;
  // With a folder: the service ("http://127.0.0.1:8080") of a saved image in its record that is not
  // the source's, when no saved image of the record is on the source; nullopt otherwise. Why an
  // export can replace nothing: the record was made with another --base.
  std::optional<std::string> RecordedOtherService() const;
  const ServiceAddress& source() const { return source_; }

 private:
  // What one lane keeps, its own so that lanes need no lock: each decides the addresses it meets.
  struct Lane {
    // share: the lanes that split the export's addresses, each of which reserves room for its part.
    explicit Lane(std::size_t share);
    // Kept from address to address, as nearly every address would allocate each of them.
    std::string text;      // the address being looked at, decoded
    std::string absolute;  // and made absolute
    std::string key;       // and its AddressKey
    std::string built;   // the line being rewritten
    std::string linked;  // the same with its article links made absolute
    std::uint64_t replaced = 0;
    std::uint64_t articleLinks = 0;
    // The addresses left on the source, each followed by its key, one after the other.
    std::string leftText;
    struct Left {
      std::size_t addressEnd, keyEnd;
    };
    std::vector<Left> left;
    struct Batch {
      std::uint64_t number;
      std::size_t firstLeft;
    };
    std::vector<Batch> batches;  // with several lanes: where each batch's lines began in left
    AddressDecisions decided;    // by AddressKey: an address's new form
  };

  bool RewriteOn(Lane& lane, std::string_view line, std::string& rewritten);
  std::optional<std::string_view> NewAddress(Lane& lane, std::string_view address);  // valid until the next call
  std::optional<std::string> Decide(Lane& lane, const std::string& absolute, std::string_view key);
  static void Leave(Lane& lane, std::string_view absolute, std::string_view key);

  ServiceAddress source_;
  std::string imageBase_;
  Cp932ToUtf8 decoder_;
  std::string keyPrefix_;  // AddressKey of the source's root: a root-relative address's key is it and the address
  MirrorPaths paths_;  // without a folder: the paths a download into an empty folder gives
  std::optional<ImageManifest> manifest_;
  std::optional<ImageMap> map_;
  std::filesystem::path folder_;
  std::vector<std::unique_ptr<Lane>> lanes_;  // the first made with the rewrite, the rest by Lanes()
};
