// ChooseImageBase: the place the images were uploaded to, from its address or from the address of any one uploaded image.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "image_manifest.h"

struct ImageBaseChoice {
  std::optional<std::string> base;  // ParseImageBase's form; nullopt: the text is no such address
  std::string sampleName;           // the folder's file whose address the text was; empty: the text is the base
};

// When the text's path ends in the path of a file the manifest has as saved (its escapes decoded,
// or as it stands), the text is that file's address and the base is what precedes it
// ("https://blog-imgs-61.fc2.com/m/y/b/myblog/a-2.jpg" with a-2.jpg in the folder:
// "https://blog-imgs-61.fc2.com/m/y/b/myblog"). Otherwise the text is the base itself.
ImageBaseChoice ChooseImageBase(std::string_view text, const ImageManifest* manifest);
