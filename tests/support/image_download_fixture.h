// The image download tests' fixture: a scratch folder, the local server, a client, no waits between requests.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "fault_server.h"
#include "image_download.h"
#include "image_manifest.h"
#include "scratch_directory.h"

// A file's bytes as they are on disk; empty for one that is not there.
inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ImageDownloadFixture : public testing::Test {
 protected:
  ImageDownloadFixture() {
    options_.wait = std::chrono::milliseconds(0);
    options_.retryBase = std::chrono::milliseconds(10);
    options_.timeout = std::chrono::milliseconds(1000);
  }

  // The folder's manifest; one that cannot be read fails the test.
  ImageManifest Manifest() {
    ImageManifest manifest;
    std::string reason;
    EXPECT_TRUE(manifest.Read(folder_, reason)) << reason;
    return manifest;
  }

  ScratchDirectory scratch_;
  std::filesystem::path folder_ = std::filesystem::current_path() / "画像";
  FaultServer server_;
  std::unique_ptr<HttpClient> client_ = MakeHttpClient(ProgramUserAgent());
  PoliteOptions options_;
};
