// A local HTTP server for scripts: the fault table, generated images or a folder, on 127.0.0.1 at a port of its own.
// Usage: hakobinger_test_image_server [--faults] [--images N BYTES] [--folder DIR]
// Prints its base address ("http://127.0.0.1:PORT") on a line and serves until its standard input ends.
#include <cstdio>
#include <iostream>
#include <string>

#include "fault_table.h"

int main(int argc, char** argv) {
  FaultServer server;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--faults") {
      ServeFaultRows(server);
    } else if (word == "--images" && i + 2 < argc) {
      // /blog/file/img-00001.jpg ... each its own bytes, the same in every run.
      const int count = std::stoi(argv[++i]);
      const std::size_t bytes = std::stoul(argv[++i]);
      for (int n = 1; n <= count; ++n) {
        char path[64];
        std::snprintf(path, sizeof path, "/blog/file/img-%05d.jpg", n);
        FaultReply reply;
        reply.body = ImageBytes("jpeg", bytes, static_cast<unsigned>(n));
        server.Add(path, {reply});
      }
    } else if (word == "--folder" && i + 1 < argc) {
      server.ServeFolder(argv[++i]);
    } else {
      std::cerr << "usage: " << argv[0] << " [--faults] [--images N BYTES] [--folder DIR]\n";
      return 2;
    }
  }
  std::cout << server.base() << std::endl;
  for (std::string line; std::getline(std::cin, line);) {
  }
  return 0;
}
