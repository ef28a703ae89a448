// FileSink: a download written under a temporary name beside its file and renamed into place only when accepted.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "polite_fetcher.h"
#include "replacing_save.h"
#include "sha256.h"

class FileSink final : public RestartableSink {
 public:
  // Starts the temporary file beside target, whose folder stands already (made without following a
  // link: MakeFoldersInside); false with reason() set when it cannot be made.
  bool Open(const std::filesystem::path& target);
  bool Write(std::string_view piece) override;
  bool Restart() override;
  // What files are downloaded for here are images.
  BodyLimit Limit() const override { return kImageBodyLimit; }
  // Renames the file into place; false with reason() set when that fails.
  bool Commit();
  // Throws the temporary file away: the file in place stays as it was.
  void Discard();

  std::uint64_t size() const { return size_; }
  const std::string& head() const { return head_; }  // the first bytes, for the file's signature
  std::string HexDigest() { return digest_.HexDigest(); }
  const std::string& reason() const { return reason_; }
  // The file or its folder could not be made, written or renamed: the folder's failure, not the server's.
  bool writeFailed() const { return !reason_.empty(); }

 private:
  std::filesystem::path target_;
  std::unique_ptr<ReplacingSave> save_;
  Sha256 digest_;
  std::uint64_t size_ = 0;
  std::string head_;
  std::string reason_;
};
