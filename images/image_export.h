// PrepareImageRewrite and ExportWithUploadedImages: the export's image options made into one rewrite, for the command line and the windows alike.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "final_export.h"
#include "image_base_rewrite.h"
#include "service_address.h"

struct ImageRewriteOptions {
  ServiceAddress source;                         // the service the images are on
  std::optional<std::string> imageBase;          // where they went: a base, or one uploaded image's address
  std::optional<std::filesystem::path> folder;   // the download folder (images --download DIR)
  std::optional<std::filesystem::path> mapFile;  // the user's table of new addresses
};

struct ImageRewriteSetup {
  bool ready = false;
  // Not ready because imageBase is no address, or comes without the folder: the caller's usage error.
  bool badImageBase = false;
  // When not ready: what is wrong, Japanese then English, one line each, naming the file or the text.
  std::string japanese;
  std::string english;
  std::vector<std::string> badLines;  // the table's lines that are not of its form, "line N: why"
  std::optional<ImageBaseRewrite> rewrite;
  std::string base;        // the base taken (ParseImageBase's form); empty with a table alone
  std::string sampleName;  // the folder's file whose address imageBase was; empty: imageBase was the base
};

// Reads the folder's record and the table whole before anything is written; the base from
// ChooseImageBase against the folder's record.
ImageRewriteSetup PrepareImageRewrite(const ImageRewriteOptions& options);

// "画像の置き場所 / image base: BASE", and the file whose address it came from, one line.
std::string ImageBaseTakenText(const ImageRewriteSetup& setup);

// Where the export put the images, after the export's own outcome.
struct UploadedImagesExport {
  ImageRewriteSetup setup;   // setup.ready false: nothing was exported (result unset)
  std::optional<ExportResult> result;
  std::uint64_t replaced = 0;
  std::vector<std::string> leftOnSource;  // UTF-8 addresses still loaded from the source
};

// The export of the merged file in folder for target with every image address that the download
// folder holds pointed at the destination: uploadedAddress is the address of any one uploaded
// image of imageFolder (or the base of them all).
UploadedImagesExport ExportWithUploadedImages(TargetBlog target, const WorkingFolder& folder,
                                              const std::string& uploadedAddress,
                                              const std::filesystem::path& imageFolder, const ServiceAddress& source);
