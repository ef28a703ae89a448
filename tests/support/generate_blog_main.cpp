// hakobinger-generate-blog DIR PAGES: writes a generated blog of PAGES pages below DIR and DIR/paths.txt,
// for the scripts that run a whole move on many pages (tools/windows-cli-same-bytes.sh, the memory measurements).
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "generated_blog.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: hakobinger-generate-blog DIR PAGES\n";
    return 2;
  }
  std::filesystem::create_directories(argv[1]);
  GenerateBlog(argv[1], static_cast<std::size_t>(std::stoul(argv[2])));
  return 0;
}
