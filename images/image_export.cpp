// PrepareImageRewrite and ExportWithUploadedImages: the export's image options made into one rewrite, for the command line and the windows alike.
#include "image_export.h"

#include "file_io.h"
#include "image_base_choice.h"

ImageRewriteSetup PrepareImageRewrite(const ImageRewriteOptions& options) {
  ImageRewriteSetup setup;
  const auto fail = [&setup](std::string japanese, std::string english) {
    setup.japanese = std::move(japanese);
    setup.english = std::move(english);
    setup.rewrite.reset();
    return std::move(setup);
  };
  std::string reason;
  // Without the folder's record the names would be guesses: a download gives "~2" names by the order
  // its runs met the addresses, and a file it never saved would be pointed at all the same.
  if (options.imageBase && !options.folder) {
    setup.badImageBase = true;
    return fail("--image-base は --images DIR と一緒に使います（画像のファイル名は DIR の記録にだけあります）",
                "--image-base goes with --images DIR: only the record in DIR knows each image's file name");
  }
  if (options.imageBase) {
    // The base may be read from the address of one of the folder's files (a record that cannot be read fails below).
    ImageManifest manifest;
    if (options.folder) manifest.Read(*options.folder, reason);
    const ImageBaseChoice choice = ChooseImageBase(*options.imageBase, options.folder ? &manifest : nullptr);
    setup.badImageBase = !choice.base;
    if (!choice.base)
      return fail("--image-base には画像を置いた場所か、アップロードした画像一つのアドレスを書いてください（例: "
                  "https://example.com/images）: " + *options.imageBase,
                  "--image-base needs the address of the place the images are in, e.g. https://example.com/images, "
                  "or of one uploaded image: " + *options.imageBase);
    setup.base = *choice.base;
    setup.sampleName = choice.sampleName;
  }
  setup.rewrite.emplace(options.source, setup.base);
  if (options.folder && !setup.rewrite->UseFolder(*options.folder, reason)) {
    const std::string folder = PathToUtf8(*options.folder);
    return fail("画像のフォルダの記録を読めません: " + folder + ": " + reason,
                "cannot read the record of the image folder " + folder + ": " + reason);
  }
  if (options.mapFile) {
    ImageMap map;
    const ImageMapResult read = map.Read(*options.mapFile);
    const std::string file = PathToUtf8(*options.mapFile);
    if (!read.read) {
      setup.badLines = read.badLines;
      if (!read.reason.empty()) return fail("画像の対応表を読めません: " + file + ": " + read.reason,
                                            "cannot read the image table " + file + ": " + read.reason);
      return fail("画像の対応表に読めない行があります（何も書いていません）: " + file,
                  "the image table has lines that are not of its form (nothing was written): " + file);
    }
    setup.rewrite->UseMap(std::move(map));
  }
  setup.ready = true;
  return setup;
}

UploadedImagesExport ExportWithUploadedImages(TargetBlog target, const WorkingFolder& folder,
                                              const std::string& uploadedAddress,
                                              const std::filesystem::path& imageFolder, const ServiceAddress& source) {
  UploadedImagesExport done{PrepareImageRewrite({source, uploadedAddress, imageFolder, std::nullopt}), {}, 0, {}};
  if (!done.setup.ready) return done;
  ImageBaseRewrite& rewrite = *done.setup.rewrite;
  done.result = ExportForTarget(target, folder, rewrite.Lanes());
  done.replaced = rewrite.replaced();
  done.leftOnSource = rewrite.leftOnSource();
  return done;
}

std::string ImageBaseTakenText(const ImageRewriteSetup& setup) {
  std::string text = "画像の置き場所 / image base: " + setup.base;
  if (!setup.sampleName.empty())
    text += "  （" + setup.sampleName + " のアドレスから / taken from the address of " + setup.sampleName + "）";
  return text + "\n";
}
