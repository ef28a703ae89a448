// ChooseImageBase: the place the images were uploaded to, from its address or from the address of any one uploaded image.
#include "image_base_choice.h"

#include <unordered_set>
#include <vector>

#include "percent_escape.h"
#include "service_address.h"

ImageBaseChoice ChooseImageBase(std::string_view given, const ImageManifest* manifest) {
  std::string_view text = BeforeQuery(given);
  while (!text.empty() && text.back() == '/') text.remove_suffix(1);
  if (manifest) {
    std::unordered_set<std::string> paths;
    std::size_t deepest = 0;
    for (const ImageRecord& record : manifest->records()) {
      if (record.state != ImageState::Saved || !paths.insert(record.path).second) continue;
      std::size_t names = 1;
      for (const char c : record.path) names += c == '/';
      deepest = std::max(deepest, names);
    }
    const std::size_t hostEnd = PathStartOf(text);
    // The slashes of the path, from the last: the longest tail that is a file of the folder wins.
    std::vector<std::size_t> slashes;
    for (std::size_t at = text.size(); hostEnd != std::string_view::npos && at > hostEnd && slashes.size() < deepest;) {
      at = text.rfind('/', at - 1);
      if (at == std::string_view::npos || at < hostEnd) break;
      slashes.push_back(at);
    }
    for (std::size_t k = slashes.size(); k > 0; --k) {
      const std::string_view tail = text.substr(slashes[k - 1] + 1);
      const std::string decoded = PercentDecoded(tail, [](unsigned char) { return false; });
      for (const std::string& candidate : {decoded, std::string(tail)}) {
        if (!paths.count(candidate)) continue;
        const std::optional<std::string> base = ParseImageBase(text.substr(0, slashes[k - 1]));
        if (base) return {base, candidate};
      }
    }
  }
  return {ParseImageBase(given), {}};
}
